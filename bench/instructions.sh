#!/usr/bin/env bash
# Instruction counts, which a busy machine does not change the way it changes times: from the
# start of the process to its first frame, and for one second of idling shown (the clock's tick).
# Runs each program under callgrind (valgrind); slow, but the counts are steady.
#
# usage: DISPLAY=:N bench/instructions.sh NAME=EXECUTABLE...
#   INSTRUCTION_RUNS   start-up runs per program (default 3; the median is reported)
#   TICK_SECONDS       length of the idle count (default 10)
#   SETTLE_SECONDS     wait after the window shows, before the idle count (default 15: under
#                      valgrind on a busy machine the start-up goes on for a while)
# A program named "floor" has no clock: only its start-up is counted.
#
# To the first frame: callgrind dumps its counts before the first call of
# QBackingStore::endPaint, when the first frame has been painted and is about to go to the
# screen; the first dump is the count. Idle: the counts are zeroed after the window has shown and
# settled, then dumped TICK_SECONDS later; the program's clock ticks once a second, so the figure
# per second is the figure per tick.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

runs=${INSTRUCTION_RUNS:-3}
tick_seconds=${TICK_SECONDS:-10}
settle_seconds=${SETTLE_SECONDS:-15}
: "${DISPLAY:?instructions.sh needs DISPLAY}"
require_tools instructions.sh valgrind callgrind_control xdotool
[[ $# -gt 0 ]] || { echo "usage: instructions.sh NAME=EXECUTABLE..." >&2; exit 2; }

make_work_folder instructions

# The total of the events line of a callgrind output file.
total() { awk '/^(summary|totals):/ { print $2; exit }' "$1"; }

# start NAME EXE [callgrind options]: a fresh copy in a folder of its own, under callgrind.
start() {
    local name=$1 exe=$2 ini=$3
    shift 3
    folder=$work/$name-$RANDOM
    mkdir -p "$folder"
    cp "$exe" "$folder/"
    [[ -n $ini ]] && cp "$ini" "$folder/$(basename "$exe").ini"
    (cd "$folder" && exec valgrind --tool=callgrind --callgrind-out-file="$folder/out.%p" \
        "$@" "./$(basename "$exe")" >"$folder/output.log" 2>&1) &
    pid=$!
}
stop() {
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

echo "instructions: to the first frame (median of $runs) and per second shown idle ($tick_seconds s);" \
    "load average $(cut -d' ' -f1,2 /proc/loadavg)"
printf '  %-12s %16s %16s\n' program "to first frame" "per idle second"
for pair in "$@"; do
    name=${pair%%=*}
    exe=${pair#*=}
    # NAME=EXECUTABLE,TIMETABLE: the program with that timetable file beside it.
    ini=
    [[ $exe == *,* ]] && { ini=${exe#*,}; exe=${exe%%,*}; }
    counts=()
    for _ in $(seq "$runs"); do
        start "$name" "$exe" "$ini" --dump-before='QBackingStore::endPaint*'
        for _ in $(seq 1800); do
            [[ -s $folder/out.$pid.1 ]] && break
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        dump=$folder/out.$pid.1
        stop
        [[ -s $dump ]] && counts+=("$(total "$dump")")
    done
    first=$(printf '%s\n' "${counts[@]}" | median)

    per_second=
    if [[ $name == floor ]]; then
        printf '  %-12s %16s %16s\n' "$name" "${first:-?}" "-"
        echo "RESULT instructions $name first_frame=${first:-}" >>"$work/results"
        continue
    fi
    start "$name" "$exe" "$ini"
    window=$(timeout 300 xdotool search --sync --onlyvisible --pid "$pid" --name '^Kvaltor$' \
        2>/dev/null | head -n 1) || true
    if [[ -n $window ]]; then
        xdotool mousemove 0 0
        sleep "$settle_seconds"
        callgrind_control -z "$pid" >/dev/null
        sleep "$tick_seconds"
        callgrind_control -d "$pid" >/dev/null
        for _ in $(seq 100); do
            dump=$(ls "$folder"/out."$pid".* 2>/dev/null | head -n 1)
            [[ -n $dump && -s $dump ]] && break
            sleep 0.1
        done
        sleep 0.5
        per_second=$(awk -v t="$(total "$dump")" -v s="$tick_seconds" 'BEGIN { printf "%.0f", t / s }')
    fi
    stop
    printf '  %-12s %16s %16s\n' "$name" "${first:-?}" "${per_second:-?}"
    echo "RESULT instructions $name first_frame=${first:-} per_idle_second=${per_second:-}" >>"$work/results"
done
cat "$work/results"
