#!/usr/bin/env bash
# Start-up of kvaltor.exe under Wine against a floor built with the same static Qt for Windows
# (plain widgets laid out like the window), as a ratio taken in one run, and the size of the exe.
# Builds both in Release outside the repository and times them with the start-up launcher (first
# paint seen by the X server) under an X server of its own.
#
#   BENCH_BUILD_DIR  host build folder of the launcher, outside the repository (default
#                    /tmp/kvaltor-bench-wine)
#   KVALTOR_WINDOWS_BUILD  the Windows build, shared with scripts/windows.sh (default build-windows)
#   STARTUP_RUNS     start-up runs per program (default 10)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
host=${BENCH_BUILD_DIR:-/tmp/kvaltor-bench-wine}
windows=${KVALTOR_WINDOWS_BUILD:-$root/build-windows}
runs=${STARTUP_RUNS:-10}
case "$host/" in
"$root"/*) echo "wine_startup.sh: BENCH_BUILD_DIR must be outside the repository" >&2; exit 2 ;;
esac

work=$(mktemp -d /tmp/kvaltor-bench-wine-XXXXXX)
xvfb_pid=
cleanup() {
    WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

echo "== build ($host, $windows)"
cmake -S "$root" -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKVALTOR_TESTS=OFF \
    -DKVALTOR_BENCH=ON >"$work/configure.log"
cmake --build "$host" -j2 --target kvaltor_bench_startup >"$work/build.log" || { tail -n 40 "$work/build.log"; exit 1; }
source "$root/scripts/windows-env.sh"
windows_configure "$windows" -DCMAKE_BUILD_TYPE=Release -DKVALTOR_TESTS=OFF -DKVALTOR_BENCH=ON
cmake --build "$windows" -j2 --target kvaltor kvaltor_bench_floor >"$work/build-windows.log" ||
    { tail -n 40 "$work/build-windows.log"; exit 1; }
mkdir -p "$work/exe"
x86_64-w64-mingw32-strip -o "$work/exe/kvaltor.exe" "$windows/kvaltor.exe"
x86_64-w64-mingw32-strip -o "$work/exe/floor.exe" "$windows/bench/kvaltor_bench_floor.exe"

wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
export PATH="$PATH:$(dirname "$wine")"
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LANG=hu_HU.UTF-8
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
for n in $(seq 120 199); do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] || { display=:$n; break; }
done
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
"$root/tests/wine/boot-prefix.sh" "$wine" "$work/wineboot.log"
# Wine's server stays up between the runs, as it would on a desktop where Wine already runs: the
# boot's own server ends first.
wineserver -w
wineserver -p
# The launcher runs each program from a fresh folder: a script there links the exe beside itself,
# so that the timetable file of each run is a fresh one too.
for name in kvaltor floor; do
    printf '#!/bin/sh\nln -sf %s "$(dirname "$0")/%s.exe"\nexec %s "$(dirname "$0")/%s.exe"\n' \
        "$work/exe/$name.exe" "$name" "$wine" "$name" >"$work/$name"
    chmod +x "$work/$name"
done

echo "== machine: $(nproc) CPUs, load average $(cut -d' ' -f1-3 /proc/loadavg), X server $display, Wine $("$wine" --version)"
# Wine draws a small window of its own (160 x 20) at every start: only a drawing of at least a
# tenth of the 721 x 258 window counts.
"$host/bench/kvaltor_bench_startup" --runs "$runs" --min-area 18000 "floor=$work/floor" "kvaltor=$work/kvaltor" | tee "$work/startup.txt"
size=$(stat -c %s "$work/exe/kvaltor.exe")
floor_size=$(stat -c %s "$work/exe/floor.exe")
LC_ALL=C awk -v size="$size" -v floor_size="$floor_size" '
    /^RESULT startup floor / { for (i = 1; i <= NF; i++) if ($i ~ /^paint_ms=/) fp = substr($i, 10) + 0 }
    /^RESULT startup kvaltor / { for (i = 1; i <= NF; i++) if ($i ~ /^paint_ms=/) kp = substr($i, 10) + 0 }
    END {
        if (fp > 0 && kp > 0)
            printf "under Wine: start-up to first paint %.0f ms, floor %.0f ms, ratio %.2f\n", kp, fp, kp / fp
        printf "kvaltor.exe (stripped) %.1f MiB, floor %.1f MiB\n", size / 1048576, floor_size / 1048576
    }' "$work/startup.txt"
