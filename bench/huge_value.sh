#!/usr/bin/env bash
# One huge value in the timetable file: how long the program takes to show its window when one
# cell holds a text of several MiB (a damaged file, or one written by another program), and how
# much memory it holds then and at most.
#
# usage: DISPLAY=:N bench/huge_value.sh KVALTOR_EXECUTABLE [MIB...]     (default sizes: 1 10 50)
#
# Each size gets a fresh copy of the executable with a kvaltor.ini beside it whose Tuesday cell K4
# holds that many MiB of text (words with accents, in Windows-1250). A run ends at the main window
# or after 120 s; the program is then ended with SIGKILL so that nothing is saved. Printed per
# size: how it ended, the seconds and CPU seconds until then, the resident memory then (VmRSS)
# and the peak (VmHWM). Target: the window within 1 s and under 150 MiB for 50 MiB.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

exe=${1:?usage: huge_value.sh KVALTOR_EXECUTABLE [MIB...]}
shift
sizes=("$@")
[[ ${#sizes[@]} -gt 0 ]] || sizes=(1 10 50)
: "${DISPLAY:?huge_value.sh needs DISPLAY}"
require_tools huge_value.sh xdotool python3 bc
exe=$(readlink -f "$exe")

make_work_folder huge

ticks=$(getconf CLK_TCK)
printf '%-6s %-10s %9s %9s %8s %9s\n' MiB ended seconds cpu-s rss-MiB peak-MiB
for mib in "${sizes[@]}"; do
    dir=$work/$mib
    mkdir -p "$dir"
    cp "$exe" "$dir/"
    python3 - "$dir/kvaltor.ini" "$mib" <<'PY'
import sys
size = int(sys.argv[2]) * 1024 * 1024
words = "\xc9nek-zene, Matematika, T\xf6rt\xe9nelem, F\xf6ldrajz, ".encode("cp1250")
value = (words * (size // len(words) + 1))[:size].strip()
with open(sys.argv[1], "wb") as f:
    f.write(b"[Hetfo]\r\nH1=Matek\r\n[Kedd]\r\nK4=" + value + b"\r\n[SkinName]\r\nSkin=Alu\r\n")
PY
    start=$(date +%s.%N)
    (cd "$dir" && QT_QPA_PLATFORM=xcb exec "./$(basename "$exe")" >"$dir/output.log" 2>&1) &
    pid=$!
    ended= rss=0 peak=0 cpu=0
    while [[ -z $ended ]]; do
        if status=$(cat "/proc/$pid/status" 2>/dev/null); then
            rss=$(awk '/^VmRSS:/ {print int($2 / 1024)}' <<<"$status")
            peak=$(awk '/^VmHWM:/ {print int($2 / 1024)}' <<<"$status")
            if stat=$(cat "/proc/$pid/stat" 2>/dev/null); then
                read -ra fields <<<"${stat##*) }"
                cpu=$((fields[11] + fields[12]))
            fi
        fi
        elapsed=$(echo "$(date +%s.%N) - $start" | bc)
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid" && code=0 || code=$?
            ended="exit $code"
        elif xdotool search --onlyvisible --pid "$pid" --name '^Kvaltor$' >/dev/null 2>&1; then
            ended=window
        elif (($(echo "$elapsed > 120" | bc))); then
            ended="stopped"
        else
            sleep 0.02
        fi
    done
    stop_program "$ended"
    printf '%-6s %-10s %9.2f %9.2f %8s %9s\n' "$mib" "$ended" "$elapsed" \
        "$(echo "scale=2; $cpu / $ticks" | bc)" "$rss" "$peak"
    rm -rf "$dir"
done
