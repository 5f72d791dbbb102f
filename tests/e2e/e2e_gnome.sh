#!/usr/bin/env bash
# The program under GNOME Shell on X11 (software rendering) with the AppIndicator extension, as
# Ubuntu-style desktops ship it, on a session bus of its own and a second bus standing in for the
# system bus: one frame around the frameless window, the icon an item of the extension's
# StatusNotifierWatcher, one activation of it (one click) calls the hidden window back, no dash
# or task switcher entry of its own while the icon is in the top bar, snapping flush with the
# work area's edge, the quit question's buttons "Igen", "Nem" left to right, the program's class
# on every window. Skipped where GNOME Shell or the extension is not installed.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/desktop_checks.sh"
require_programs gnome-shell gsettings /usr/libexec/at-spi-bus-launcher
extension=ubuntu-appindicators@ubuntu.com
[ -d "/usr/share/gnome-shell/extensions/$extension" ] || { echo "skipped: no AppIndicator extension"; exit 77; }
begin_test "$1"
started=$(date +%s)

stop_session() {
    stop_display
    [ -n "${system_bus_pid:-}" ] && kill "$system_bus_pid" 2>/dev/null || true
}
trap stop_session EXIT

desktop_session_folders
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

check_the_start gnome "the top bar" "a dash entry of its own"
check_the_rest gnome "the dash" "GNOME Shell"
