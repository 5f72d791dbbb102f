#!/usr/bin/env bash
# What the user types outlives an end without the save: after kill -9, and after the X server
# itself is killed (a text typed a moment before counts too), the next start shows the texts
# again and says so once; the quit saves them and the recovery file goes. A quit keeps what
# another program wrote into the file meanwhile, and tells where both wrote.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
begin_test "$1"

printf '[Hetfo]\r\nH1=Matek\r\n' >"$work/kvaltor.ini"
export XDG_STATE_HOME="$work/state"
program_environment

recovery_files() { find "$XDG_STATE_HOME" -name '*.recovery' 2>/dev/null; }
has_recovery() { [ -n "$(recovery_files)" ]; }
# The main window and the program's boxes share the caption.
program_windows() { xdotool search --onlyvisible --name '^Kvaltor$' 2>/dev/null | wc -l; }
a_box_is_up() { [ "$(program_windows)" -ge 2 ]; }
no_box_is_up() { [ "$(program_windows)" -le 1 ]; }

start_program() {
    launch_program
    sleep 1
    local largest=0 id
    # The window, not a box over it.
    for id in $(xdotool search --onlyvisible --name '^Kvaltor$'); do
        window_geometry "$id"
        if [ "$win_w" -gt "$largest" ]; then largest=$win_w; win=$id; fi
    done
    measure_window
}
# type_into <day> <lesson> <text>
type_into() {
    xdotool mousemove $(cell_xy "$1" "$2") click 1
    sleep 0.2
    xdotool key ctrl+a
    xdotool type --delay 30 "$3"
    sleep 0.2
}
unlock() {
    xdotool windowactivate --sync "$win" 2>/dev/null || true
    xdotool key F10
    sleep 0.5
    xdotool key Return # "Írásvédelem kikapcsolása", chosen as the menu opens
    sleep 0.5
}
# quit_with_boxes <boxes after the question>: Alt+F4, Igen, then Enter on each box that follows.
quit_with_boxes() {
    press_alt_f4 "$win"
    wait_for 10 window_named "Megerősítés" || fail "no quit question"
    sleep 0.3
    xdotool key Return
    for _ in $(seq "$1"); do
        wait_for 10 a_box_is_up || fail "no box after the save"
        sleep 0.3
        xdotool key Return
    done
    await_end
}
# restart_and_check <how it ended>: the box, then a quit that saves both texts.
restart_and_check() {
    start_program
    wait_for 10 a_box_is_up || fail "$1: no box at the start"
    grep -q "visszaállítottam" "$work/app.log" && fail "$1: the box went to the log"
    xdotool key Return
    wait_for 10 no_box_is_up || fail "$1: the box stays"
    quit_with_boxes 0
    grep -q $'^K1=Rajz\r$' "$work/kvaltor.ini" || fail "$1: K1 lost: $(cat "$work/kvaltor.ini")"
    grep -q $'^CS5=Tesi\r$' "$work/kvaltor.ini" || fail "$1: CS5 lost"
    grep -q $'^H1=Matek\r$' "$work/kvaltor.ini" || fail "$1: H1 changed"
    has_recovery && fail "$1: the recovery file stays: $(recovery_files)"
    # The next start has nothing to tell.
    start_program
    sleep 1
    no_box_is_up || fail "$1: a box at the start after the save"
    kill -9 "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
    printf '[Hetfo]\r\nH1=Matek\r\n' >"$work/kvaltor.ini"
}

# kill -9 a few seconds after the last edit.
start_display
start_program
unlock
type_into 1 1 "Rajz"
type_into 3 5 "Tesi"
wait_for 10 has_recovery || fail "no recovery file after the quiet time"
kill -9 "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""
grep -q $'^H1=Matek\r$' "$work/kvaltor.ini" || fail "the file was written before the quit"
restart_and_check "kill -9"

# The X server killed a moment after the second text: it is there too.
start_program
unlock
type_into 1 1 "Rajz"
wait_for 10 has_recovery || fail "no recovery file after the quiet time"
type_into 3 5 "Tesi"
kill "$xvfb_pid"
wait_for 20 bash -c "! kill -0 $app_pid" || fail "program outlives its display"
app_pid=""
stop_display
start_display
restart_and_check "X server killed"

# Another program writes the file while ours runs: H1 untouched here keeps its text, K1 written
# in both places gets ours, and the quit says so once.
printf '[Hetfo]\r\nH1=Matek\r\n[Kedd]\r\nK1=Rajz\r\n' >"$work/kvaltor.ini"
start_program
unlock
type_into 1 1 "Tesi"
printf '[Hetfo]\r\nH1=Fizika\r\n[Kedd]\r\nK1=Kemia\r\n' >"$work/kvaltor.ini"
quit_with_boxes 1
grep -q $'^H1=Fizika\r$' "$work/kvaltor.ini" || fail "another writer's H1 lost: $(cat "$work/kvaltor.ini")"
grep -q $'^K1=Tesi\r$' "$work/kvaltor.ini" || fail "K1 is not ours: $(cat "$work/kvaltor.ini")"
echo "PASS"
