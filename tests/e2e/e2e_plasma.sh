#!/usr/bin/env bash
# The program under KDE Plasma on X11 (kwin_x11 and plasmashell with its own tray, software
# rendering) on a session bus of its own: one frame around the frameless window, the icon an item
# of Plasma's StatusNotifierWatcher, one activation of it (one click) calls the hidden window
# back, no task manager entry while the icon is in the tray, snapping flush with the work area's
# edge, the quit question's buttons "Igen", "Nem" left to right, the program's class on every
# window. Skipped where Plasma is not installed.
set -euo pipefail
exe="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib.sh"
source "$here/desktop_checks.sh"
require_programs kwin_x11 plasmashell /usr/libexec/at-spi-bus-launcher
work="$(mktemp -d)"
started=$(date +%s)

stop_session() {
    [ -n "${shell_pid:-}" ] && kill "$shell_pid" 2>/dev/null || true
    stop_display
    stop_accessibility_bus
}
trap stop_session EXIT

cp "$exe" "$work/kvaltor"
printf '[SkinName]\r\nSkin=Alu\r\n' >"$work/kvaltor.ini"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" \
    XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION=5 XDG_SESSION_TYPE=x11
export LIBGL_ALWAYS_SOFTWARE=1 QT_QUICK_BACKEND=software

# The session bus first, with the accessibility bus on it: the screen reader's view gives the
# question's buttons; only our program is told a screen reader runs.
start_accessibility_bus
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON
start_display kwin_x11 none
# Services the bus starts on demand (the activity manager, global shortcuts) need the display.
dbus-update-activation-environment DISPLAY
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
wait_for 30 wm_running || fail "kwin_x11 did not start: $(tail -5 "$work/kwin_x11.log")"
echo "kwin_x11 up after $(($(date +%s) - started)) s"
plasmashell >"$work/plasmashell.log" 2>&1 &
shell_pid=$!
wait_for 90 tray_host_up || fail "Plasma's tray registered no StatusNotifierItem host: $(tail -5 "$work/plasmashell.log")"
echo "Plasma up after $(($(date +%s) - started)) s"

export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 launch_program
sleep 1

wait_for 15 find_own_item || fail "the icon is no item of Plasma's tray: $(watcher_property RegisteredStatusNotifierItems)"
echo "tray item $item_service$item_path"
check_one_frame
wait_for 5 off_the_taskbar || fail "a task manager entry while the icon is in the tray: $(window_state "$win")"
check_classes
sleep 2
import -window root "$work/plasma.png"

check_the_rest plasma "the task manager" Plasma
