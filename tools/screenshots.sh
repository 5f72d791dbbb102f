#!/usr/bin/env bash
# Screenshots of the main window in each built-in skin at 100 % and 200 % scale, taken under a
# running window manager (openbox) with a tray (trayer), so that a frame the window manager draws
# around ours would show: the whole screen (kvaltor-<skin>-<scale>x-screen.png) and the window
# cropped from it (kvaltor-<skin>-<scale>x.png); then its shadow frame under a compositing manager
# (kvaltor-<skin>-shadow.png).
# Usage: tools/screenshots.sh <kvaltor executable> <output folder>
# With libfaketime installed the clock shows Friday 15 March 2024, so today's column is marked.
set -euo pipefail
exe="$(realpath "$1")"
out="$(mkdir -p "$2" && realpath "$2")"
work="$(mktemp -d)"
source "$(dirname "$0")/screenshot-session.sh"
export LANG=hu_HU.UTF-8 ASAN_OPTIONS=detect_leaks=0
start_screen 150 190 1600x700
fake=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1
clock=()
[ -e "$fake" ] && clock=(LD_PRELOAD="$fake" FAKETIME="@2024-03-15 09:05:07" ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0)

# start_copy <skin> full|short [variable=value...]: a copy of the program in a folder of its own,
# with a timetable in that skin, started with the variables given; sets app and win.
start_copy() {
    local skin=$1 cells=$2 dir="$work/$RANDOM$RANDOM"
    shift 2
    mkdir -p "$dir"
    cp "$exe" "$dir/kvaltor"
    if [ "$cells" = full ]; then
        printf '[Hetfo]\r\nH1=Matematika\r\nH2=Magyar nyelv\r\nH3=T\xf6rt\xe9nelem\r\nH4=Angol\r\nH5=Testnevel\xe9s\r\n' >"$dir/kvaltor.ini"
        printf '[Kedd]\r\nK1=Fizika\r\nK2=K\xe9mia\r\nK3=Matematika\r\nK4=Rajz\r\n' >>"$dir/kvaltor.ini"
        printf '[Szerda]\r\nSZ1=Biol\xf3gia\r\nSZ2=Irodalom\r\nSZ3=\xc9nek\r\nSZ4=Informatika\r\nSZ5=Angol\r\nSZ6=Oszt\xe1lyf\xf5n\xf6ki\r\n' >>"$dir/kvaltor.ini"
        printf '[Csutortok]\r\nCS1=F\xf6ldrajz\r\nCS2=Matematika\r\nCS3=Magyar nyelv\r\n' >>"$dir/kvaltor.ini"
        printf '[Pentek]\r\nP1=Angol\r\nP2=T\xf6rt\xe9nelem\r\nP3=Fizika\r\nP4=Testnevel\xe9s\r\n' >>"$dir/kvaltor.ini"
    else
        printf '[Hetfo]\r\nH1=Matematika\r\nH2=Magyar nyelv\r\n[Kedd]\r\nK1=Fizika\r\nK2=K\xe9mia\r\n' >"$dir/kvaltor.ini"
    fi
    printf '[SkinName]\r\nSkin=%s\r\n' "$(printf '%s' "$skin" | iconv -f UTF-8 -t CP1250)" >>"$dir/kvaltor.ini"
    start_copy_in "$dir" "$@" "${clock[@]}"
}
# window_area <pad>: the window's place on the screen with pad pixels around it, as -crop takes it.
window_area() {
    xwininfo -id "$win" | awk -v pad="$1" '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
        /Width:/ {w=$2} /Height:/ {h=$2} END {printf "%dx%d+%d+%d", w + 2 * pad, h + 2 * pad, x - pad, y - pad}'
}

xdotool mousemove 0 0 # no cell lit up by the pointer
for skin in Alu Fa KékÜveg; do
    name=${skin//é/e}; name=${name//Ü/U}
    for scale in 1 2; do
        start_copy "$skin" full QT_SCALE_FACTOR=$scale
        import -window root "$out/kvaltor-$name-${scale}x-screen.png"
        convert "$out/kvaltor-$name-${scale}x-screen.png" -crop "$(window_area 0)" +repage "$out/kvaltor-$name-${scale}x.png"
        end_copy
    done
done

# The shadow frame: each skin at 100 % under the same window manager and a compositing manager,
# cut out with some of the background around the window.
if command -v xcompmgr >/dev/null; then
    xcompmgr >/dev/null 2>&1 &
    cm=$!
    sleep 1
    for skin in Alu Fa KékÜveg; do
        name=${skin//é/e}; name=${name//Ü/U}
        start_copy "$skin" short
        import -window root -crop "$(window_area 30)" +repage "$out/kvaltor-$name-shadow.png"
        end_copy
    done
fi
ls "$out"
