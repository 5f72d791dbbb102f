#!/usr/bin/env bash
# The program under xfwm4 with xfce4-panel on a private D-Bus session bus, where Qt shows the tray
# icon as a StatusNotifierItem and the panel draws the icon's menu itself: the right button opens
# the program's menu there; "Elrejt" from it hides the window and one click brings it back
# with the keyboard focus in the cell that had it; the quit question, the error box of a failed
# save and the question after it stand over the window and keep off the taskbar with it; a window
# manager that makes the window full screen gets it back at its size and place.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
begin_test "$1"

stop_session() {
    stop_display
    [ -n "${DBUS_SESSION_BUS_PID:-}" ] && kill "$DBUS_SESSION_BUS_PID" 2>/dev/null || true
}
trap stop_session EXIT

export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" XDG_DATA_HOME="$work/data"
mkdir -p "$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml"
cp "$here/xfce-panel.xml" "$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml/xfce4-panel.xml"

# The session bus first: the window manager and the panel find their settings service on it.
eval "$(dbus-launch --sh-syntax)"
export NO_AT_BRIDGE=1
start_display xfwm4 none
xfce4-panel >"$work/panel.log" 2>&1 &
tray_pid=$!

watcher_has_host() {
    dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
        org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher \
        string:IsStatusNotifierHostRegistered 2>/dev/null | grep -q 'boolean true'
}
wait_for 30 watcher_has_host || fail "xfce4-panel registered no StatusNotifierItem host"

program_environment
launch_program
sleep 1

panel_item_registered() {
    dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
        org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher \
        string:RegisteredStatusNotifierItems 2>/dev/null | grep -q StatusNotifierItem
}
wait_for 10 panel_item_registered || fail "the icon is no StatusNotifierItem of the panel"

# The panel draws the icon inside its own window: the notification area is the panel's first
# item, so the icon is the picture in its first 24 pixels at the left end of the bottom edge.
find_panel_icon() {
    local box bw bh bx by
    import -window root "$work/panel.png"
    box=$(convert "$work/panel.png" -crop 24x30+0+770 +repage -fuzz 10% -trim \
        -format '%w %h %X %Y' info:) || return 1
    read -r bw bh bx by <<<"$box"
    [ "$bw" -ge 12 ] && [ "$bh" -ge 12 ] || return 1
    icon_x=$((bx + bw / 2)) icon_y=$((770 + by + bh / 2))
}
wait_for 10 find_panel_icon || fail "no icon in the panel"
echo "icon at $icon_x,$icon_y"

shown_off_the_taskbar() {
    local state
    state=$(window_state "$win")
    [[ $state == *_NET_WM_STATE_SKIP_TASKBAR* ]] || fail "window on the taskbar: $state"
}
shown_off_the_taskbar

measure_window
# The panel's plugins run in helper processes of their own: any new window counts.
visible_windows() { xdotool search --onlyvisible --name '' 2>/dev/null | wc -l; }

# tray_menu <keys...>: a right-click on the icon opens the menu the panel draws; the keys choose.
tray_menu() {
    local before
    before=$(visible_windows)
    xdotool mousemove "$icon_x" "$icon_y" click 3
    wait_for 5 bash -c "[ \$(xdotool search --onlyvisible --name '' | wc -l) -gt $before ]" ||
        fail "the right button on the icon opened no menu"
    sleep 0.5
    import -window root "$work/tray-menu.png"
    xdotool key "$@"
    sleep 0.5
}

# Unlock from the window's own menu and leave the focus in Wednesday's third cell.
xdotool mousemove $(heading_xy 1) click 3
sleep 0.5
xdotool key Down Return
sleep 0.3
xdotool mousemove $(cell_xy 2 3) click 1
sleep 0.3

# The menu is the program's: its sixth item that can be chosen is "Elrejt" (the panel's own menu
# has no sixth).
tray_menu Down Down Down Down Down Down Return
wait_for 5 is_unmapped "$win" || fail "Elrejt from the panel's menu left the window on the screen"

# The panel sends one activation a click: one click calls the window back.
xdotool mousemove "$icon_x" "$icon_y" click 1
wait_for 5 is_viewable "$win" || fail "one click on the icon did not show the window"
shown_off_the_taskbar
wait_for 5 bash -c "[ \$(xdotool getactivewindow) = $win ]" || fail "the window came back inactive"
sleep 0.3
xdotool type x
sleep 0.3
xdotool key ctrl+a ctrl+c
sleep 0.3
got=$(xclip -o -selection clipboard 2>/dev/null || true)
[ "$got" = "x" ] || fail "the focus did not come back to Sz3: it holds '$got'"

# A window manager that makes it full screen anyway gets it back at its size and place.
window_geometry "$win"
placed="$win_x,$win_y ${win_w}x$win_h"
wmctrl -ir "$win" -b add,fullscreen
sleep 1
window_geometry "$win"
[ "$win_x,$win_y ${win_w}x$win_h" = "$placed" ] || fail "full screen left it at $win_x,$win_y ${win_w}x$win_h, not $placed"
[[ $(window_state "$win") != *FULLSCREEN* ]] || fail "still full screen"

# stands_over <dialog> <what>: the dialog stands over the window, off the taskbar with it.
stands_over() {
    local transient
    [[ $(window_state "$1") == *_NET_WM_STATE_SKIP_TASKBAR* ]] ||
        fail "the $2 is on the taskbar: $(window_state "$1")"
    transient=$(xprop -id "$1" WM_TRANSIENT_FOR | awk '{print $NF}')
    [ "$((transient))" = "$((win))" ] || fail "the $2 stands over $transient, not the window"
}
# The error box bears the program's name, as the window does.
error_box() { xdotool search --onlyvisible --name '^Kvaltor$' 2>/dev/null | grep -vx "$win" | head -n1; }

# "Kilépés", the last item, while the timetable file cannot be written (a folder stands in its
# place): the quit question, the error box and the question whether to end without saving.
mkdir "$work/kvaltor.ini"
tray_menu Up Return
wait_for 10 window_named "Megerősítés" || fail "no quit question"
sleep 0.3
import -window root "$work/question.png"
stands_over "$(window_named "Megerősítés")" "quit question"
xdotool key Return
wait_for 10 bash -c "[ -n \"\$(xdotool search --onlyvisible --name '^Kvaltor\$' | grep -vx $win)\" ]" ||
    fail "no error box after the failed save"
sleep 0.3
stands_over "$(error_box)" "error box"
xdotool key Return
wait_for 10 window_named "Megerősítés" || fail "no question after the failed save"
sleep 0.3
stands_over "$(window_named "Megerősítés")" "save-failure question"
xdotool key Return # "Nem": the program goes on
sleep 0.5
kill -0 "$app_pid" || fail "the program ended without its save"

rmdir "$work/kvaltor.ini"
press_alt_f4 "$win"
wait_for 10 window_named "Megerősítés" || fail "no quit question"
sleep 0.3
xdotool key Return
wait_for 20 bash -c "! kill -0 $app_pid" || fail "program still running"
wait "$app_pid" || fail "program exited with an error: $(cat "$work/app.log")"
app_pid=""
grep -q $'^SZ3=x\r$' "$work/kvaltor.ini" || fail "Sz3 not saved: $(grep SZ3 "$work/kvaltor.ini")"

echo "xfce4-panel: passed"
rm -rf "$work"
