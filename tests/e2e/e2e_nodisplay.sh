#!/usr/bin/env bash
# Started where no display can be reached, the program says so in one line and ends with status 1,
# touching nothing.
set -euo pipefail
exe="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$exe" "$work/kvaltor"
printf '[Hetfo]\r\nH1=Matek\r\n' >"$work/kvaltor.ini"
cp "$work/kvaltor.ini" "$work/before.ini"

for platform in "" xcb wayland; do
    status=0
    (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work" \
        ${platform:+QT_QPA_PLATFORM=$platform} ./kvaltor >"$work/out.log" 2>"$work/err.log") || status=$?
    if [ "$status" -ne 1 ]; then
        echo "FAIL (platform '${platform}'): status $status, stderr:" >&2
        cat "$work/err.log" >&2
        exit 1
    fi
    if [ "$(cat "$work/err.log")" != "kvaltor: nem érhető el grafikus kijelző" ]; then
        echo "FAIL (platform '${platform}'): stderr was:" >&2
        cat "$work/err.log" >&2
        exit 1
    fi
    cmp -s "$work/kvaltor.ini" "$work/before.ini" || { echo "FAIL: the file changed" >&2; exit 1; }
done
echo "no display: one line, status 1"
