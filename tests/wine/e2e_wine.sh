#!/usr/bin/env bash
# kvaltor.exe under Wine, in Xvfb with openbox and a tray, as a user on a Hungarian Windows would
# meet it: one frame (its own) and the title, the tray icon docked, "Elrejt" and a double-click on
# the icon; cells unlocked and typed into, Alt+F4 and Enter write kvaltor.ini beside the exe in
# Windows-1250 with CR LF, which Windows' own GetPrivateProfileString reads back exactly; a file
# written by WritePrivateProfileString is read; a second start raises the first; the activation
# sound reaches a PulseAudio null sink once; at the end of the session the quit question decides
# and takes the keyboard by itself; a good and then a broken skin chosen with the mouse from the
# window menu, over and over, leave the program running on the good one. Then in Wine's own shell
# (explorer /desktop, with a taskbar), what Windows gives a taskbar button by: no window of ours
# may get one, after hiding and showing, skin changes and with a menu open; and the question at
# the end of the session answers Enter. A copy killed with Wine's server keeps no later start away.
# Usage: e2e_wine.sh <kvaltor.exe> <profilecheck.exe> <ownerprobe.exe> <a packed skin>
# WINEPREFIX names a booted prefix to use (scripts/test.sh boots one per run); without it the
# test boots its own.
set -euo pipefail
exe="$1"
profilecheck="$2"
ownerprobe="$3"
good_skin="$4"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
source "$here/../e2e/lib.sh"
source "$here/wine_lib.sh"

pulse_pid=""
recorder_pid=""
silence_pid=""
# The skin directory of Windows, c:\Skins: a good packed skin and a file that is none.
skins="${WINEPREFIX}/drive_c/Skins"
mkdir -p "$skins"
cp "$good_skin" "$skins/Zöld.asz"
printf 'nem skin' >"$skins/Hibás.asz"
cleanup() {
    rm -rf "$skins"
    "$wineserver" -k 2>/dev/null || true
    stop_display
    for pid in "$recorder_pid" "$silence_pid" "$pulse_pid"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    done
}
trap cleanup EXIT

start_recording_sink

mkdir -p "$work/app"
cp "$exe" "$work/app/kvaltor.exe"
cp "$profilecheck" "$work/profilecheck.exe"
cp "$ownerprobe" "$work/ownerprobe.exe"
start_display

# First start: one frame, the program's own; the clock title; the tray icon; hide and show.
start_exe
import -window root "$work/running.png"
root_colour=$(pixel "$work/running.png" 3 3)
for point in "$((win_x + win_w / 2)) $((win_y - 3))" "$((win_x - 3)) $((win_y + 8))" \
    "$((win_x + win_w + 2)) $((win_y + 8))" "$((win_x + win_w / 2)) $((win_y + win_h + 2))"; do
    # shellcheck disable=SC2086
    [ "$(pixel "$work/running.png" $point)" = "$root_colour" ] || fail "a frame around the window at $point"
done
# The title bar is painted, not a window manager's: its clock text differs from the bare frame
# colour, so the strip above the client area is not a plain fill.
colours=$(convert "$work/running.png" -crop "$((win_w - 40))x$((frame_top - 4))+$((win_x + 20))+$((win_y + 2))" \
    -unique-colors -format '%w' info:)
[ "$colours" -gt 4 ] || fail "the title bar shows no text"
# Wine docks the icons of every program from its explorer.exe, first as a blank square.
icon_drawn() {
    find_tray_icon "^explorer\.exe$" || return 1
    local colours
    colours=$(import -window root -crop "20x20+$((icon_x - 10))+$((icon_y - 10))" png:- |
        convert - -unique-colors -format '%w' info:)
    [ "$colours" -gt 3 ]
}
icon_docked() { find_tray_icon "^explorer\.exe$"; }
# Now and then Wine docks the icon blank, and such an icon takes no clicks either (a race inside
# Wine's systray, on a quiet machine too; a Windows taskbar draws its icons itself). The icon must
# be docked; hiding and showing through it is checked whenever Wine draws it.
if wait_for 30 icon_drawn; then
    menu 6 # "Elrejt": kikapcsolása, Skinek, Aluminium, Famintás, Kékes, Elrejt
    wait_for 10 is_unmapped "$win" || fail "Elrejt left the window on the screen"
    # On a busy machine Wine may dock the icon anew or see two slow clicks as single ones: find
    # it again and, as a user would, try once more.
    shown_by_double_click() {
        wait_for 10 icon_drawn || fail "the tray icon is gone after Elrejt"
        xdotool mousemove "$icon_x" "$icon_y" click --repeat 2 --delay 80 1
        wait_for 5 is_viewable "$win"
    }
    wait_for 1 false || true
    shown_by_double_click || shown_by_double_click || shown_by_double_click ||
        fail "a double-click on the tray icon did not show the window"
else
    wait_for 10 icon_docked || fail "the tray icon is not docked"
    echo "note: Wine docked the tray icon blank; hiding and showing through it not checked this run"
fi

# The window menu's skin list, chosen with the mouse: the good skin, then the broken one, whose
# "Error" box Enter answers. The change runs once the menu has closed and its click has returned,
# so no menu is touched after the box's own event loop; a race, so tried over and over.
popups() {
    local id
    for id in $(xdotool search --onlyvisible --class '[Kk]valtor' 2>/dev/null); do
        [ "$id" != "$win" ] && echo "$id"
    done
    return 0
}
popup_count_at_least() { [ "$(popups | wc -l)" -ge "$1" ]; }
# Clicks the row (from 0) of the skin list: Alu, Fa, Hibás, KékÜveg, Zöld.
choose_skin_by_mouse() {
    local row="$1" id best="" best_x=-1 info x y h
    xdotool mousemove $(cell_xy 2 4) click 1
    sleep 0.3
    xdotool key alt+minus
    wait_for 10 popup_count_at_least 1 || fail "Alt+- opened no window menu"
    sleep 0.3
    # The menu opens with no item chosen: the pointer on its first item opens the skin list.
    info=$(xwininfo -id "$(popups | head -n1)")
    x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    xdotool mousemove $((x + 40)) $((y + 14))
    wait_for 10 popup_count_at_least 2 || fail "the skin list did not open"
    sleep 0.3
    for id in $(popups); do
        info=$(xwininfo -id "$id")
        x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
        if [ "$x" -gt "$best_x" ]; then best="$id" best_x="$x"; fi
    done
    info=$(xwininfo -id "$best")
    y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    h=$(awk '/Height:/ {print $2}' <<<"$info")
    w=$(awk '/Width:/ {print $2}' <<<"$info")
    xdotool mousemove $((best_x + w / 2)) $((y + h * (2 * row + 1) / 10))
    sleep 0.3
    xdotool click 1
}
no_error_box() { [ -z "$(window_named '^Error$')" ]; }
for round in $(seq 10); do
    choose_skin_by_mouse 4 # Zöld
    sleep 0.5
    no_error_box || fail "the good skin gave an error box (round $round)"
    choose_skin_by_mouse 2 # Hibás
    wait_for 20 window_named '^Error$' || fail "no error box for the broken skin (round $round)"
    sleep 0.3
    xdotool key Return
    wait_for 10 no_error_box || fail "Enter did not answer the error box (round $round)"
    sleep 0.3
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended after the error box (round $round)"
    ! pgrep -f winedbg >/dev/null || fail "the program crashed after the error box (round $round)"
    main_window_shown || fail "the window is gone after the error box (round $round)"
done

# Unlock, type with accents, quit with Alt+F4 and Enter.
menu 1 # "Írásvédelem kikapcsolása"
xdotool mousemove $(cell_xy 0 1) click 1
enter_text "Matek"
xdotool mousemove $(cell_xy 1 2) click 1
enter_text "Rajz és ének"
xdotool mousemove $(cell_xy 4 8) click 1
enter_text "Őrség: űrhajó"
got=$(cell_text 1 2); [ "$got" = "Rajz és ének" ] || fail "K2 shows '$got' after typing"
import -window root "$work/typed.png"
press_alt_f4 "$win"
answer_quit_question Return

# The first run's activation sound, played by winmm through Wine's PulseAudio driver: once.
sleep 0.5
kill "$recorder_pid"
wait "$recorder_pid" 2>/dev/null || true
recorder_pid=""
# Each sound heard: its start, its span and how long it was loud, in s. On a loaded machine Wine's
# PulseAudio driver runs short of data now and then and the sound comes with holes in it (seen: a
# piece of 0.07 s a third of a second after the rest); a Windows machine does not do that. Pieces
# less than a second apart are one sound, its loud time counted without the holes.
sounds_heard() {
    od -An -v -td2 -w2 "$1" | LC_ALL=C awk '
        function close_window() {
            t = (count - n) / 22050
            if (sqrt(sum / n) > 32) {
                if (!in_sound) { in_sound = 1; start = t; loud = 0 }
                last = t + n / 22050; loud += n / 22050
            } else if (in_sound && t - last > 1.0) {
                printf "%.2f %.2f %.2f\n", start, last - start, loud; in_sound = 0
            }
            sum = 0; n = 0
        }
        { sum += $1 * $1; n++; count++; if (n == 220) close_window() }
        END { if (n > 0) close_window(); if (in_sound) printf "%.2f %.2f %.2f\n", start, last - start, loud }
    '
}
sounds_heard "$work/heard.raw" >"$work/sounds.txt"
echo "sounds (start, span, loud in s): $(tr '\n' ';' <"$work/sounds.txt")"
[ "$(wc -l <"$work/sounds.txt")" -eq 1 ] || fail "the sound played $(wc -l <"$work/sounds.txt") times"
read -r _ _ length <"$work/sounds.txt"
# The sound is 1.08 s; Wine's PulseAudio driver may drop the start of a new stream, which a
# Windows machine does not: about a tenth of a second on a quiet machine, and on a machine loaded by
# the cross-built tests just before, up to a half of it (seen: 0.66 s and 0.54 s loud, in runs that
# heard it once); when it runs short it may play a piece again (seen: 1.23 s
# loud). The sound is still heard once, at the first activation: none, twice (2 s) or a fragment
# under a quarter of it fails.
LC_ALL=C awk -v l="$length" 'BEGIN { exit !(l >= 0.27 && l <= 1.45) }' || fail "the sound was loud for $length s"

ini="$work/app/kvaltor.ini"
[ -f "$ini" ] || fail "no kvaltor.ini beside the exe"
grep -q $'^H1=Matek\r$' "$ini" || fail "H1 not saved: $(od -c "$ini" | head)"
grep -q $'^Skin=Z\xf6ld\r$' "$ini" || fail "the good skin not in force at the end: $(grep -a Skin= "$ini" | od -c)"
grep -q $'^K2=Rajz \xe9s \xe9nek\r$' "$ini" || fail "K2 not in Windows-1250 with CR LF: $(grep -a K2 "$ini" | od -c)"
grep -q $'^P8=\xd5rs\xe9g: \xfbrhaj\xf3\r$' "$ini" || fail "P8 not in Windows-1250: $(grep -a P8 "$ini" | od -c)"
[ "$(grep -c $'\r$' "$ini")" = "$(wc -l <"$ini")" ] || fail "a line without CR LF"

# Windows' own reader gets every value back, accents included.
checks=()
for day in H K SZ CS P; do
    section=$(grep -a -B1 "^${day}1=" "$ini" | head -n1 | tr -d '[]\r')
    for lesson in 1 2 3 4 5 6 7 8; do
        value=$(grep -a "^${day}${lesson}=" "$ini" | head -n1 | cut -d= -f2- | tr -d '\r' | iconv -f CP1250 -t UTF-8)
        checks+=("$section" "$day$lesson" "$value")
    done
done
checks+=(SkinName Skin "$(grep -a '^Skin=' "$ini" | cut -d= -f2 | tr -d '\r' | iconv -f CP1250 -t UTF-8)")
(cd "$work/app" && "$wine" ../profilecheck.exe read kvaltor.ini "${checks[@]}") >"$work/check.log" 2>&1 ||
    fail "GetPrivateProfileString reads other values: $(cat "$work/check.log")"
grep -q "code page 1250" "$work/check.log" || fail "Wine does not run in code page 1250: $(cat "$work/check.log")"

# The school day's sections beside them (as a newer copy writes them): Windows' reader still gets
# the 41 values unchanged, and the new keys as they stand.
printf '[Csengetes]\r\n0=7:05-7:50\r\n1=8:00-8:45\r\n9=\r\n[Hetirend]\r\nKethetes=1\r\nAHet=2026-01-05\r\n[Jelzes]\r\nPerc=3\r\n[Hetfo_B]\r\nH1=Fizika\r\nH0=\xdasz\xe1s\r\n' >>"$ini"
(cd "$work/app" && "$wine" ../profilecheck.exe read kvaltor.ini "${checks[@]}" \
    Csengetes 0 "7:05-7:50" Hetirend AHet 2026-01-05 Jelzes Perc 3 Hetfo_B H0 "Úszás") \
    >"$work/check-new.log" 2>&1 ||
    fail "GetPrivateProfileString reads other values beside the new sections: $(cat "$work/check-new.log")"

# A file written by WritePrivateProfileStringA is what the program shows.
rm "$ini"
(cd "$work/app" && "$wine" ../profilecheck.exe write kvaltor.ini Hetfo H1 "Ének-zene" Kedd K3 "Fizika" \
    SkinName Skin Fa) >"$work/write.log" 2>&1 || fail "WritePrivateProfileString failed: $(cat "$work/write.log")"
start_exe
got=$(cell_text 0 1); [ "$got" = "Ének-zene" ] || fail "H1 of a Windows-written file shows '$got'"
got=$(cell_text 1 3); [ "$got" = "Fizika" ] || fail "K3 of a Windows-written file shows '$got'"
import -window root "$work/windows-written.png"

# A second start raises the first and ends without touching the file.
menu 6
wait_for 10 is_unmapped "$win" || fail "Elrejt left the window on the screen"
before=$(md5sum <"$ini")
(cd "$work/app" && exec "$wine" ./kvaltor.exe >"$work/second.log" 2>&1) &
second_pid=$!
wait_for 60 bash -c "! kill -0 $second_pid" || fail "the second copy keeps running"
wait "$second_pid" || fail "the second copy failed: $(cat "$work/second.log")"
wait_for 10 is_viewable "$win" || fail "the second start did not bring the first copy forward"
[ "$(md5sum <"$ini")" = "$before" ] || fail "the second start changed the file"
# Windows ends the session: the program asks its question inside the query. "Nem" keeps it
# running (and tells Windows no); the next query answered "Igen" saves and ends it.
"$wine" wineboot --end-session >"$work/end-session.log" 2>&1 &
end_pid=$!
# The question takes the keyboard by itself: the keys go to it with no help.
wait_for 20 window_named "Megerősítés" || fail "no quit question at the end of the session"
sleep 0.5
xdotool key Escape
sleep 3
kill -0 "$app_pid" || fail "the program ended although the quit was refused"
main_window_shown || fail "the window is gone after the refused quit"
wait_for 60 bash -c "! kill -0 $end_pid" || fail "Windows still waits for the refused end of the session"
"$wine" wineboot --end-session >>"$work/end-session.log" 2>&1 &
wait_for 20 window_named "Megerősítés" || fail "no quit question at the second end of the session"
sleep 0.5
xdotool key Return
# After a confirmed query Windows ends the process itself, so its exit status tells nothing.
wait_for 30 bash -c "! kill -0 $app_pid" || fail "program still running after the end of the session"
wait "$app_pid" || true
app_pid=""
grep -q $'^H1=\xc9nek-zene\r$' "$ini" || fail "H1 of the Windows-written file not kept: $(grep -a H1 "$ini" | od -c)"

# Wine's own shell, a desktop with a taskbar and a notification area as Windows draws them. A
# window gets a taskbar button when it is visible, has no owner and is no tool window, or is marked
# WS_EX_APPWINDOW: the probe asks each visible window of ours, as Windows does, after the first
# showing, hiding and showing again, skin changes and with a menu open.
# The copy running as Wine's server is killed ends as a crashed one does, its lock file left in the
# Temp folder: the next start, in the shell, must not be kept away by it.
start_exe
"$wineserver" -k 2>/dev/null || true
wait "$app_pid" 2>/dev/null || true
app_pid=""
"$wineserver" -w 2>/dev/null || true
# The shell's desktop window is the only top-level one on the display: no window manager moves it.
for pid in "${tray_pid:-}" "${wm_pid:-}"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
done
tray_pid="" wm_pid=""
shell_start() {
    (cd "$work/app" && exec "$wine" explorer /desktop=shell,1280x800 kvaltor.exe >>"$work/shell.log" 2>&1) &
}
# probe: the probe's verdict on the shell's windows of ours (0 none on the taskbar, 1 some, 2 no
# window shown); its list in $work/probe.txt.
probe() {
    local status=0
    (cd "$work" && "$wine" ownerprobe.exe --desktop shell kvaltor.exe) >"$work/probe.txt" 2>&1 || status=$?
    return "$status"
}
window_up() { probe; [ $? -ne 2 ] && grep -q "title 'Kvaltor'" "$work/probe.txt"; }
window_down() { probe; ! grep -q "title 'Kvaltor'" "$work/probe.txt"; }
off_taskbar() {
    probe || fail "$1: a window of ours would have a taskbar button: $(cat "$work/probe.txt")"
}
shell_start
wait_for 60 window_up || fail "no window in Wine's shell: $(cat "$work/probe.txt" "$work/shell.log" "$work/app.log")"
! grep -q "does not answer" "$work/shell.log" || fail "the lock of the killed copy kept the start away"
sleep 2
desktop=$(xdotool search --onlyvisible --name 'Wine desktop|shell' 2>/dev/null | head -n1)
[ -n "$desktop" ] || fail "Wine's shell desktop is not on the display"
window_geometry "$desktop"
desk_x=$win_x desk_y=$win_y
# The form's place inside the desktop, from the probe's list.
read -r form_x form_y form_w form_h < <(grep "title 'Kvaltor'" "$work/probe.txt" | head -n1 |
    sed -E 's/.* at (-?[0-9]+),(-?[0-9]+) size ([0-9]+)x([0-9]+) .*/\1 \2 \3 \4/')
win_x=$((desk_x + form_x)) win_y=$((desk_y + form_y)) win_w=$form_w win_h=$form_h
place_client_area
off_taskbar "the first showing"
for cycle in 1 2 3; do
    # The form's menu on a day's heading: open, it is checked; "Elrejt" hides the window.
    xdotool mousemove $(heading_xy 1) click 3
    sleep 1
    off_taskbar "the form's menu open (cycle $cycle)"
    for _ in $(seq 6); do xdotool key Down; done
    xdotool key Return
    wait_for 20 window_down || fail "Elrejt left the window shown in the shell (cycle $cycle)"
    # A start again brings it back, as the tray icon's double-click does.
    shell_start
    wait_for 60 window_up || fail "a second start did not show the window in the shell (cycle $cycle)"
    sleep 1
    off_taskbar "showing again (cycle $cycle)"
done
# Skin changes from the window menu, by the keyboard.
for row in 1 4 0; do
    xdotool mousemove $(cell_xy 2 4) click 1
    sleep 0.3
    xdotool key alt+minus
    sleep 1
    off_taskbar "the window menu open"
    # No item is chosen at the opening: Down chooses the skin list, Right opens it.
    xdotool key Down Right
    sleep 0.5
    for _ in $(seq "$row"); do xdotool key Down; done
    xdotool key Return
    sleep 1.5
    off_taskbar "after a skin change"
done
# The end of the session inside the shell: the question takes the keyboard, Enter saves.
menu 1 # "Írásvédelem kikapcsolása"
xdotool mousemove $(cell_xy 3 5) click 1
enter_text "Biosz"
before_session=$(md5sum <"$ini")
"$wine" explorer /desktop=shell,1280x800 wineboot --end-session >"$work/shell-end.log" 2>&1 &
question_up() { probe; grep -q "title 'Meger" "$work/probe.txt"; }
wait_for 30 question_up || fail "no quit question in the shell at the end of the session: $(cat "$work/probe.txt")"
sleep 0.5
# The keyboard's keys go where Wine's shell sends them: the window in front.
xdotool mousemove $((desk_x + 5)) $((desk_y + 5))
xdotool key Return
wait_for 30 window_down || fail "Enter did not answer the question at the end of the session in the shell"
[ "$(md5sum <"$ini")" != "$before_session" ] || fail "the end of the session in the shell saved nothing"
grep -q $'^CS5=Biosz\r$' "$ini" || fail "the text typed in the shell is not saved: $(grep -a CS5 "$ini" | od -c)"

echo "1 passed, 0 failed"
rm -rf "$work"
