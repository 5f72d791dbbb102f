#!/usr/bin/env bash
# Idle benchmark: what the program costs while it sits there, shown and then hidden.
#
# usage: DISPLAY=:N bench/idle.sh KVALTOR_EXECUTABLE [SECONDS_PER_PHASE]
# IDLE_LABEL, when set, is added to the phase names of the RESULT lines (shown-LABEL, ...).
# IDLE_SHOWN_ONLY=1 measures the shown phase alone: for the clock floor, which has no menu to
# hide it with.
#
# CPU time: utime+stime of /proc/PID/stat (whole process, 10 ms ticks) and, finer, the sum of
# /proc/PID/task/*/schedstat (nanoseconds on a CPU, per thread). The clock ticks once a second,
# so the CPU time per second shown is the cost of one tick (cpu_ms_per_tick).
# Wake-ups: the voluntary and involuntary context switches of every thread
# (/proc/PID/task/*/status); a thread blocks and wakes once per voluntary switch. Threads that end
# during a phase take their counts with them (the table says how many did).
# The window is hidden the way a user hides it: right-click on a day column, "Elrejt" in the
# menu (Up three times from the bottom: Kilépés, Mutat, Elrejt). The phase is only measured if
# the window really is unmapped afterwards.
set -euo pipefail

exe=${1:?usage: idle.sh KVALTOR_EXECUTABLE [SECONDS_PER_PHASE]}
seconds=${2:-${IDLE_SECONDS:-30}}
settle=3
: "${DISPLAY:?idle.sh needs DISPLAY}"
for tool in xdotool xwininfo; do
    command -v "$tool" >/dev/null || { echo "idle.sh: $tool is missing" >&2; exit 1; }
done

folder=$(mktemp -d "${TMPDIR:-/tmp}/kvaltor-idle-XXXXXX")
pid=
sleeper=
cleanup() {
    if [[ -n $sleeper ]]; then kill "$sleeper" 2>/dev/null || true; fi
    # SIGKILL: the program saves its timetable on a normal end, and nothing here should be saved.
    if [[ -n $pid ]]; then
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$folder"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# A sleep the signal traps can interrupt (bash runs a trap only after a foreground command ends).
pause() {
    sleep "$1" &
    sleeper=$!
    wait "$sleeper"
    sleeper=
}

cp "$exe" "$folder/"
# IDLE_INI: a timetable file the program finds beside itself (the bell times' tick, say).
[[ -n ${IDLE_INI:-} ]] && cp "$IDLE_INI" "$folder/$(basename "$exe").ini"
(cd "$folder" && exec "./$(basename "$exe")" >"$folder/output.log" 2>&1) &
pid=$!

# The main window, named after the program (the tray icon and the shadow frame are windows of the
# program too).
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" --name '^Kvaltor$' 2>/dev/null |
    head -n 1) || true
if [[ -z $window ]]; then
    echo "idle.sh: the program showed no window; its output:" >&2
    cat "$folder/output.log" >&2
    exit 1
fi

# One line per thread: tid voluntary involuntary ns-on-cpu name.
snapshot() {
    local task
    for task in /proc/"$pid"/task/*; do
        [[ -r $task/status ]] || continue
        awk -v tid="${task##*/}" -v ns="$(cut -d' ' -f1 "$task/schedstat" 2>/dev/null || echo 0)" '
            /^Name:/ { name = $2 }
            /^voluntary_ctxt_switches/ { v = $2 }
            /^nonvoluntary_ctxt_switches/ { n = $2 }
            END { print tid, v, n, ns, name }' "$task/status" 2>/dev/null || true
    done
}
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }

# Measures one phase in this shell (a command substitution would hold off the signal traps)
# and reports it as `phase`.
measure_and_report() {
    local phase=$1 t0 t1 cpu cpustat vol invol threads ended pct wake
    snapshot >"$folder/before"; t0=$(ticks)
    pause "$seconds"
    snapshot >"$folder/after"; t1=$(ticks)
    # Per phase: cpu-ms(schedstat) cpu-ms(stat) voluntary/s involuntary/s threads ended-threads;
    # the threads that woke go to $folder/threads.
    awk -v secs="$seconds" -v dticks=$((t1 - t0)) -v hz="$(getconf CLK_TCK)" \
        -v woken="$folder/threads" '
        NR == FNR { v0[$1] = $2; n0[$1] = $3; c0[$1] = $4; next }
        {
            dv += $2 - v0[$1]; dn += $3 - n0[$1]; dc += $4 - c0[$1]; seen[$1] = 1; threads++
            if ($2 - v0[$1] > 0) woke = woke sprintf(" %s %.2f/s", $5, ($2 - v0[$1]) / secs)
        }
        END {
            for (t in v0) if (!(t in seen)) ended++
            print (woke == "" ? " none" : woke) > woken
            printf "%.2f %.0f %.2f %.2f %d %d\n", dc / 1e6, dticks * 1000 / hz, dv / secs, dn / secs, threads, ended
        }' "$folder/before" "$folder/after" >"$folder/figures"
    read -r cpu cpustat vol invol threads ended <"$folder/figures"
    pct=$(awk -v c="$cpu" -v s="$seconds" 'BEGIN { printf "%.3f", c / (s * 1000) * 100 }')
    wake=$(awk -v a="$vol" -v b="$invol" 'BEGIN { printf "%.2f", a + b }')
    printf '  %-7s %9s %9s %10s %9s %9s %9s %8s\n' "$phase" "$cpu" "$cpustat" "$pct" "$wake" \
        "$vol" "$invol" "$threads/$ended"
    echo "          voluntary wake-ups by thread:$(cat "$folder/threads")"
    echo "RESULT idle $phase${IDLE_LABEL:+-$IDLE_LABEL} cpu_pct=$pct wakeups_per_s=$wake voluntary_per_s=$vol" \
        "cpu_ms_per_tick=$(awk -v c="$cpu" -v s="$seconds" 'BEGIN { printf "%.3f", c / s }')" >>"$folder/results"
}

echo "idle: ${seconds} s shown, then ${seconds} s hidden, after ${settle} s to settle each;" \
    "load average $(cut -d' ' -f1,2 /proc/loadavg)"
printf '  %-7s %9s %9s %10s %9s %9s %9s %8s\n' phase "cpu ms" "(stat)" "% of core" wake/s \
    vol/s invol/s "thr/end"

# The pointer rests away from the window, as it would most of the day.
xdotool mousemove 0 0
pause "$settle"
measure_and_report shown

if [[ ${IDLE_SHOWN_ONLY:-0} == 1 ]]; then
    cat "$folder/results"
    exit 0
fi

# Hide through the program's own menu.
eval "$(xdotool getwindowgeometry --shell "$window")"
border=$(((WIDTH - 713) / 2))
title=$((HEIGHT - 226 - 2 * border))
# Monday's column, left of its cells: client (3, 120); the column does not take the right
# click, so the form's menu opens.
xdotool mousemove $((X + border + 3)) $((Y + border + title + 120)) click 3
sleep 0.7
xdotool key Up Up Up Return
hidden=no
for _ in $(seq 30); do
    if xwininfo -id "$window" | grep -q IsUnMapped; then hidden=yes; break; fi
    sleep 0.1
done
xdotool mousemove 0 0
if [[ $hidden == yes ]]; then
    pause "$settle"
    measure_and_report hidden
else
    xdotool key Escape
    echo "  hidden  not measured: the menu could not be driven to hide the window"
fi
ps -o rss= -p "$pid" | awk '{ printf "  resident memory at the end: %.1f MiB\n", $1 / 1024 }'
cat "$folder/results"
