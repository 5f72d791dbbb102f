#!/usr/bin/env bash
# The school day and the export of kvaltor.exe under Wine, in Xvfb with openbox and a tray, in one
# session of Wine's server.
# The school day, with the common bell times, on a Monday whose clock Debian's faketime sets (the
# program's clock jumps by a file that libfaketime reads again every second): at 16:00 no cell is
# marked; at 9:10 Monday's second cell alone differs from that picture, all over (the "now" mark
# tints it); at 9:45 the third alone, at its edges (the "next" mark's dashed frame); with a
# 3-minute reminder the notification area's balloon says "Következik: Történelem (3. óra, 9:50)"
# from 9:47 on, read back from Wine's tooltip by balloonprobe.exe, and not before.
# The export through Windows' own save dialog (Wine's): "Exportálás…" from the window menu; a PDF,
# a PNG and a calendar, each with its type chosen in the dialog's list, into a folder with accents;
# the PDF read by pdftotext and pdffonts, the PNG against a screenshot of the window, the calendar
# by the independent iCalendar parser (check_ics.py).
# Usage: e2e_wine_features.sh <kvaltor.exe> <balloonprobe.exe>
# WINEPREFIX names a booted prefix to use; without it the test boots its own.
set -euo pipefail
exe="$1"
balloonprobe="$2"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
source "$here/../e2e/lib.sh"
source "$here/../e2e/export_checks.sh"

fake=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1
[ -e "$fake" ] || fail "faketime is not installed ($fake)"
source "$here/wine_lib.sh"
# Wine takes the Windows time zone from the system's: the lessons' times are Budapest's.
export TZ=Europe/Budapest
cleanup() {
    "$wineserver" -k 2>/dev/null || true
    stop_display
}
trap cleanup EXIT

mkdir -p "$work/app"
cp "$exe" "$work/app/kvaltor.exe"
cp "$balloonprobe" "$work/balloonprobe.exe"
start_display
started=$(date +%s)

# ini <lines...>: the timetable file beside the exe, lines joined with CR LF, in Windows-1250.
ini() { printf '%s\r\n' "$@" | iconv -f UTF-8 -t CP1250 >"$work/app/kvaltor.ini"; }

# ---- The school day -----------------------------------------------------------------------------
ini '[Csengetes]' '1=8:00-8:45' '2=8:55-9:40' '3=9:50-10:35' '4=10:45-11:30' '5=11:50-12:35' \
    '6=12:45-13:30' '7=13:40-14:25' '8=14:35-15:20' '[Jelzes]' 'Perc=3' '[Hetfo]' 'H2=Matematika' 'H3=Történelem'
# set_clock <local moment>: the program's clock from then on, running (an offset from now).
set_clock() {
    printf '%+ds\n' "$(($(date -d "$1" +%s) - $(date +%s)))" >"$work/clock.txt"
}
set_clock '2026-11-30 16:00:00'
# The monotonic clock stays true: Wine's timers and the server's waits go by it.
start_exe LD_PRELOAD="$fake" FAKETIME_TIMESTAMP_FILE="$work/clock.txt" FAKETIME_CACHE_DURATION=1 \
    DONT_FAKE_MONOTONIC=1
# No pointer over a cell: its hover light would be a difference too.
xdotool mousemove 0 0
# cells <picture> <folder>: each of the 40 cells cut out, day_lesson.png (days and lessons from 1).
cells() {
    local day lesson
    mkdir -p "$2"
    for day in 1 2 3 4 5; do
        for lesson in 1 2 3 4 5 6 7 8; do
            convert "$1" -crop "121x24+$((win_x + frame_left + 144 * (day - 1) + 8))+$((win_y + frame_top + 30 + 24 * (lesson - 1)))" \
                +repage "$2/${day}_$lesson.png"
        done
    done
}
# changed <folder>: the cells that differ from the unmarked picture, "day_lesson:pixels" each.
changed() {
    local cell count
    for cell in "$work/plain"/*.png; do
        count=$(compare -metric AE "$cell" "$1/$(basename "$cell")" null: 2>&1 || true)
        [ "$count" = 0 ] || echo "$(basename "$cell" .png):$count"
    done
}
# marked_alone <name> <cell> <min pixels> <max pixels>: a screenshot in which that cell alone
# differs from the unmarked one, by so many of its 2904 pixels.
marked_alone() {
    import -window root "$work/$1.png"
    cells "$work/$1.png" "$work/$1"
    local diff
    diff=$(changed "$work/$1")
    [[ $diff =~ ^$2:([0-9]+)$ ]] && [ "${BASH_REMATCH[1]}" -ge "$3" ] && [ "${BASH_REMATCH[1]}" -le "$4" ]
}
sleep 2
import -window root "$work/plain.png"
cells "$work/plain.png" "$work/plain"
# A second later: the still window differs from itself nowhere.
sleep 1
import -window root "$work/plain-again.png"
cells "$work/plain-again.png" "$work/plain-again"
[ -z "$(changed "$work/plain-again")" ] ||
    fail "the unmarked cells change by themselves: $(changed "$work/plain-again" | tr '\n' ' ')"

set_clock '2026-11-30 09:10:00'
wait_for 15 marked_alone now 1_2 2000 2904 ||
    fail "Monday 9:10: the cells that differ from 16:00 are $(changed "$work/now" | tr '\n' ' ')"
set_clock '2026-11-30 09:45:00'
wait_for 15 marked_alone next 1_3 100 1200 ||
    fail "Monday 9:45: the cells that differ from 16:00 are $(changed "$work/next" | tr '\n' ' ')"
# balloons: the texts of the tooltips on the screen, one a line.
balloons() {
    rm -f "$work/balloons.txt"
    (cd "$work" && "$wine" balloonprobe.exe balloons.txt) >/dev/null 2>&1 || true
    cat "$work/balloons.txt" 2>/dev/null || true
}
balloon_shown() { balloons | grep -qxF 'Következik: Történelem (3. óra, 9:50)'; }
! balloons | grep -q 'Következik' || fail "a balloon at 9:45: $(balloons)"
set_clock '2026-11-30 09:46:50'
sleep 2
! balloons | grep -q 'Következik' || fail "a balloon before 9:47: $(balloons)"
wait_for 30 balloon_shown || fail "no balloon for lesson 3 at 9:47: '$(balloons)'"
import -window root "$work/balloon.png"
# On the screen: a window of Wine's notification area larger than the icon, in the bottom right
# quarter where the icon is.
balloon_window() {
    # shellcheck disable=SC2034 # all set by xdotool's --shell
    local id X Y WIDTH HEIGHT SCREEN WINDOW
    for id in $(xdotool search --onlyvisible --classname '^explorer\.exe$' 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$id")"
        [ "$WIDTH" -ge 100 ] && [ "$X" -ge 640 ] && [ "$Y" -ge 400 ] && return 0
    done
    return 1
}
balloon_window || fail "the balloon is not on the screen"
echo "school day: $(($(date +%s) - started)) s"
quit_exe

# ---- The export ---------------------------------------------------------------------------------
write_export_timetable "$work/app/kvaltor.ini"
# Wine writes Unix file names in UTF-8, whatever its code page.
out="$work/out/Órarend Ünőke"
mkdir -p "$out"
windows_out="Z:${out//\//\\}"
start_exe
popup_shown() {
    local id
    for id in $(xdotool search --onlyvisible --class '[Kk]valtor' 2>/dev/null); do
        [ "$id" != "$win" ] && return 0
    done
    return 1
}
# window_menu_by_key: the window menu by Alt+- (it opens with no item chosen), after a click on a
# cell puts the window in front.
window_menu_by_key() {
    xdotool mousemove $(cell_xy 2 4) click 1
    sleep 0.3
    xdotool key alt+minus
    wait_for 10 popup_shown || { xdotool key Escape; return 1; }
    sleep 0.3
}
open_export() { open_export_by window_menu_by_key 10 4 3 5 6; }
# save_as <types down the list> <file name>: the type chosen in the dialog's list (the next
# control after the name), then the folder and name pasted (xdotool's typing does not reach Wine
# with accents) and Enter, with the pointer off the window.
save_as() {
    open_export
    sleep 1
    [ -f "$work/export-dialog.png" ] || import -window root "$work/export-dialog.png"
    xdotool key Tab
    sleep 0.3
    for _ in $(seq "$1"); do
        xdotool key Down
        sleep 0.3
    done
    xdotool key shift+Tab
    sleep 0.3
    printf '%s' "$windows_out\\$2" | xclip -selection clipboard
    sleep 0.3
    xdotool key ctrl+a ctrl+v
    sleep 0.5
    import -window root "$work/typed-$2.png"
    xdotool mousemove 0 0
    xdotool key Return
}
export_started=$(date +%s)

# 1. The PDF, its type first in the list.
save_as 0 "Órarend.pdf"
wait_for 20 test -s "$out/Órarend.pdf" || fail "no PDF: $(ls -A "$out")"
wait_for 10 export_dialog_gone || fail "the dialog stays open"
pdf="$out/Órarend.pdf"
check_exported_pdf "$pdf"

# 2. The PNG, the second type: the window at twice its size, as it looks.
save_as 1 "kép.png"
wait_for 20 test -s "$out/kép.png" || fail "no PNG: $(ls -A "$out")"
wait_for 10 export_dialog_gone || fail "the dialog stays open"
sleep 0.5
import -window "$win" "$work/window.png"
size=$(identify -format '%w %h' "$out/kép.png")
[ "$size" = "$((2 * win_w)) $((2 * win_h))" ] || fail "PNG is $size, window ${win_w}x${win_h}"
convert "$out/kép.png" -resize 50% "$work/halved.png"
rmse=$( (compare -metric RMSE "$work/window.png" "$work/halved.png" null: 2>&1 || true) | sed 's/.*(\(.*\))/\1/')
awk -v e="$rmse" 'BEGIN { exit !(e < 0.06) }' || fail "PNG and window differ: RMSE $rmse"

# 3. The calendar, the third type; "Tanév vége" with the coming 15 June, taken by Enter.
save_as 2 "naptár.ics"
wait_for 10 window_named '^Tanév vége$' || fail "no \"Tanév vége\" dialog"
sleep 0.5
import -window root "$work/school-year-end.png"
xdotool key Return
wait_for 20 test -s "$out/naptár.ics" || fail "no calendar: $(ls -A "$out")"
check_exported_calendar "$out/naptár.ics" "$work"
echo "export: $(($(date +%s) - export_started)) s"
quit_exe

# Left for a person to look at.
if [ -n "${KVALTOR_E2E_KEEP:-}" ]; then
    mkdir -p "$KVALTOR_E2E_KEEP"
    cp "$work"/*.png "$out"/* "$KVALTOR_E2E_KEEP"/
fi
echo "1 passed, 0 failed"
rm -rf "$work"
