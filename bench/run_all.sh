#!/usr/bin/env bash
# Builds the program and the benchmarks (Release) and runs the three benchmarks under an X server
# of their own, then prints a compact table.
#
#   BENCH_BUILD_DIR  build folder, outside the repository (default /tmp/kvaltor-bench)
#   STARTUP_RUNS     start-up runs per program (default 15)
#   SWITCH_RUNS      switches to each skin (default 50)
#   IDLE_SECONDS     length of each idle phase (default 30)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(dirname "$here")
build=${BENCH_BUILD_DIR:-/tmp/kvaltor-bench}
startup_runs=${STARTUP_RUNS:-15}
switch_runs=${SWITCH_RUNS:-50}
idle_seconds=${IDLE_SECONDS:-30}

mkdir -p "$build"
build=$(cd "$build" && pwd)
case "$build/" in
"$repo"/*) echo "run_all.sh: BENCH_BUILD_DIR must be outside the repository" >&2; exit 2 ;;
esac
for tool in Xvfb xdotool xwininfo cmake ninja; do
    command -v "$tool" >/dev/null || { echo "run_all.sh: $tool is missing" >&2; exit 1; }
done

# Everything the benchmarks leave in temporary folders lives under $work, so that cleaning up
# touches nothing of anyone else's.
work=$(mktemp -d /tmp/kvaltor-bench-run-XXXXXX)
export TMPDIR=$work
xvfb_pid=
pulse_pid=
tray_pid=
step_pid=
cleanup() {
    local proc exe
    if [[ -n $tray_pid ]]; then
        kill "$tray_pid" 2>/dev/null || true
        wait "$tray_pid" 2>/dev/null || true
    fi
    if [[ -n $step_pid ]]; then
        kill -TERM "$step_pid" 2>/dev/null || true
        wait "$step_pid" 2>/dev/null || true
    fi
    # Programs started from copies under $work (an interrupted run may leave one).
    for proc in /proc/[0-9]*; do
        exe=$(readlink "$proc/exe" 2>/dev/null) || continue
        [[ $exe == "$work"/* ]] && { kill -KILL "${proc#/proc/}" 2>/dev/null || true; }
    done
    for pid in $xvfb_pid $pulse_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

echo "== build ($build)"
cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKVALTOR_TESTS=OFF \
    -DKVALTOR_BENCH=ON >"$work/configure.log" || { cat "$work/configure.log"; exit 1; }
cmake --build "$build" -j2 --target kvaltor kvaltor_bench_floor kvaltor_bench_clockfloor \
    kvaltor_bench_skinswitch kvaltor_bench_startup >"$work/build.log" || { tail -n 40 "$work/build.log"; exit 1; }

# An X server of our own on the first free display from :120; no window manager, so nothing
# but the measured program draws.
display=
for n in $(seq 120 199); do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do
        [[ -e /tmp/.X11-unix/X$n ]] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$xvfb_pid" 2>/dev/null && [[ -e /tmp/.X11-unix/X$n ]]; then
        display=:$n
        break
    fi
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
done
[[ -n $display ]] || { echo "run_all.sh: could not start Xvfb" >&2; exit 1; }
export DISPLAY=$display
export XDG_RUNTIME_DIR=$work # quiets Qt's warning; nothing is kept there
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

# A sound server of our own with a null sink, so that the program's start-up sound really plays
# while it is timed (it plays in real time and sounds nowhere). Without PulseAudio the program
# runs silent and the table says so.
sound="none (the program plays no sound)"
if command -v pulseaudio >/dev/null && command -v pactl >/dev/null; then
    mkdir -p "$work/pulse"
    export PULSE_RUNTIME_PATH=$work/pulse PULSE_SERVER=unix:$work/pulse/native
    HOME=$work pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
        -L "module-null-sink sink_name=bench" \
        -L "module-native-protocol-unix socket=$work/pulse/native auth-anonymous=1" \
        >"$work/pulse.log" 2>&1 &
    pulse_pid=$!
    for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
    if pactl info >/dev/null 2>&1; then sound="PulseAudio null sink"; else unset PULSE_SERVER; fi
fi

echo "== machine: $(nproc) CPUs, load average $(cut -d' ' -f1-3 /proc/loadavg), X server $display, sound $sound"

# Runs one benchmark in the background, so that a signal reaches the traps at once, and shows its
# output. $1 names the output file; a benchmark that fails leaves its figures out of the table.
step() {
    local name=$1
    shift
    echo
    echo "== $name"
    "$@" >"$work/$name.txt" 2>"$work/$name.err" &
    step_pid=$!
    wait "$step_pid" || echo "($name failed: $(tail -n 3 "$work/$name.err"))"
    step_pid=
    cat "$work/$name.txt"
}
step startup "$build/bench/kvaltor_bench_startup" --runs "$startup_runs" \
    "floor=$build/bench/kvaltor_bench_floor" "kvaltor=$build/kvaltor"
step skinswitch "$build/bench/kvaltor_bench_skinswitch" --runs "$switch_runs"
# Idle with the program as it usually sits: its icon in a tray, which is also what lets "Elrejt"
# hide the window (without a tray it is minimised instead). Start-up above runs without one, so
# that the tray's own drawing cannot pass for the program's first paint.
if command -v trayer >/dev/null; then
    trayer --SetDockType true --edge bottom --align right --widthtype request --height 24 \
        --transparent false >"$work/trayer.log" 2>&1 &
    tray_pid=$!
    sleep 1
else
    echo "(no trayer: the hidden phase cannot hide the window)"
fi
step idle "$here/idle.sh" "$build/kvaltor" "$idle_seconds"
# The clock's floor: a plain QLabel showing the time every second, measured the same way.
IDLE_LABEL=clockfloor IDLE_SHOWN_ONLY=1 step idle-clockfloor "$here/idle.sh" \
    "$build/bench/kvaltor_bench_clockfloor" "$idle_seconds"
# A timetable of 40 texts, without and with bell times (lessons 0 to 9 over the whole day) and a
# reminder: the lesson marks follow the same tick (on a weekday; at the weekend nothing is marked).
IDLE_LABEL=texts IDLE_SHOWN_ONLY=1 IDLE_INI="$here/data/texts.ini" step idle-texts \
    "$here/idle.sh" "$build/kvaltor" "$idle_seconds"
IDLE_LABEL=schoolday IDLE_SHOWN_ONLY=1 IDLE_INI="$here/data/schoolday.ini" step idle-schoolday \
    "$here/idle.sh" "$build/kvaltor" "$idle_seconds"
# Again with a compositing manager, which gives the window its shadow frame and fades.
if command -v xcompmgr >/dev/null; then
    xcompmgr >"$work/xcompmgr.log" 2>&1 &
    compositor_pid=$!
    sleep 1
    IDLE_LABEL=compositor step idle-compositor "$here/idle.sh" "$build/kvaltor" "$idle_seconds"
    kill "$compositor_pid" 2>/dev/null || true
    wait "$compositor_pid" 2>/dev/null || true
else
    echo "(xcompmgr is missing: idle with a compositing manager not measured)" >"$work/idle-compositor.txt"
fi
# Instruction counts: steady where times are not, on a busy machine. Without a tray, like the
# start-up benchmark.
if [[ -n $tray_pid ]]; then
    kill "$tray_pid" 2>/dev/null || true
    wait "$tray_pid" 2>/dev/null || true
    tray_pid=
fi
if command -v valgrind >/dev/null; then
    step instructions "$here/instructions.sh" "floor=$build/bench/kvaltor_bench_floor" \
        "kvaltor=$build/kvaltor" "clockfloor=$build/bench/kvaltor_bench_clockfloor"
    # The lesson marks change once a minute: a whole minute each, so that both runs hold one.
    TICK_SECONDS=60 INSTRUCTION_RUNS=1 step instructions-schoolday "$here/instructions.sh" \
        "texts=$build/kvaltor,$here/data/texts.ini" "schoolday=$build/kvaltor,$here/data/schoolday.ini"
else
    echo "(valgrind is missing: instruction counts not measured)" >"$work/instructions.txt"
    : >"$work/instructions-schoolday.txt"
fi
echo

cat "$work"/startup.txt "$work"/skinswitch.txt "$work"/idle.txt "$work"/idle-compositor.txt \
    "$work"/idle-clockfloor.txt "$work"/idle-texts.txt "$work"/idle-schoolday.txt \
    "$work"/instructions.txt "$work"/instructions-schoolday.txt | awk '
    function val(line, key,   i, f) {
        for (i = 1; i <= split(line, f, " "); i++)
            if (index(f[i], key "=") == 1) return substr(f[i], length(key) + 2) + 0
        return ""
    }
    function row(name, value, floor, ratio, target, ok) {
        printf "%-30s %12s %12s %7s  %-14s %s\n", name, value, floor, ratio, target, ok ? "ok" : "MISSED"
    }
    # Figures are numbers (val adds 0, so that comparisons are numeric); "" marks a missing one.
    /^RESULT startup floor / { fp = val($0, "paint_ms"); fr = val($0, "rss_mib") }
    /^RESULT startup kvaltor / { kp = val($0, "paint_ms"); kr = val($0, "rss_mib") }
    /^RESULT skinswitch worst/ { sw = val($0, "worst_median_ms"); pb = val($0, "packed_bytes") }
    /^RESULT skinswitch transition / { st = val($0, "worst_median_ms") }
    /^RESULT idle shown-compositor / { csv = val($0, "voluntary_per_s"); csc = val($0, "cpu_pct") }
    /^RESULT idle shown / { sc = val($0, "cpu_pct"); sk = val($0, "wakeups_per_s"); sv = val($0, "voluntary_per_s") }
    /^RESULT idle hidden / { hc = val($0, "cpu_pct"); hk = val($0, "wakeups_per_s") }
    /^RESULT idle shown / { kt = val($0, "cpu_ms_per_tick") }
    /^RESULT idle shown-clockfloor / { ct = val($0, "cpu_ms_per_tick") }
    /^RESULT instructions floor / { fi = val($0, "first_frame") }
    /^RESULT instructions kvaltor / { ki = val($0, "first_frame"); kti = val($0, "per_idle_second") }
    /^RESULT instructions clockfloor / { cti = val($0, "per_idle_second") }
    /^RESULT idle shown-texts / { tt = val($0, "cpu_ms_per_tick") }
    /^RESULT idle shown-schoolday / { bt = val($0, "cpu_ms_per_tick") }
    /^RESULT instructions texts / { tti = val($0, "per_idle_second") }
    /^RESULT instructions schoolday / { bti = val($0, "per_idle_second") }
    END {
        printf "%-30s %12s %12s %7s  %-14s %s\n", "figure (medians)", "kvaltor", "floor", "ratio", "target", ""
        if (fp != "" && kp != "") {
            row("start-up to first paint", sprintf("%.1f ms", kp), sprintf("%.1f ms", fp), sprintf("%.2f", kp / fp), "<= 1.15 x floor", kp / fp <= 1.15)
            row("resident memory after start", sprintf("%.1f MiB", kr), sprintf("%.1f MiB", fr), sprintf("%.2f", kr / fr), "<= 1.10 x floor", kr / fr <= 1.10)
        } else print "start-up: no figures"
        if (fi != "" && ki != "")
            row("instructions to first frame", sprintf("%.1f M", ki / 1e6), sprintf("%.1f M", fi / 1e6), sprintf("%.2f", ki / fi), "<= 1.15 x floor", ki / fi <= 1.15)
        if (kt != "" && ct != "")
            row("idle shown: CPU a tick", sprintf("%.3f ms", kt), sprintf("%.3f ms", ct), sprintf("%.2f", kt / ct), "<= 1.05 x clock", kt / ct <= 1.05)
        if (kti != "" && cti != "")
            row("idle shown: instructions a tick", sprintf("%.0f k", kti / 1e3), sprintf("%.0f k", cti / 1e3), sprintf("%.2f", kti / cti), "<= 1.05 x clock", kti / cti <= 1.05)
        if (bt != "" && tt != "")
            row("tick with bell times: CPU", sprintf("%.3f ms", bt), sprintf("%.3f ms", tt), sprintf("%.2f", bt / tt), "<= 1.05 x without", bt / tt <= 1.05)
        if (bti != "" && tti != "")
            row("tick with bell times: instr.", sprintf("%.0f k", bti / 1e3), sprintf("%.0f k", tti / 1e3), sprintf("%.2f", bti / tti), "<= 1.05 x without", bti / tti <= 1.05)
        if (sw != "") {
            row("skin switch, slowest skin", sprintf("%.2f ms", sw), "", "", "< 10 ms", sw < 10)
            row("packed skins, all three", sprintf("%.1f KiB", pb / 1024), "", "", "< 1 MiB", pb < 1048576)
        } else print "skin switch: no figures"
        if (st != "")
            row("skin switch with transition", sprintf("%.1f ms", st), "", "", "about 100 ms", st >= 90 && st < 150)
        if (sc != "") {
            row("idle shown: CPU", sprintf("%.3f %%", sc), "", "", "< 0.1 % core", sc < 0.1)
            row("idle shown: wake-ups", sprintf("%.2f /s", sk), "", "", "<= 2 /s", sk <= 2)
        }
        if (hc != "") {
            row("idle hidden: CPU", sprintf("%.3f %%", hc), "", "", "< 0.1 % core", hc < 0.1)
            row("idle hidden: wake-ups", sprintf("%.2f /s", hk), "", "", "<= 2 /s", hk <= 2)
        } else print "idle hidden: not measured"
        # Wake-ups of the program itself (voluntary switches); involuntary ones tell the load.
        if (csv != "" && sv != "") {
            row("idle shown, compositor: CPU", sprintf("%.3f %%", csc), "", "", "< 0.1 % core", csc < 0.1)
            row("idle shown, compositor: woken", sprintf("%.2f /s", csv), sprintf("%.2f /s", sv), "", "<= without", csv <= sv + 0.1)
        }
    }'
echo "(load average at the end $(cut -d' ' -f1-3 /proc/loadavg))"
