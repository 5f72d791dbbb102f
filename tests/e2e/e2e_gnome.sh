#!/usr/bin/env bash
# The program under GNOME Shell on X11 (software rendering) with the AppIndicator extension, as
# Ubuntu-style desktops ship it, on a session bus of its own and a second bus standing in for the
# system bus: one frame around the frameless window, the icon an item of the extension's
# StatusNotifierWatcher, one activation of it (one click) calls the hidden window back, no dash
# or task switcher entry of its own while the icon is in the top bar, snapping flush with the
# work area's edge, the quit question's buttons "Igen", "Nem" left to right, the program's class
# on every window. Skipped where GNOME Shell or the extension is not installed.
set -euo pipefail
exe="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib.sh"
source "$here/desktop_checks.sh"
require_programs gnome-shell gsettings /usr/libexec/at-spi-bus-launcher
extension=ubuntu-appindicators@ubuntu.com
[ -d "/usr/share/gnome-shell/extensions/$extension" ] || { echo "skipped: no AppIndicator extension"; exit 77; }
work="$(mktemp -d)"
started=$(date +%s)

stop_session() {
    stop_display
    stop_accessibility_bus
    [ -n "${system_bus_pid:-}" ] && kill "$system_bus_pid" 2>/dev/null || true
}
trap stop_session EXIT

cp "$exe" "$work/kvaltor"
printf '[SkinName]\r\nSkin=Alu\r\n' >"$work/kvaltor.ini"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" \
    XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_DESKTOP=gnome XDG_SESSION_TYPE=x11
export LIBGL_ALWAYS_SOFTWARE=1

# The shell asks the system bus for logins, accounts and power: a bus of the test's own answers
# (with nobody on it) instead of the machine's.
system_bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 --nopidfile)
export DBUS_SYSTEM_BUS_ADDRESS=$(head -n1 <<<"$system_bus")
system_bus_pid=$(sed -n 2p <<<"$system_bus")
start_accessibility_bus
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON
# The extension is switched on before the shell starts, as a user's settings would have it.
gsettings set org.gnome.shell disable-user-extensions false
gsettings set org.gnome.shell enabled-extensions "['$extension']"
gsettings set org.gnome.shell welcome-dialog-last-shown-version '999'
gnome_shell() { dbus-update-activation-environment DISPLAY; exec gnome-shell --x11 --replace; }
start_display gnome_shell none
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
wait_for 60 wm_running || fail "gnome-shell did not start: $(tail -5 "$work/gnome_shell.log")"
wait_for 60 tray_host_up || fail "the AppIndicator extension registered no host: $(tail -5 "$work/gnome_shell.log")"
# The shell starts in its overview, as after a login; the desktop is what a user works on.
overview() {
    gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
        --method org.freedesktop.DBus.Properties."$@"
}
overview_closed() {
    overview Set org.gnome.Shell OverviewActive '<false>' >/dev/null 2>&1 || xdotool key Escape
    overview Get org.gnome.Shell OverviewActive | grep -q false
}
overview_opened() { overview Get org.gnome.Shell OverviewActive | grep -q true; }
wait_for 20 overview_opened || true
wait_for 30 overview_closed || fail "the overview stays open"
sleep 0.5
overview_closed || fail "the overview opened again"
echo "GNOME Shell up after $(($(date +%s) - started)) s"

export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 launch_program
sleep 1

wait_for 15 find_own_item || fail "the icon is no item of the top bar: $(watcher_property RegisteredStatusNotifierItems)"
echo "tray item $item_service$item_path"
check_one_frame
wait_for 5 off_the_taskbar || fail "a dash entry of its own while the icon is in the top bar: $(window_state "$win")"
check_classes
sleep 2
import -window root "$work/gnome.png"

check_the_rest gnome "the dash" "GNOME Shell"
