#!/usr/bin/env bash
# The program under KDE Plasma on X11 (kwin_x11 and plasmashell with its own tray, software
# rendering) on a session bus of its own: one frame around the frameless window, the icon an item
# of Plasma's StatusNotifierWatcher, one activation of it (one click) calls the hidden window
# back, no task manager entry while the icon is in the tray, snapping flush with the work area's
# edge, the quit question's buttons "Igen", "Nem" left to right, the program's class on every
# window. Skipped where Plasma is not installed.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/desktop_checks.sh"
require_programs kwin_x11 plasmashell /usr/libexec/at-spi-bus-launcher
begin_test "$1"
started=$(date +%s)

stop_session() {
    [ -n "${shell_pid:-}" ] && kill "$shell_pid" 2>/dev/null || true
    stop_display
}
trap stop_session EXIT

desktop_session_folders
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

check_the_start plasma "Plasma's tray" "a task manager entry"
check_the_rest plasma "the task manager" Plasma
