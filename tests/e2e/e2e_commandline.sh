#!/usr/bin/env bash
# "--version" and "--help" answer without a display and without touching a file, anywhere in the
# arguments; any other argument is left alone and the program starts as always (here, without a
# display, it says so and ends with status 1).
# Usage: e2e_commandline.sh <kvaltor> <version>
set -euo pipefail
exe="$1"
version="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/app" "$work/home" "$work/runtime"
cp "$exe" "$work/app/kvaltor"
printf '[Hetfo]\r\nH1=Matek\r\n' >"$work/app/kvaltor.ini"
# A read-only folder sends the file to the configuration folder: neither may change.
chmod a-w "$work/app"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
# run <arguments...>: the program with no display and folders of the test's own; sets status,
# out and err.
run() {
    status=0
    (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
        XDG_CONFIG_HOME="$work/home/config" XDG_STATE_HOME="$work/home/state" TMPDIR="$work/runtime" \
        "$work/app/kvaltor" "$@" >"$work/out" 2>"$work/err") || status=$?
    out="$(cat "$work/out")"
    err="$(cat "$work/err")"
}
snapshot() { find "$work/app" "$work/home" "$work/runtime" -printf '%p %s %T@\n' | sort; }
before="$(snapshot)"

for arguments in "--version" "-session 1234 --version" "--version --help"; do
    # shellcheck disable=SC2086
    run $arguments
    [ "$status" -eq 0 ] && [ "$out" = "Kvaltor $version" ] && [ -z "$err" ] ||
        fail "$arguments: status $status, out '$out', err '$err'"
done
for arguments in "--help" "--unknown --help --version"; do
    # shellcheck disable=SC2086
    run $arguments
    [ "$status" -eq 0 ] && [ -z "$err" ] || fail "$arguments: status $status, err '$err'"
    [ "$(head -n1 <<<"$out")" = "Használat: kvaltor [--help | --version]" ] || fail "$arguments: '$out'"
    grep -q -- "--version    a program változata" <<<"$out" || fail "$arguments: '$out'"
done
[ "$(snapshot)" = "$before" ] || fail "a file changed: $(diff <(echo "$before") <(snapshot))"

# Other arguments are ignored: the start goes on as without them.
run -session 1234 --unknown
[ "$status" -eq 1 ] && [ "$err" = "kvaltor: nem érhető el grafikus kijelző" ] ||
    fail "other arguments: status $status, err '$err'"
echo "--version and --help: answered without a display, nothing touched"
