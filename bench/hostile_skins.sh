#!/usr/bin/env bash
# Hostile skins: how long the program takes to show its first window when its timetable file
# names a skin that a user downloaded and that is broken on purpose, and how much memory it takes.
#
# usage: DISPLAY=:N bench/hostile_skins.sh KVALTOR_EXECUTABLE [LIMIT_SECONDS] [LIMIT_MIB] [CASE...]
#
# Each case gets a fresh skin directory ($XDG_DATA_HOME/kvaltor/skins) and a fresh copy of the
# executable with a kvaltor.ini beside it that selects the skin "Hostile". A run ends when the
# program shows a window (its main window or the error box), exits, passes LIMIT_SECONDS
# (default 60) or grows past LIMIT_MIB resident (default 4096); it is then ended with SIGKILL so
# that nothing is saved. Printed per case: how it ended, the seconds until then, the CPU seconds
# used and the peak resident memory (VmHWM). The case "builtin" (no hostile skin) is the baseline.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

exe=${1:?usage: hostile_skins.sh KVALTOR_EXECUTABLE [LIMIT_SECONDS] [LIMIT_MIB] [CASE...]}
limit_seconds=${2:-60}
limit_mib=${3:-4096}
shift $(($# < 3 ? $# : 3))
cases=("$@")
[[ ${#cases[@]} -gt 0 ]] || cases=(builtin random devzero manyimages chains chains10 sparse jpegscans)
: "${DISPLAY:?hostile_skins.sh needs DISPLAY}"
require_tools hostile_skins.sh xdotool python3 truncate convert
exe=$(readlink -f "$exe")

make_work_folder hostile

# Writes the skin of one case into the skin directory $1.
make_skin() {
    local skins=$1 kind=$2 folder=$1/Hostile
    case $kind in
    builtin) ;;
    random)
        mkdir -p "$folder"
        for name in Options.dat Master.bmp Frame.png Wood.jpg Back.bmp; do
            head -c 262144 /dev/urandom >"$folder/$name"
        done
        ;;
    devzero)
        mkdir -p "$folder"
        printf '[FORM]\r\nPATTERN=Zero.png\r\n' >"$folder/Options.dat"
        ln -s /dev/zero "$folder/Zero.png"
        ;;
    manyimages)
        # 32 PNG images of 4096×4096 pixels: each one within what a skin image may be, and
        # tiny on disk, but 2 GiB once all of them are decoded.
        mkdir -p "$folder"
        python3 - "$folder" <<'EOF'
import struct, sys, zlib
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
side = 4096
raw = (b"\0" + b"\x80\x40\x20" * side) * side
png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 2, 0, 0, 0))
       + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
names = []
for i in range(32):
    names.append("Big%02d.png" % i)
    with open("%s/%s" % (sys.argv[1], names[-1]), "wb") as f:
        f.write(png)
with open(sys.argv[1] + "/Options.dat", "wb") as f:
    f.write(b"[FORM]\r\nPATTERN=Big00.png\r\n")
EOF
        ;;
    chains | chains10)
        # A chain of 30 sections holding 100 000 keys, and 970 sections inheriting from it (ten
        # times both for chains10).
        mkdir -p "$folder"
        python3 - "$folder" "$([[ $kind == chains ]] && echo 1 || echo 10)" <<'EOF'
import sys
scale = int(sys.argv[2])
keys, leaves, depth = 100000 * scale, 1000 * scale - 30, 30
lines = []
per = keys // depth
for c in range(depth):
    lines.append("[C%d]" % c)
    if c + 1 < depth:
        lines.append("PARENTCLASS=C%d" % (c + 1))
    lines += ["K%d=%d" % (c * per + k, k) for k in range(per)]
for leaf in range(leaves):
    lines += ["[L%d]" % leaf, "PARENTCLASS=C0", "COLOR=%d" % leaf]
with open(sys.argv[1] + "/Options.dat", "w") as f:
    f.write("\r\n".join(lines) + "\r\n")
EOF
        ;;
    sparse)
        truncate -s 40G "$skins/Hostile.asz"
        ;;
    jpegscans)
        # A progressive JPEG of 4000×4000 pixels, within the pixel budget, whose last scan
        # repeats 20 000 times: under 1 MB on disk, minutes of decoding.
        mkdir -p "$folder"
        convert -size 4000x4000 'xc:#a98452' -interlace JPEG -quality 85 "$folder/Bg.jpg"
        python3 - "$folder/Bg.jpg" <<'EOF'
import sys
data = open(sys.argv[1], "rb").read()
last, end = data.rfind(b"\xff\xda"), data.rfind(b"\xff\xd9")
open(sys.argv[1], "wb").write(data[:end] + data[last:end] * 20000 + data[end:])
EOF
        printf '[FORM]\r\nPATTERN=Bg.jpg\r\n' >"$folder/Options.dat"
        ;;
    *)
        echo "hostile_skins.sh: unknown case $kind" >&2
        exit 2
        ;;
    esac
}

ticks=$(getconf CLK_TCK)
printf '%-11s %-22s %9s %9s %10s\n' case ended seconds cpu-s peak-MiB
for kind in "${cases[@]}"; do
    dir=$work/$kind
    mkdir -p "$dir/app" "$dir/data/kvaltor/skins"
    make_skin "$dir/data/kvaltor/skins" "$kind"
    cp "$exe" "$dir/app/"
    printf '[SkinName]\r\nSkin=%s\r\n' "$([[ $kind == builtin ]] && echo Fa || echo Hostile)" \
        >"$dir/app/kvaltor.ini"

    start=$(date +%s.%N)
    (cd "$dir/app" && XDG_DATA_HOME="$dir/data" QT_QPA_PLATFORM=xcb \
        exec "./$(basename "$exe")" >"$dir/output.log" 2>&1) &
    pid=$!
    ended= peak=0 cpu=0
    while [[ -z $ended ]]; do
        if [[ -r /proc/$pid/status ]] && status=$(<"/proc/$pid/status") 2>/dev/null; then
            hwm=$(awk '/^VmHWM:/ {print int($2 / 1024)}' <<<"$status")
            rss=$(awk '/^VmRSS:/ {print int($2 / 1024)}' <<<"$status")
            [[ -n $hwm ]] && peak=$hwm
            stat=$(cat "/proc/$pid/stat" 2>/dev/null) || stat=
            if [[ -n $stat ]]; then
                read -ra fields <<<"${stat##*) }"
                cpu=$(((fields[11] + fields[12])))
            fi
        fi
        now=$(date +%s.%N)
        elapsed=$(echo "$now - $start" | bc)
        if ! kill -0 "$pid" 2>/dev/null || [[ $(awk '/^State:/ {print $2}' "/proc/$pid/status" 2>/dev/null) == Z ]]; then
            wait "$pid" && code=0 || code=$?
            ended="exit $code"
        elif xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; then
            ended=window
        elif [[ ${rss:-0} -gt $limit_mib ]]; then
            ended="stopped >${limit_mib}MiB"
        elif (($(echo "$elapsed > $limit_seconds" | bc))); then
            ended="stopped >${limit_seconds}s"
        else
            sleep 0.02
        fi
    done
    stop_program "$ended"
    printf '%-11s %-22s %9.2f %9.2f %10s\n' "$kind" "$ended" "$elapsed" \
        "$(echo "scale=2; $cpu / $ticks" | bc)" "$peak"
    rm -rf "$dir"
done
