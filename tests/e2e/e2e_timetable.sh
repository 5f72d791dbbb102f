#!/usr/bin/env bash
# Drives the real program as a person would, five times over one timetable file, under openbox
# with a tray: it shows the prepared file in one frame, its own, and writes it back byte for
# byte after Alt+F4 and Enter; menu commands unlock the cells, choose a skin and quit; a SIGTERM
# still saves what was typed; the tray icon hides and shows the window, which stays off the
# taskbar, and a second start brings the running copy forward instead of running beside it; a
# UTF-8 file from a Linux editor keeps its encoding.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
begin_test "$1"

# A hand-written file: a comment, names in other letter cases, Windows-1250 accents.
printf '; orarend\r\n[hetfo]\r\nh1=Matek\r\n[Pentek]\r\nP2=Magyar nyelv \xe9s irodalom\r\n[SkinName]\r\nSkin=Alu\r\n' >"$work/kvaltor.ini"

start_display
program_environment
# start_program: starts the program beside its file and finds its window and client area.
start_program() {
    launch_program
    sleep 0.5
    measure_window
    # Exactly one frame, the program's own: the window manager draws no border or title bar.
    local extents
    extents=$(xprop -id "$win" _NET_FRAME_EXTENTS)
    [ "${extents#*= }" = "0, 0, 0, 0" ] || fail "window manager frame: $extents"
    shown_off_the_taskbar
    echo "window $win at $win_x,$win_y size ${win_w}x${win_h}"
    # The client area sits inside the frame the program draws itself.
    [ "$win_w" -ge "$client_w" ] && [ "$win_h" -ge "$client_h" ] || fail "window is ${win_w}x${win_h}"
}

# The tray holds the icon, so every showing of the window keeps it off the taskbar and pager.
shown_off_the_taskbar() {
    local state
    state=$(window_state "$win")
    [[ $state == *_NET_WM_STATE_SKIP_TASKBAR* && $state == *_NET_WM_STATE_SKIP_PAGER* ]] ||
        fail "window on the taskbar: $state"
}

start_program
got=$(cell_text 0 1); [ "$got" = "Matek" ] || fail "H1 shows '$got'"
got=$(cell_text 4 2); [ "$got" = "Magyar nyelv és irodalom" ] || fail "P2 shows '$got'"
import -window root "$work/running.png"
# Around the window the screen shows the bare desktop: no second border, no second title bar.
root_colour=$(pixel "$work/running.png" 3 3)
for point in "$((win_x + win_w / 2)) $((win_y - 3))" "$((win_x - 3)) $((win_y + 8))" \
    "$((win_x + win_w + 2)) $((win_y + 8))" "$((win_x + win_w / 2)) $((win_y + win_h + 2))"; do
    # shellcheck disable=SC2086
    [ "$(pixel "$work/running.png" $point)" = "$root_colour" ] || fail "a frame around the window at $point"
done

press_alt_f4 "$win"
answer_quit_question Return

expected="$work/expected.ini"
{
    printf '; orarend\r\n[hetfo]\r\nh1=Matek\r\nH2=\r\nH3=\r\nH4=\r\nH5=\r\nH6=\r\nH7=\r\nH8=\r\n'
    printf '[Pentek]\r\nP2=Magyar nyelv \xe9s irodalom\r\nP1=\r\nP3=\r\nP4=\r\nP5=\r\nP6=\r\nP7=\r\nP8=\r\n'
    printf '[SkinName]\r\nSkin=Alu\r\n'
    printf '[Kedd]\r\nK1=\r\nK2=\r\nK3=\r\nK4=\r\nK5=\r\nK6=\r\nK7=\r\nK8=\r\n'
    printf '[Szerda]\r\nSZ1=\r\nSZ2=\r\nSZ3=\r\nSZ4=\r\nSZ5=\r\nSZ6=\r\nSZ7=\r\nSZ8=\r\n'
    printf '[Csutortok]\r\nCS1=\r\nCS2=\r\nCS3=\r\nCS4=\r\nCS5=\r\nCS6=\r\nCS7=\r\nCS8=\r\n'
} >"$expected"
cmp "$expected" "$work/kvaltor.ini" || { diff <(od -c "$expected") <(od -c "$work/kvaltor.ini") | head -20; fail "written file differs"; }

# Second run: protected again at start; unlock from the menu, type, choose "Famintás" and quit
# from the menu.
start_program

xdotool mousemove $(cell_xy 1 1) click 1
enter_text "nem"
got=$(cell_text 1 1); [ -z "$got" ] || fail "a protected cell took typing: '$got'"

menu 1 # "Írásvédelem kikapcsolása", the first enabled item while protected
xdotool mousemove $(cell_xy 1 1) click 1
enter_text "Rajz és ének"
got=$(cell_text 1 1); [ "$got" = "Rajz és ének" ] || fail "K1 shows '$got' after typing"

menu 4 # enabled now: bekapcsolása, Skinek, Aluminium, Famintás
menu 8 # ... Kékes, Elrejt, Mutat, Kilépés
answer_quit_question Return
grep -q $'^K1=Rajz \xe9s \xe9nek\r$' "$work/kvaltor.ini" || fail "K1 not saved: $(grep K1 "$work/kvaltor.ini")"
grep -q $'^Skin=Fa\r$' "$work/kvaltor.ini" || fail "skin not saved: $(grep Skin= "$work/kvaltor.ini")"
grep -q $'^h1=Matek\r$' "$work/kvaltor.ini" || fail "H1 lost"

# Third run: a session that ends the program without asking (SIGTERM) still saves the edits.
start_program
menu 1
xdotool mousemove $(cell_xy 2 3) click 1
enter_text "Kémia"
sleep 0.3
kill -TERM "$app_pid"
await_end
grep -q $'^SZ3=K\xe9mia\r$' "$work/kvaltor.ini" || fail "SIGTERM lost the edit: $(grep SZ3 "$work/kvaltor.ini")"
grep -q $'^Skin=Fa\r$' "$work/kvaltor.ini" || fail "skin lost on SIGTERM"

# Fourth run: the tray. The icon is docked; "Elrejt" unmaps the window and a double-click on the
# icon brings it back where it was; the right button's press opens the menu.
start_program
wait_for 10 find_tray_icon || fail "the tray icon is not docked"
wmctrl -l | grep -q ' Kvaltor$' || fail "task lists do not name the program: $(wmctrl -l)"
xdotool windowmove "$win" 150 140
sleep 0.5
window_geometry "$win"
placed="$win_x,$win_y"
menu 6 # "Elrejt": kikapcsolása, Skinek, Aluminium, Famintás, Kékes, Elrejt
wait_for 5 is_unmapped "$win" || fail "Elrejt left the window on the screen"
xdotool mousemove "$icon_x" "$icon_y" click --repeat 2 --delay 80 1
wait_for 5 is_viewable "$win" || fail "a double-click on the tray icon did not show the window"
window_geometry "$win"
[ "$win_x,$win_y" = "$placed" ] || fail "shown at $win_x,$win_y instead of $placed"
shown_off_the_taskbar

windows_before=$(xdotool search --onlyvisible --classname kvaltor | wc -l)
xdotool mousemove "$icon_x" "$icon_y" mousedown 3
wait_for 5 bash -c "[ \$(xdotool search --onlyvisible --classname kvaltor | wc -l) -gt $windows_before ]" ||
    fail "the right press on the tray icon opened no menu"
xdotool mouseup 3
sleep 0.3
xdotool key Up Up Up Return # "Elrejt", counted from the bottom: Kilépés, Mutat, Elrejt
wait_for 5 is_unmapped "$win" || fail "Elrejt from the tray's menu left the window on the screen"

# A second start on the same file brings the running copy forward and ends before it reads or
# writes anything.
before=$(md5sum <"$work/kvaltor.ini")
touch -d '2000-01-01' "$work/kvaltor.ini"
(cd "$work" && exec ./kvaltor >"$work/second.log" 2>&1) &
second_pid=$!
wait_for 20 bash -c "! kill -0 $second_pid" || fail "the second copy keeps running"
wait "$second_pid" || fail "the second copy failed: $(cat "$work/second.log")"
wait_for 5 is_viewable "$win" || fail "the second start did not bring the first copy forward"
shown_off_the_taskbar
wait_for 5 bash -c "[ \$(xdotool getactivewindow) = $win ]" || fail "the first copy is not active"
[ "$(md5sum <"$work/kvaltor.ini")" = "$before" ] || fail "the second start changed the file"
[ "$(stat -c %Y "$work/kvaltor.ini")" = "$(date -d 2000-01-01 +%s)" ] || fail "the second start wrote the file"

# A copy that was killed leaves its name behind; the next start must not take it for a running
# copy.
kill -KILL "$app_pid"
wait "$app_pid" 2>/dev/null || true
start_program
press_alt_f4 "$win"
answer_quit_question Return

# Fifth run: a file a Linux editor wrote (UTF-8 without a byte order mark, LF line ends) shows its
# accents and comes back byte for byte but for the one cell changed.
utf8_file() { # K1's text
    printf '; órarend, kézzel írva\n'
    printf '[Hetfo]\nH1=Történelem\nH2=Ének-zene\nH3=\nH4=\nH5=\nH6=\nH7=\nH8=\n'
    printf '[Kedd]\nK1=%s\nK2=Földrajz\nK3=\nK4=\nK5=\nK6=\nK7=\nK8=\n' "$1"
    printf '[Szerda]\nSZ1=\nSZ2=\nSZ3=\nSZ4=\nSZ5=\nSZ6=\nSZ7=\nSZ8=\n'
    printf '[Csutortok]\nCS1=\nCS2=\nCS3=\nCS4=\nCS5=\nCS6=\nCS7=\nCS8=\n'
    printf '[Pentek]\nP1=\nP2=\nP3=\nP4=\nP5=\nP6=\nP7=\nP8=Őrség és Űrkutatás\n'
    printf '[SkinName]\nSkin=KékÜveg\n'
}
utf8_file "Kémia" >"$work/kvaltor.ini"
start_program
got=$(cell_text 0 1); [ "$got" = "Történelem" ] || fail "H1 shows '$got' from a UTF-8 file"
got=$(cell_text 4 8); [ "$got" = "Őrség és Űrkutatás" ] || fail "P8 shows '$got' from a UTF-8 file"
menu 1
xdotool mousemove $(cell_xy 1 1) click 1
xdotool key End
enter_text " labor"
press_alt_f4 "$win"
answer_quit_question Return
utf8_file "Kémia labor" >"$work/expected-utf8.ini"
cmp "$work/expected-utf8.ini" "$work/kvaltor.ini" ||
    { diff "$work/expected-utf8.ini" "$work/kvaltor.ini" | head -20; fail "the UTF-8 file did not come back as it was"; }

echo "5 passed, 0 failed"
rm -rf "$work"
