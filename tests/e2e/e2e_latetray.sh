#!/usr/bin/env bash
# A tray that comes and goes while the program runs, under openbox: started without a tray,
# "Elrejt" minimises the window to the taskbar; back from there, a tray that starts now takes the
# window off the taskbar, "Elrejt" hides it and a double-click on the icon shows it in its normal
# state with the keyboard focus where it was; when the tray goes again, the window is back on the
# taskbar.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
begin_test "$1"

start_display openbox none
program_environment
launch_program
sleep 0.5

measure_window
# elrejt: "Elrejt" from the window's menu, the sixth item that can be chosen.
elrejt() {
    window_geometry "$win"
    xdotool mousemove $(heading_xy 1) click 3
    sleep 0.5
    xdotool key Down Down Down Down Down Down Return
    sleep 0.5
}
wm_state() { xprop -id "$win" WM_STATE | awk '/window state/ {print $3}'; }
on_taskbar() { [[ $(window_state "$win") != *_NET_WM_STATE_SKIP_TASKBAR* ]]; }
off_taskbar() { [[ $(window_state "$win") == *_NET_WM_STATE_SKIP_TASKBAR* ]]; }

on_taskbar || fail "no tray, yet off the taskbar: $(window_state "$win")"
# Unprotected, so that a letter typed at the end shows where the keyboard focus is: in Friday's
# last cell since the first showing.
xdotool mousemove $(heading_xy 1) click 3
sleep 0.5
xdotool key Down Return
sleep 0.3
elrejt
wait_for 5 bash -c "[ \"\$(xprop -id $win WM_STATE | awk '/window state/ {print \$3}')\" = Iconic ]" ||
    fail "Elrejt without a tray did not minimise the window"
wmctrl -ia "$win" # back from the taskbar
wait_for 5 bash -c "[ \"\$(xprop -id $win WM_STATE | awk '/window state/ {print \$3}')\" = Normal ]" ||
    fail "the window did not come back from the taskbar"

trayer --SetDockType true --edge bottom --align right --widthtype request --height 24 \
    --transparent false >"$work/trayer.log" 2>&1 &
tray_pid=$!
wait_for 10 find_tray_icon || fail "the tray that came later holds no icon"
wait_for 5 off_taskbar || fail "the tray came, the window stays on the taskbar: $(window_state "$win")"

elrejt
wait_for 5 is_unmapped "$win" || fail "Elrejt with a tray left the window"
xdotool mousemove "$icon_x" "$icon_y" click --repeat 2 --delay 80 1
wait_for 5 is_viewable "$win" ||
    fail "a double-click on the icon left the window $(wm_state) with $(window_state "$win")"
[ "$(wm_state)" = Normal ] || fail "shown $(wm_state)"
off_taskbar || fail "shown on the taskbar: $(window_state "$win")"
wait_for 5 bash -c "[ \$(xdotool getactivewindow) = $win ]" || fail "the window came back inactive"
sleep 0.3
xdotool type x

kill "$tray_pid"
wait "$tray_pid" 2>/dev/null || true
tray_pid=""
wait_for 5 on_taskbar || fail "the tray went, the window stays off the taskbar"

press_alt_f4 "$win"
wait_for 10 window_named "Megerősítés" || fail "no quit question"
sleep 0.3
xdotool key Return
await_end
grep -q $'^P8=x\r$' "$work/kvaltor.ini" ||
    fail "the letter did not land in P8, which had the focus: $(grep -a '=x' "$work/kvaltor.ini")"
echo "late tray: passed"
rm -rf "$work"
