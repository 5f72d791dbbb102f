#!/usr/bin/env bash
# The activation sound, heard through a sound server of the test's own: a PulseAudio null sink
# whose monitor is recorded while the real program starts, is asked to quit and kept ("Nem"),
# loses and regains the focus, and quits. About 1.08 s of sound must play exactly once.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
begin_test "$1"

pulse_pid=""
recorder_pid=""
silence_pid=""
other_pid=""
cleanup() {
    stop_display
    for pid in "$other_pid" "$recorder_pid" "$silence_pid" "$pulse_pid"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    done
}
trap cleanup EXIT

start_recording_sink

start_display
program_environment
launch_program
sleep 2

# answer <key>: the quit question comes up, takes the focus and the key, and goes away.
question_gone() { [ -z "$(window_named "Megerősítés")" ]; }
answer() {
    wait_for 10 window_named "Megerősítés" || fail "no quit question"
    for _ in 1 2 3; do
        xdotool windowactivate --sync "$(window_named "Megerősítés")" 2>/dev/null || true
        sleep 0.3
        xdotool key "$1"
        wait_for 5 question_gone && return 0
    done
    fail "the quit question did not take $1"
}

# Asked to quit and answered "Nem": the window is shown again, with no new sound.
press_alt_f4 "$win"
answer Escape
sleep 1.5

# Another program takes the focus, then the window gets it back.
xmessage -geometry +0+0 "másik program" &
other_pid=$!
wait_for 10 window_named "xmessage" || fail "the other window did not appear"
xdotool windowactivate --sync "$(window_named xmessage)" || true
sleep 1
xdotool windowactivate --sync "$win" || fail "the window did not take the focus back"
sleep 2
kill "$other_pid"
other_pid=""

press_alt_f4 "$win"
answer Return
wait_for 20 bash -c "! kill -0 $app_pid" || fail "program still running"
wait "$app_pid" || fail "program exited with an error: $(cat "$work/app.log")"
app_pid=""
sleep 0.5
kill "$recorder_pid"
wait "$recorder_pid" 2>/dev/null || true
recorder_pid=""

grep -q "no sound" "$work/app.log" && fail "the program found no sound server: $(cat "$work/app.log")"

sounds_in "$work/heard.raw" >"$work/sounds.txt"
recorded=$(awk -v b="$(stat -c %s "$work/heard.raw")" 'BEGIN { printf "%.1f", b / 44100 }')
echo "recorded ${recorded} s; sounds (start, length in s): $(tr '\n' ';' <"$work/sounds.txt")"
sounds=$(wc -l <"$work/sounds.txt")
[ "$sounds" -ge 1 ] || fail "no sound played at start"
[ "$sounds" -eq 1 ] || fail "the sound played $sounds times"
read -r _ length <"$work/sounds.txt"
awk -v l="$length" 'BEGIN { exit !(l >= 1.0 && l <= 1.2) }' || fail "the sound lasted $length s"

echo "1 passed, 0 failed"
rm -rf "$work"
