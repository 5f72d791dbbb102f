#!/usr/bin/env bash
# What a screen reader finds of the real program on the AT-SPI bus: the window named "Kvaltor",
# the day columns and headings named by their days, the 40 cells named "Hétfő, 1. óra" …
# "Péntek, 8. óra" with their texts as values, a cut-off text described by its plain text, and
# the write protection as the cells' read-only state, switched off and on again from the keyboard.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
begin_test "$1"

long='Matematika <b>és</b> fizika & kémia a nagy előadóteremben'
printf '[Hetfo]\r\nH1=Matek\r\n[Pentek]\r\nP8=%s\r\n' "$(printf '%s' "$long" | iconv -f UTF-8 -t CP1250)" \
    >"$work/kvaltor.ini"

start_display
start_accessibility_bus
program_environment
launch_program

cells() { accessible_tree kvaltor | awk -F'\t' '$2 == "text"'; }
has_cells() { [ "$(cells | wc -l)" -eq 40 ]; }
wait_for 20 has_cells || fail "no 40 cells on the bus: $(accessible_tree kvaltor 2>&1 | head -50)"
accessible_tree kvaltor >"$work/tree.txt"

expected_names=""
for day in Hétfő Kedd Szerda Csütörtök Péntek; do
    for lesson in 1 2 3 4 5 6 7 8; do expected_names+="$day, $lesson. óra"$'\n'; done
done
names=$(cells | cut -f3)
[ "$names"$'\n' = "$expected_names" ] || fail "cell names: $names"

field() { awk -F'\t' -v name="$1" -v column="$2" '$3 == name { print $column; exit }'; }
[ "$(cells | field 'Hétfő, 1. óra' 7)" = "Matek" ] || fail "value of Monday's first: $(cells | field 'Hétfő, 1. óra' 7)"
[ "$(cells | field 'Péntek, 8. óra' 6)" = "$long" ] ||
    fail "description of the cut-off cell: $(cells | field 'Péntek, 8. óra' 6)"
[ -z "$(cells | field 'Hétfő, 1. óra' 6)" ] || fail "a text that fits has a description"

awk -F'\t' '$1 == 1 && $2 == "frame" && $3 == "Kvaltor"' "$work/tree.txt" | grep -q . ||
    fail "no window named Kvaltor: $(head -3 "$work/tree.txt")"
for day in Hétfő Kedd Szerda Csütörtök Péntek; do
    awk -F'\t' -v day="$day" '$2 == "panel" && $3 == day' "$work/tree.txt" | grep -q . ||
        fail "no column named $day"
    awk -F'\t' -v day="$day" '$2 == "label" && $3 == day' "$work/tree.txt" | grep -q . ||
        fail "no heading named $day"
done

cells_are read-only || fail "protected cells: $(cell_states)"

# F10 opens the command menu at the focused cell with its first usable command chosen:
# "Írásvédelem kikapcsolása" while the cells are protected, "Írásvédelem bekapcsolása" after.
xdotool windowactivate --sync "$win" 2>/dev/null || true
sleep 0.3
xdotool key F10
sleep 0.5
import -window root "$work/menu.png"
xdotool key Return
wait_for 10 cells_are editable || fail "after Írásvédelem kikapcsolása: $(cell_states)"
xdotool key F10
sleep 0.5
xdotool key Return
wait_for 10 cells_are read-only || fail "after Írásvédelem bekapcsolása: $(cell_states)"

kill -TERM "$app_pid"
wait "$app_pid" || fail "program ended with an error: $(cat "$work/app.log")"
app_pid=""
echo "PASS"
