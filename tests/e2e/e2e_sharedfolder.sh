#!/usr/bin/env bash
# The timetable file in a shared, world-writable sticky folder, with the real program: another
# user's link named kvaltor.ini (pointing at the user's shell start file) is neither read nor
# written through, and the start says so; a pipe by that name is told at the start without the
# program ever waiting on it; SIGTERM while such a start box is up ends the program cleanly.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
begin_test "$1" --no-copy
cleanup() {
    [ -n "${app_pid:-}" ] && kill -KILL "$app_pid" 2>/dev/null || true
    stop_display
    rm -rf "$work"
}
trap cleanup EXIT

start_display
program_environment
window_count() { { xdotool search --onlyvisible --name '^Kvaltor$' 2>/dev/null || true; } | wc -l; }

# start_in <folder>: the copy of the program there, its log in <folder>.log; sets app_pid.
start_in() {
    (cd "$1" && exec ./kvaltor >"$1.log" 2>&1) &
    app_pid=$!
}
# end_with_term: SIGTERM to the running copy, which must end by itself with status 0.
end_with_term() {
    kill -TERM "$app_pid"
    local status=0
    wait_for 30 bash -c "! kill -0 $app_pid" || fail "the program does not end on SIGTERM"
    wait "$app_pid" || status=$?
    app_pid=""
    [ "$status" -eq 0 ] || fail "SIGTERM ended the program with status $status"
}

# The user's own start file, and the shared folder with the program in it.
mkdir -m 0700 "$work/home"
printf 'echo hello\n' >"$work/home/.bashrc"
bashrc_before=$(md5sum <"$work/home/.bashrc")
chmod 0755 "$work"
mkdir -m 1777 "$work/shared"
cp "$exe" "$work/shared/kvaltor"
chmod 0755 "$work/shared/kvaltor"

if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
    # Another user plants the link. SIGTERM while the start box says so ends the program
    # through the close sequence, whose save must refuse the link.
    setpriv --reuid=nobody --regid=nogroup --clear-groups ln -s "$work/home/.bashrc" "$work/shared/kvaltor.ini"
    [ "$(stat -c %U "$work/shared/kvaltor.ini")" = nobody ] || fail "the link is not the other user's"
    start_in "$work/shared"
    wait_for 30 bash -c "[ \$(xdotool search --onlyvisible --name '^Kvaltor\$' | wc -l) -ge 1 ]" ||
        fail "no start box for the planted link: $(cat "$work/shared.log")"
    end_with_term
    grep -q "Nem sikerült írni: $work/shared/kvaltor.ini: egy másik felhasználó hivatkozása; nem írom felül" "$work/shared.log" ||
        fail "the refused save names no path: $(cat "$work/shared.log")"
    [ "$(md5sum <"$work/home/.bashrc")" = "$bashrc_before" ] || fail "the save wrote through the planted link"
    [ -L "$work/shared/kvaltor.ini" ] || fail "the planted link was replaced"
    rm -f "$work/shared/kvaltor.ini"
    echo "another user's link: neither read nor written through"
else
    echo "not root: the planted link of another user is left out"
fi

# The user's own link in the shared folder keeps working: the save goes through it.
ln -s "$work/home/.bashrc" "$work/shared/kvaltor.ini"
start_in "$work/shared"
wait_for 30 bash -c "[ \$(xdotool search --onlyvisible --name '^Kvaltor\$' | wc -l) -ge 1 ]" ||
    fail "no window with the own link: $(cat "$work/shared.log")"
sleep 1
[ "$(window_count)" -eq 1 ] || fail "a box at the start with the own link"
end_with_term
# The file's own line ends (a shell file's) are kept.
grep -q '^\[SkinName\]$' "$work/home/.bashrc" || fail "the save did not go through the own link"
rm -f "$work/shared/kvaltor.ini"
echo "own link: followed"

# A pipe by the file's name: told at the start at once, never waited on.
mkdir "$work/piped"
cp "$exe" "$work/piped/kvaltor"
mkfifo "$work/piped/kvaltor.ini"
start_in "$work/piped"
wait_for 30 bash -c "[ \$(xdotool search --onlyvisible --name '^Kvaltor\$' | wc -l) -ge 1 ]" ||
    fail "no start box for the pipe: $(cat "$work/piped.log")"
end_with_term
[ -p "$work/piped/kvaltor.ini" ] || fail "the pipe was replaced"
echo "pipe: told at the start, SIGTERM during the box ends cleanly"
echo "shared folder: all passed"
