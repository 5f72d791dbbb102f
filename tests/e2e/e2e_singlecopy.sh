#!/usr/bin/env bash
# One running copy per timetable file and user, with the real program under openbox with a tray:
# twenty starts at the same instant on one file leave one copy and the file untouched, again
# after the running copy was killed (its lock and socket left behind); a copy in another folder
# runs beside it; as root, two users on one installed copy each get their own copy, and a user
# whose per-user folder in /tmp another user took first (a folder, a file, a symbolic link), or
# took and gave up again while the copy ran, still gets exactly one.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
begin_test "$1" --no-copy
users=(4201 4202 4203)
started=()
cleanup() {
    for pid in "${started[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
    stop_display
    for uid in "${users[@]}"; do rm -rf "/tmp/kvaltor-$uid"; done
    rm -rf "$work"
}
trap cleanup EXIT

start_display
program_environment
# The session's runtime folder, as a login gives it: private to the user.
mkdir -m 0700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"

window_count() { { xdotool search --onlyvisible --name '^Kvaltor$' 2>/dev/null || true; } | wc -l; }
window_of() { xdotool search --all --onlyvisible --pid "$1" --name '^Kvaltor$' 2>/dev/null | head -n1; }
running() { local n=0 pid; for pid in "$@"; do kill -0 "$pid" 2>/dev/null && n=$((n + 1)); done; echo "$n"; }

# race <folder>: twenty starts of the copy in the folder, let go at the same instant; sets
# survivor to the one still running once the others have ended, each with status 0.
race() {
    local fifo="$work/go" pids=() i pid
    rm -f "$fifo"
    mkfifo "$fifo"
    for i in $(seq 20); do
        # Each start waits at the pipe until the writer opens it.
        (exec <"$fifo" && cd "$1" && exec ./kvaltor >"$work/race-$i.log" 2>&1) &
        pids+=($!)
        started+=($!)
    done
    sleep 1
    exec 3>"$fifo"
    sleep 0.5
    exec 3>&-
    for _ in $(seq 1200); do [ "$(running "${pids[@]}")" -le 1 ] && break; sleep 0.1; done
    [ "$(running "${pids[@]}")" -eq 1 ] || fail "$(running "${pids[@]}") copies run after twenty starts"
    survivor=""
    for i in "${!pids[@]}"; do
        pid=${pids[$i]}
        if kill -0 "$pid" 2>/dev/null; then
            survivor=$pid
        else
            wait "$pid" || fail "a start that found a running copy failed: $(cat "$work/race-$((i + 1)).log")"
        fi
    done
    wait_for 120 bash -c "[ -n \"\$(xdotool search --all --onlyvisible --pid $survivor --name '^Kvaltor\$')\" ]" ||
        fail "the running copy shows no window"
    [ "$(window_count)" -eq 1 ] || fail "$(window_count) windows after twenty starts"
}

mkdir "$work/portable"
cp "$exe" "$work/portable/kvaltor"
printf '[Hetfo]\r\nH1=Matek\r\n[SkinName]\r\nSkin=Alu\r\n' >"$work/portable/kvaltor.ini"
touch -d '2000-01-01' "$work/portable/kvaltor.ini"
before=$(md5sum <"$work/portable/kvaltor.ini")
unchanged() {
    [ "$(md5sum <"$work/portable/kvaltor.ini")" = "$before" ] &&
        [ "$(stat -c %Y "$work/portable/kvaltor.ini")" = "$(date -d 2000-01-01 +%s)" ]
}

race "$work/portable"
unchanged || fail "the twenty starts changed the file"
! grep -h "single-copy\|does not answer" "$work"/race-*.log || fail "the guard complained"
echo "twenty starts: one copy ($survivor)"

# A copy in another folder has a file of its own, and runs beside it.
mkdir "$work/other"
cp "$exe" "$work/other/kvaltor"
(cd "$work/other" && exec ./kvaltor >"$work/other.log" 2>&1) &
other=$!
started+=($other)
wait_for 120 bash -c "[ -n \"\$(xdotool search --all --onlyvisible --pid $other --name '^Kvaltor\$')\" ]" ||
    fail "the copy in another folder shows no window: $(cat "$work/other.log")"
[ "$(window_count)" -eq 2 ] || fail "$(window_count) windows with copies in two folders"
kill -TERM "$other"
wait "$other" || fail "the copy in another folder failed at its end"
echo "a copy in another folder: runs beside it"

# A killed copy leaves its lock and its socket; twenty starts after it still make one copy.
kill -KILL "$survivor"
wait "$survivor" 2>/dev/null || true
ls "$work/runtime"/kvaltor-*.lock "$work/runtime"/kvaltor-*.socket >/dev/null ||
    fail "the killed copy left no lock and socket in the runtime folder: $(ls -la "$work/runtime")"
race "$work/portable"
unchanged || fail "the twenty starts after a killed copy changed the file"
echo "twenty starts after a killed copy: one copy ($survivor)"
kill -TERM "$survivor"
wait "$survivor" || fail "the copy failed at its end"
grep -q $'^H1=Matek\r$' "$work/portable/kvaltor.ini" || fail "the last copy did not save"

if [ "$(id -u)" -ne 0 ]; then
    echo "not root: the starts of other users are left out"
    exit 0
fi

# An installed copy, in a folder the users may not write: each keeps the file in the own
# configuration folder, and has no runtime folder (as after su or ssh without a login manager).
chmod 0755 "$work"
mkdir -m 0755 "$work/installed"
cp "$exe" "$work/installed/kvaltor"
printf '[Hetfo]\r\nH1=Rajz\r\n' >"$work/installed/kvaltor.ini"
chmod 0755 "$work/installed/kvaltor"
chmod 0644 "$work/installed/kvaltor.ini"
installed_before=$(md5sum <"$work/installed/kvaltor.ini")
for uid in "${users[@]}"; do
    mkdir -m 0700 "$work/home-$uid"
    chown "$uid:$uid" "$work/home-$uid"
done
# start_as <uid> <log>: starts the installed copy as that user; sets pid. Qt's own stand-in for
# the runtime folder goes by the user's name, which these users lack, so it is kept in their homes
# through TMPDIR; the guard goes by the user id and takes no notice of TMPDIR.
# Further arguments (NAME=value) are added to the environment.
start_as() {
    local uid=$1 log=$2
    shift 2
    (cd "$work/installed" && exec setpriv --reuid="$uid" --regid="$uid" --clear-groups \
        env -u XDG_RUNTIME_DIR -u XDG_CONFIG_HOME -u XDG_CACHE_HOME HOME="$work/home-$uid" \
        TMPDIR="$work/home-$uid" "$@" \
        ./kvaltor >"$work/$log.log" 2>&1) &
    pid=$!
    started+=($pid)
}
# first_start <uid> <log>: the user's first copy shows its window; sets pid.
first_start() {
    local windows
    windows=$(window_count)
    start_as "$@"
    wait_for 120 bash -c "[ \$(xdotool search --onlyvisible --name '^Kvaltor\$' | wc -l) -gt $windows ]" ||
        fail "user $1's start shows no window: $(cat "$work/$2.log")"
    [ -n "$(window_of "$pid")" ] || fail "the new window is not user $1's copy"
}
# second_start <uid> <log>: a second start of the user ends with status 0 and adds no window.
second_start() {
    local windows
    windows=$(window_count)
    start_as "$@"
    wait_for 60 bash -c "! kill -0 $pid" || fail "user $1's second start keeps running"
    wait "$pid" || fail "user $1's second start failed: $(cat "$work/$2.log")"
    [ "$(window_count)" -eq "$windows" ] || fail "user $1's second start added a window"
}
owner_and_mode() { stat -c '%u %a %F' "$1"; }

first_start 4201 a1
a=$pid
first_start 4202 b1
b=$pid
[ "$(window_count)" -eq 2 ] || fail "two users on one installed copy: $(window_count) windows"
second_start 4201 a2
second_start 4202 b2
kill -0 "$a" && kill -0 "$b" || fail "a second start ended a first copy"
for uid in 4201 4202; do
    [ "$(owner_and_mode "/tmp/kvaltor-$uid")" = "$uid 700 directory" ] ||
        fail "user $uid's folder: $(owner_and_mode "/tmp/kvaltor-$uid")"
    [ ! -e "$work/home-$uid/.config/kvaltor/kvaltor.ini" ] || fail "a start wrote user $uid's file"
done
grep -q "QLocalServer\|not using" "$work"/a*.log "$work"/b*.log && fail "messages: $(cat "$work"/a*.log "$work"/b*.log)"
# Each copy saves into its user's own file, the installed one stays as it was.
kill -TERM "$a" "$b"
wait "$a" || fail "user 4201's copy failed at its end"
wait "$b" || fail "user 4202's copy failed at its end"
for uid in 4201 4202; do
    grep -q $'^H1=Rajz\r$' "$work/home-$uid/.config/kvaltor/kvaltor.ini" || fail "user $uid's copy did not save its own file"
done
[ "$(md5sum <"$work/installed/kvaltor.ini")" = "$installed_before" ] || fail "the installed file changed"
echo "two users on one installed copy: a copy each"

# One user starting from different environments writes the same file each time, so every start
# must meet the same lock: a login's (with a runtime folder), one from su or ssh (none), and one
# with another temporary folder; the per-user folder in /tmp is not there before the first.
rm -rf /tmp/kvaltor-4201
mkdir -m 0700 "$work/run-4201" "$work/home-4201/tmp"
chown 4201:4201 "$work/run-4201" "$work/home-4201/tmp"
first_start 4201 env-login XDG_RUNTIME_DIR="$work/run-4201"
a=$pid
second_start 4201 env-su
second_start 4201 env-tmpdir TMPDIR="$work/home-4201/tmp"
second_start 4201 env-login-again XDG_RUNTIME_DIR="$work/run-4201"
kill -TERM "$a"
wait "$a" || fail "user 4201's copy failed at its end"
echo "starts with and without a runtime folder, another TMPDIR: one copy"

# Another user took the per-user name in /tmp first: it is refused and left as it was, and the
# user's cache folder holds the guard instead, so one copy still runs and a second start ends.
mkdir -m 0700 "$work/home-4203/elsewhere"
chown 4203:4203 "$work/home-4203/elsewhere"
for kind in folder file link; do
    rm -rf /tmp/kvaltor-4203
    case $kind in
        folder) mkdir -m 0777 /tmp/kvaltor-4203 ;;
        file) echo taken >/tmp/kvaltor-4203 ;;
        link) ln -s "$work/home-4203/elsewhere" /tmp/kvaltor-4203 ;;
    esac
    taken=$(owner_and_mode /tmp/kvaltor-4203)
    first_start 4203 "c-$kind-1"
    c=$pid
    grep -q "not using /tmp/kvaltor-4203" "$work/c-$kind-1.log" || fail "the taken $kind was not refused: $(cat "$work/c-$kind-1.log")"
    second_start 4203 "c-$kind-2"
    [ "$(owner_and_mode /tmp/kvaltor-4203)" = "$taken" ] || fail "the taken $kind was changed"
    [ "$(owner_and_mode "$work/home-4203/.cache/kvaltor/guard")" = "4203 700 directory" ] ||
        fail "the guard's folder in the cache: $(owner_and_mode "$work/home-4203/.cache/kvaltor/guard")"
    [ -z "$(ls -A "$work/home-4203/elsewhere")" ] || fail "the guard used the folder a link pointed at"
    kill -TERM "$c"
    wait "$c" || fail "user 4203's copy failed at its end"
    echo "per-user name taken by another user ($kind): one copy"
done
# The other user gives the name up while the copy runs from the cache folder: the next start
# makes the name its own, and still finds the running copy through the lock in the cache folder.
rm -rf /tmp/kvaltor-4203
mkdir -m 0777 /tmp/kvaltor-4203
first_start 4203 c-given-up-1
c=$pid
rm -rf /tmp/kvaltor-4203
second_start 4203 c-given-up-2
[ "$(owner_and_mode /tmp/kvaltor-4203)" = "4203 700 directory" ] ||
    fail "the second start did not make the name its own: $(owner_and_mode /tmp/kvaltor-4203)"
kill -TERM "$c"
wait "$c" || fail "user 4203's copy failed at its end"
echo "per-user name given up while the copy runs: one copy"
echo "single copy: all passed"
