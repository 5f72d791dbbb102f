#!/usr/bin/env bash
# "Exportálás…" from the window menu of the real program, under openbox with Qt's own file dialog:
# the suggested PDF in the Documents folder, a PNG and a calendar at typed paths (the format
# following the typed extension), the overwrite question keeping a file, and each file checked by
# tools of its own: pdftotext, pdffonts and pdftoppm for the PDF, a screenshot of the window for
# the PNG, the independent iCalendar parser (check_ics.py) for the calendar. Then the calendar as a
# calendar program sees it: khal imports, into one calendar, the first export, a second one after a
# cell was emptied, and a second child's timetable; the emptied lesson leaves, both children's
# lessons stay.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/export_checks.sh"
begin_test "$1"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
documents="$HOME/Documents"
out="$work/out"
mkdir -p "$documents" "$out" "$XDG_CONFIG_HOME"
write_export_timetable "$work/kvaltor.ini"

start_display
program_environment
export TZ=Europe/Budapest
launch_program
xdotool windowactivate --sync "$win" 2>/dev/null || true
sleep 0.5

windows_shown() { xdotool search --onlyvisible --classname kvaltor 2>/dev/null | wc -l; }

# window_menu_by_key: the window menu by Alt+-, with the window in front.
window_menu_by_key() {
    local before
    xdotool windowactivate --sync "$win" 2>/dev/null || true
    before=$(windows_shown)
    xdotool key alt+minus
    wait_for 10 bash -c "[ \$(xdotool search --onlyvisible --classname kvaltor | wc -l) -gt $before ]" ||
        fail "Alt+- opens no menu"
}
open_export() { open_export_by window_menu_by_key 3 3 4 5 6; }

# save_as <path or empty for the suggestion>: the file name typed into the dialog, then Enter.
save_as() {
    open_export
    local dialog
    dialog=$(export_dialog)
    xdotool windowactivate --sync "$dialog" 2>/dev/null || true
    sleep 0.5
    [ -f "$work/export-dialog.png" ] || import -window root "$work/export-dialog.png"
    if [ -n "$1" ]; then
        xdotool key ctrl+a
        xdotool type --delay 20 "$1"
    fi
    xdotool key Return
}

# 1. The PDF under the suggested name in Documents: Enter alone.
save_as ""
wait_for 20 test -s "$documents/Órarend.pdf" || fail "no PDF in $documents: $(ls -A "$documents")"
wait_for 10 export_dialog_gone || fail "the dialog stays open"
pdf="$documents/Órarend.pdf"
check_exported_pdf "$pdf"
pdftoppm -png -r 60 -singlefile "$pdf" "$work/pdf-page"
[ -s "$work/pdf-page.png" ] || fail "pdftoppm made no picture"
# Print colours: the page is mostly white, not the skin's wood.
mean=$(convert "$work/pdf-page.png" -colorspace Gray -format '%[fx:mean]' info:)
awk -v m="$mean" 'BEGIN { exit !(m > 0.85) }' || fail "the page is dark: mean $mean"

# 2. The same name again: the overwrite question comes, and "No" keeps the file.
before_sum=$(md5sum <"$pdf")
save_as ""
wait_for 10 bash -c "[ \$(xdotool search --onlyvisible --classname kvaltor | wc -l) -ge 3 ]" ||
    fail "no overwrite question"
import -window root "$work/overwrite.png"
xdotool key Escape # the question's "No"
sleep 0.5
export_dialog_shown || fail "the dialog closed without the answer Yes"
xdotool key Escape # the dialog cancelled: nothing written
wait_for 10 export_dialog_gone || fail "Esc leaves the dialog open"
[ "$(md5sum <"$pdf")" = "$before_sum" ] || fail "the PDF changed without Yes"

# 3. A PNG by its typed extension while the PDF type is selected: the window at twice its size.
save_as "$out/ablak.png"
wait_for 20 test -s "$out/ablak.png" || fail "no PNG: $(ls -A "$out")"
wait_for 10 export_dialog_gone || fail "the dialog stays open"
sleep 0.3
import -window "$win" "$work/window.png"
window_geometry "$win"
size=$(identify -format '%w %h' "$out/ablak.png")
[ "$size" = "$((2 * win_w)) $((2 * win_h))" ] || fail "PNG is $size, window ${win_w}x${win_h}"
convert "$out/ablak.png" -resize 50% "$work/halved.png"
# A few pixels: inside the title bar's left end, a column's strip, a cell's middle; the
# clock's seconds may have moved on, so not its text.
for xy in "6 6" "$((win_w / 2)) $((win_h - 4))" "70 $((win_h - 30))" "$((win_w - 8)) $((win_h / 2))"; do
    read -r x y <<<"$xy"
    a=$(convert "$work/window.png" -format "%[fx:int(255*p{$x,$y}.r)] %[fx:int(255*p{$x,$y}.g)] %[fx:int(255*p{$x,$y}.b)]" info:)
    b=$(convert "$work/halved.png" -format "%[fx:int(255*p{$x,$y}.r)] %[fx:int(255*p{$x,$y}.g)] %[fx:int(255*p{$x,$y}.b)]" info:)
    awk -v a="$a" -v b="$b" 'BEGIN { split(a, p); split(b, q)
        for (i = 1; i <= 3; i++) { d = p[i] - q[i]; if (d < -24 || d > 24) exit 1 } }' ||
        fail "pixel $x,$y: window $a, PNG $b"
done
rmse=$( (compare -metric RMSE "$work/window.png" "$work/halved.png" null: 2>&1 || true) | sed 's/.*(\(.*\))/\1/')
awk -v e="$rmse" 'BEGIN { exit !(e < 0.06) }' || fail "PNG and window differ: RMSE $rmse"

# export_calendar <path>: a calendar there, "Tanév vége" taken as offered.
export_calendar() {
    save_as "$1"
    wait_for 10 bash -c "xdotool search --onlyvisible --name '^Tanév vége$' >/dev/null" ||
        fail "no \"Tanév vége\" dialog"
    [ -f "$work/school-year-end.png" ] || import -window root "$work/school-year-end.png"
    xdotool key Return
    wait_for 20 test -s "$1" || fail "no calendar: $(ls -A "$out")"
}

# restart_with <change of kvaltor.ini>: the program ended (its save included), the file changed as
# between two runs, the program started again.
restart_with() {
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    "$@"
    launch_program
    xdotool windowactivate --sync "$win" 2>/dev/null || true
    sleep 0.5
}

# 4. The calendar: typed name, then "Tanév vége" with the coming 15 June, taken by Enter.
export_calendar "$out/naptar.ics"
until=$(school_year_end)
grep -q "UNTIL=${until//-/}T215959Z" <(tr -d '\r' <"$out/naptar.ics" | sed -n 's/^RRULE://p') ||
    fail "not until $until: $(grep RRULE "$out/naptar.ics" | head -n 2)"
check_exported_calendar "$out/naptar.ics" "$work"
tr -d '\r' <"$work/kvaltor.ini" | grep -Eq '^Azonosito=[0-9a-f-]{36}$' ||
    fail "no identity in the timetable file: $(tail -n 6 "$work/kvaltor.ini")"

# 5. Tuesday's lesson emptied, exported again: the same events, the next SEQUENCE, Történelem
# cancelled.
# Bytes, not letters: the file is Windows-1250, which the test's UTF-8 locale cannot read.
empty_tuesday() { LC_ALL=C sed -i 's/^K2=[^\r]*/K2=/' "$work/kvaltor.ini"; }
restart_with empty_tuesday
export_calendar "$out/naptar2.ics"
check_exported_calendar "$out/naptar2.ics" "$work" Történelem 1

# 6. A second child's timetable, its first lesson another: a file that never exported.
second_child() {
    write_export_timetable "$work/other.ini"
    iconv -f CP1250 -t UTF-8 "$work/other.ini" | sed 's/^H1=Matematika/H1=Biológia/' |
        iconv -f UTF-8 -t CP1250 >"$work/kvaltor.ini"
}
restart_with second_child
export_calendar "$out/masik.ics"

# 7. All three into one khal calendar, in the order a user imports them.
mkdir -p "$work/khal/orarend"
cat >"$work/khal/config" <<KHAL
[calendars]
[[orarend]]
path = $work/khal/orarend
type = calendar
[sqlite]
path = $work/khal/khal.db
[locale]
timeformat = %H:%M
dateformat = %Y-%m-%d
longdateformat = %Y-%m-%d
datetimeformat = %Y-%m-%d %H:%M
longdatetimeformat = %Y-%m-%d %H:%M
local_timezone = Europe/Budapest
default_timezone = Europe/Budapest
KHAL
khal_import() { khal -c "$work/khal/config" import --batch -a orarend "$1" || fail "khal cannot import $1"; }
# The lessons of the next whole week, one line each, "CANCELLED " before a cancelled one.
monday=$(date -d 'next monday' +%F)
khal_week() {
    khal -c "$work/khal/config" list --format '{cancelled}{title}' --day-format '' "$monday" 7d |
        sed '/^$/d'
}
count_of() { grep -cx "$1" <<<"$2" || true; }
khal_import "$out/naptar.ics"
week=$(khal_week)
[ "$(count_of Történelem "$week")" = 1 ] || fail "khal lacks Történelem: $week"
khal_import "$out/naptar2.ics"
week=$(khal_week)
[ "$(count_of Történelem "$week")" = 0 ] || fail "khal still has the emptied lesson: $week"
[ "$(count_of Matematika "$week")" = 1 ] || fail "the export again doubled or lost Matematika: $week"
khal_import "$out/masik.ics"
week=$(khal_week)
[ "$(count_of Matematika "$week")" = 1 ] || fail "the second timetable replaced the first's lessons: $week"
[ "$(count_of Biológia "$week")" = 1 ] || fail "khal lacks the second timetable's lesson: $week"
[ "$(count_of Földrajz "$week")" = 2 ] || fail "not both children's Földrajz: $week"
[ "$(count_of Történelem "$week")" = 1 ] || fail "the second child's Történelem is missing: $week"

# Left for a person to look at.
if [ -n "${KVALTOR_E2E_KEEP:-}" ]; then
    mkdir -p "$KVALTOR_E2E_KEEP"
    cp "$work"/*.png "$pdf" "$out"/* "$KVALTOR_E2E_KEEP"/
    khal -c "$work/khal/config" list "$monday" 7d >"$KVALTOR_E2E_KEEP/khal-week.txt"
fi
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""
echo "ok"
