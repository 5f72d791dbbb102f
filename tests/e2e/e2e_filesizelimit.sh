#!/usr/bin/env bash
# The real program under a file size limit smaller than its timetable file (as a quota sets it):
# confirming the quit tries to save, the write fails instead of ending the program, the error box
# and the question whether to quit without saving come up, and the file stays as it was.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
begin_test "$1"
# Over the 1 KiB limit below, and missing keys, so the save has something to write.
{
    printf '; %s\r\n' "$(head -c 3000 /dev/zero | tr '\0' 'x')"
    printf '[Hetfo]\r\nH1=Matek\r\n'
} >"$work/kvaltor.ini"
cp "$work/kvaltor.ini" "$work/original.ini"

start_display
program_environment
(cd "$work" && ulimit -f 1 && exec ./kvaltor >"$work/app.log" 2>&1) &
app_pid=$!
wait_for 30 main_window_shown || fail "no window appeared"
win=$(main_window)
sleep 0.5

press_alt_f4 "$win"
wait_for 10 window_named "Megerősítés" || fail "no quit question"
sleep 0.3
xdotool key Return # "Igen": save and quit
# The error box carries the program's title, like the main window.
wait_for 10 bash -c "[ \$(xdotool search --onlyvisible --name '^Kvaltor\$' | wc -l) -ge 2 ]" ||
    fail "no error box; the program $(kill -0 "$app_pid" 2>/dev/null && echo runs || echo ended)"
kill -0 "$app_pid" || fail "the program ended at the failed save"
import -window root "$work/error.png"
sleep 0.3
xdotool key Return # OK
wait_for 10 bash -c "[ \$(xdotool search --onlyvisible --name '^Kvaltor\$' | wc -l) -lt 2 ]" ||
    fail "the error box stays"
wait_for 10 window_named "Megerősítés" || fail "no question whether to quit without saving"
sleep 0.3
xdotool key i # "Igen": quit without saving
wait_for 20 bash -c "! kill -0 $app_pid" || fail "program still running"
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "the program ended with status $status: $(cat "$work/app.log")"
cmp "$work/original.ini" "$work/kvaltor.ini" || fail "the file changed"
[ "$(ls "$work" | grep -c '^kvaltor\.ini')" -eq 1 ] || fail "a temporary file stayed: $(ls "$work")"

echo "1 passed, 0 failed"
rm -rf "$work"
