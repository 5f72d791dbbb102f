#!/usr/bin/env bash
# Screenshots of the school day in each built-in skin at 100 % and 200 % scale, under openbox with
# a tray: a Monday with the common bell times, two weeks and rows for lessons 0 and 9, once during
# the second lesson (its "now" mark) and once in the break before the third (its "next" mark),
# side by side in kvaltor-<skin>-<scale>x-schoolday.png. Needs Debian's faketime.
# Usage: tools/schoolday-screenshots.sh <kvaltor executable> <output folder>
set -euo pipefail
exe="$(realpath "$1")"
out="$(mkdir -p "$2" && realpath "$2")"
fake=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1
[ -e "$fake" ] || { echo "faketime is not installed" >&2; exit 1; }
work="$(mktemp -d)"
source "$(dirname "$0")/screenshot-session.sh"
export LANG=hu_HU.UTF-8
start_screen 191 230 1600x900

# shot <skin> <scale> <moment> <file>: the window alone at that moment.
shot() {
    local dir="$work/$RANDOM$RANDOM"
    mkdir -p "$dir"
    cp "$exe" "$dir/kvaltor"
    {
        printf '[Hetfo]\r\nH0=\xdasz\xe1s\r\nH1=Matematika\r\nH2=Magyar nyelv\r\nH3=T\xf6rt\xe9nelem\r\nH4=Angol\r\nH5=Testnevel\xe9s\r\n'
        printf '[Kedd]\r\nK1=Fizika\r\nK2=K\xe9mia\r\nK3=Matematika\r\nK4=Rajz\r\n'
        printf '[Szerda]\r\nSZ1=Biol\xf3gia\r\nSZ2=Irodalom\r\nSZ3=\xc9nek\r\nSZ4=Informatika\r\n'
        printf '[Csutortok]\r\nCS1=F\xf6ldrajz\r\nCS2=Matematika\r\nCS3=Magyar nyelv\r\n'
        printf '[Pentek]\r\nP1=Angol\r\nP2=T\xf6rt\xe9nelem\r\nP3=Fizika\r\nP9=Szakk\xf6r\r\n'
        printf '[SkinName]\r\nSkin=%s\r\n' "$(printf '%s' "$1" | iconv -f UTF-8 -t CP1250)"
        printf '[Csengetes]\r\n1=8:00-8:45\r\n2=8:55-9:40\r\n3=9:50-10:35\r\n4=10:45-11:30\r\n'
        printf '5=11:50-12:35\r\n6=12:45-13:30\r\n7=13:40-14:25\r\n8=14:35-15:20\r\n'
        printf '[Hetirend]\r\nKethetes=1\r\nAHet=2026-12-14\r\n'
    } >"$dir/kvaltor.ini"
    start_copy_in "$dir" QT_SCALE_FACTOR="$2" LD_PRELOAD="$fake" FAKETIME="@$3" \
        ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0
    import -window "$win" "$4"
    end_copy
}

xdotool mousemove 0 0 # no cell lit up by the pointer
for skin in Alu Fa KékÜveg; do
    name=${skin//é/e}; name=${name//Ü/U}
    for scale in 1 2; do
        shot "$skin" "$scale" '2026-12-14 09:10:00' "$work/now.png"
        shot "$skin" "$scale" '2026-12-14 09:45:00' "$work/next.png"
        convert "$work/now.png" "$work/next.png" +append \
            "$out/kvaltor-$name-${scale}x-schoolday.png"
    done
done
ls "$out"/*schoolday*
