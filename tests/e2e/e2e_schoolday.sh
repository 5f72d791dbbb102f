#!/usr/bin/env bash
# The school day in the real program, at chosen moments (Debian's faketime), read as a screen
# reader reads it over AT-SPI: with the common bell times on a Monday, at 9:10 Monday's second
# lesson is described as going on and at 9:45 the third as coming; only cells with text are
# marked (a free lesson 0 at 7:00, the empty lessons after the day's last); started at 9:47 with
# a 5-minute reminder, the tray's balloon announces the third lesson; in a B week the cells hold
# the B week's texts and say so, and on the Saturday before it the window shows it already;
# rows for lessons 0 and 9 come with their texts and go when switched off; and a file that uses
# none of it is written back byte for byte.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
begin_test "$1"

fake=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1
[ -e "$fake" ] || fail "faketime is not installed ($fake)"

start_display
start_accessibility_bus
program_environment
ASAN_OPTIONS+=":verify_asan_link_order=0" # libfaketime is preloaded before the sanitizer

# ini <lines...>: the timetable file, lines joined with CRLF, in Windows-1250.
ini() { printf '%s\r\n' "$@" | iconv -f UTF-8 -t CP1250 >"$work/kvaltor.ini"; }
bells=('[Csengetes]' '1=8:00-8:45' '2=8:55-9:40' '3=9:50-10:35' '4=10:45-11:30'
       '5=11:50-12:35' '6=12:45-13:30' '7=13:40-14:25' '8=14:35-15:20')
monday=('[Hetfo]' 'H1=Matematika' 'H2=Magyar nyelv' 'H3=Történelem' 'H4=Angol')

# at <moment> : starts the program with its clock at the moment (it runs on from there).
at() {
    (cd "$work" && exec env LD_PRELOAD="$fake" FAKETIME="@$1" ./kvaltor >"$work/app.log" 2>&1) &
    app_pid=$!
    wait_for 30 main_window_shown || fail "no window appeared at $1: $(cat "$work/app.log")"
    win=$(main_window)
}
quit() {
    kill -TERM "$app_pid"
    wait "$app_pid" || fail "program ended with an error: $(cat "$work/app.log")"
    app_pid=""
}
tree() { accessible_tree kvaltor 2>/dev/null || true; }
cells() { tree | awk -F'\t' '$2 == "text"'; }
# field <cell name> <column>: 6 is the description, 7 the text.
field() { cells | awk -F'\t' -v name="$1" -v column="$2" '$3 == name { print $column; exit }'; }
described() { [[ "$(field "$1" 6)" == *"$2"* ]]; }
cell_count() { [ "$(cells | wc -l)" -eq "$1" ]; }

# 1. The lesson going on, then the next one.
ini "${bells[@]}" "${monday[@]}"
at '2026-12-14 09:10:00'
wait_for 20 described 'Hétfő, 2. óra' '2. óra, 8:55–9:40 – most tart, még 30 perc' ||
    fail "Monday 9:10: $(cells | head -12)"
[ -z "$(cells | awk -F'\t' '$3 != "Hétfő, 2. óra" && $6 ~ /óra, /')" ] || fail "more than one mark"
quit
at '2026-12-14 09:45:00'
wait_for 20 described 'Hétfő, 3. óra' '3. óra, 9:50–10:35 – következik' ||
    fail "Monday 9:45: $(cells | head -12)"
quit

# Marks on cells with text only: a free lesson 0 before school, the empty lessons after the last.
ini "${bells[@]}" '0=7:05-7:50' "${monday[@]}"
at '2026-12-14 07:00:00'
wait_for 20 described 'Hétfő, 1. óra' '1. óra, 8:00–8:45 – következik' ||
    fail "Monday 7:00, free lesson 0: $(cells | head -12)"
[ -z "$(cells | awk -F'\t' '$3 != "Hétfő, 1. óra" && $6 ~ /óra, /')" ] || fail "a mark on lesson 0"
quit
at '2026-12-14 14:40:00'
wait_for 20 cell_count 45 || fail "no cells on the bus: $(tree | head -5)"
[ -z "$(cells | awk -F'\t' '$6 ~ /óra, /')" ] || fail "a mark after the day's last lesson"
quit

# 2. The reminder: the tray's balloon, a window of the program's own that a reader reads. The
# program starts (as at login) inside the reminder's five minutes.
ini "${bells[@]}" "${monday[@]}" '[Jelzes]' 'Perc=5'
balloon() { tree | grep -F 'Következik: Történelem (3. óra, 9:50)'; }
at '2026-12-14 09:47:00'
wait_for 10 balloon || fail "no balloon for lesson 3: $(tree | grep -v $'\ttext\t' | head -30)"
import -window root "$work/balloon.png"
quit

# 3. A B week shows the B week's texts and says which week it is.
ini "${bells[@]}" '[Hetirend]' 'Kethetes=1' 'AHet=2026-12-14' "${monday[@]}" \
    '[Hetfo_B]' 'H3=Rajz'
at '2026-12-21 09:45:00'
b_week() { [ "$(field 'Hétfő, 3. óra, B hét' 7)" = Rajz ] && tree | grep -q $'\tB hét\t'; }
wait_for 20 b_week || fail "B week: $(tree | head -20)"
described 'Hétfő, 3. óra, B hét' 'következik' ||
    fail "B week mark: $(field 'Hétfő, 3. óra, B hét' 6)"
quit
# The Saturday before it: the bag is packed for the B week; no marks at the weekend.
at '2026-12-19 10:00:00'
wait_for 20 b_week || fail "Saturday before a B week: $(tree | head -20)"
[ -z "$(cells | awk -F'\t' '$6 ~ /óra, /')" ] || fail "a mark at the weekend"
quit

# 4. Rows for lessons 0 and 9: a file with their texts shows them, switched off they go.
ini "${monday[@]}" 'H0=Úszás' '[Pentek]' 'P9=Szakkör'
at '2026-12-16 12:00:00'
wait_for 20 cell_count 50 || fail "rows 0 and 9: $(cells | cut -f3 | tr '\n' ' ')"
[ "$(field 'Hétfő, 0. óra' 7)" = 'Úszás' ] || fail "lesson 0: $(field 'Hétfő, 0. óra' 7)"
[ "$(field 'Péntek, 9. óra' 7)" = 'Szakkör' ] || fail "lesson 9: $(field 'Péntek, 9. óra' 7)"
window_geometry "$win"
tall=$win_h
quit
ini "${monday[@]}" 'H0=Úszás' '[Pentek]' 'P9=Szakkör' '[Csengetes]' '0=' '9='
at '2026-12-16 12:00:00'
wait_for 20 cell_count 40 || fail "rows switched off: $(cells | cut -f3 | tr '\n' ' ')"
window_geometry "$win"
[ "$win_h" -eq $((tall - 48)) ] || fail "window height $win_h, with both rows $tall"
quit
grep -q 'H0=Úszás' <(iconv -f CP1250 -t UTF-8 "$work/kvaltor.ini") || fail "lesson 0's text lost"

# 5. A file that uses none of it comes back byte for byte.
{
    for day in Hetfo:H Kedd:K Szerda:SZ Csutortok:CS Pentek:P; do
        printf '[%s]\r\n' "${day%:*}"
        for lesson in 1 2 3 4 5 6 7 8; do printf '%s%s=\r\n' "${day#*:}" "$lesson"; done
    done
    printf '[SkinName]\r\nSkin=Fa\r\n'
} >"$work/kvaltor.ini"
sed -i 's/^H1=\r$/H1=Matematika\r/' "$work/kvaltor.ini"
cp "$work/kvaltor.ini" "$work/before.ini"
at '2026-12-14 09:10:00'
wait_for 20 cell_count 40 || fail "plain file: $(cells | wc -l) cells"
[ -z "$(cells | awk -F'\t' '$6 ~ /óra, /')" ] || fail "a mark without bell times"
quit
cmp "$work/before.ini" "$work/kvaltor.ini" || fail "the plain file changed"
echo "PASS"
