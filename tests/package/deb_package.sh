#!/usr/bin/env bash
# The Debian package as a user gets it: lintian, desktop-file-validate and appstreamcli on it; then
# installed with dpkg, the program started from its menu entry by a user who may not write
# /usr/bin, quit with a save into that user's configuration folder; the menu entry and the icons
# where a desktop looks for them; removed and purged, leaving nothing of the program but the
# user's file. The machine is left as it was found, on failure too.
# Skips (status 77, with the reason) where it would change what it did not install: not root, or
# the package or any of its files already on the machine.
# Usage: deb_package.sh <kvaltor_*.deb> <version>
set -euo pipefail
deb="$(realpath "$1")"
version="$2"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
source "$here/../e2e/lib.sh"
skip() {
    echo "skipped: $*"
    exit 77
}
user=4210
installed=""
cleanup() {
    stop_display
    [ -n "$installed" ] && dpkg --purge kvaltor >/dev/null 2>&1
    [ -n "$installed" ] && rm -rf "/tmp/kvaltor-$user"
    rm -rf "$work"
}
trap cleanup EXIT

# ---- The package's own checks -------------------------------------------------------------------
for tool in lintian desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/deps.sh test)"
done
dpkg-deb -x "$deb" "$work/content"
desktop-file-validate "$work/content/usr/share/applications/kvaltor.desktop" ||
    fail "desktop-file-validate"
appstreamcli validate --no-net "$work/content/usr/share/metainfo/hu.kvaltor.kvaltor.metainfo.xml" ||
    fail "appstreamcli validate"
# Errors fail; each warning left is explained in the README.
lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian reports errors"

# ---- Installed, used, removed -------------------------------------------------------------------
[ "$(id -u)" -eq 0 ] || skip "installing a package needs root"
dpkg-query -W -f='${Status}' kvaltor 2>/dev/null | grep -q "installed" &&
    skip "a kvaltor package is installed already"
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }')
for file in $files; do
    [ ! -e "$file" ] || skip "$file exists already"
done
[ ! -e "/tmp/kvaltor-$user" ] || skip "/tmp/kvaltor-$user exists already"

installed=yes
dpkg -i "$deb" >"$work/dpkg.log" 2>&1 || fail "dpkg -i: $(cat "$work/dpkg.log")"
[ "$(/usr/bin/kvaltor --version)" = "Kvaltor $version" ] || fail "--version: $(/usr/bin/kvaltor --version)"

# Where a desktop looks: the entry among the applications, its Exec on the PATH, its icon in the
# hicolor theme in every size the program ships.
entry=/usr/share/applications/kvaltor.desktop
[ -f "$entry" ] || fail "no menu entry"
grep -qx 'Name=Kvaltor órarend' "$entry" || fail "the entry's name: $(grep '^Name=' "$entry")"
command=$(sed -n 's/^Exec=//p' "$entry")
[ "$(PATH=/usr/bin:/bin command -v "$command")" = /usr/bin/kvaltor ] || fail "Exec=$command"
icon=$(sed -n 's/^Icon=//p' "$entry")
for size in 16 22 24 32 48 64 128 256; do
    identify -format '%wx%h' "/usr/share/icons/hicolor/${size}x$size/apps/$icon.png" 2>/dev/null |
        grep -qx "${size}x$size" || fail "no ${size}x$size icon"
done
[ -f /usr/share/doc/kvaltor/copyright ] || fail "no copyright file"
man -w kvaltor >/dev/null 2>&1 || fail "no manual page"

# Started from the entry by a user, as a menu would, with a home of the user's own.
mkdir -m 0700 "$work/home"
chown "$user:$user" "$work/home"
chmod 0755 "$work"
start_display
program_environment
(cd "$work/home" && exec setpriv --reuid="$user" --regid="$user" --clear-groups \
    env -u XDG_RUNTIME_DIR -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME -u XDG_CACHE_HOME \
    HOME="$work/home" TMPDIR="$work/home" PATH=/usr/bin:/bin PULSE_SERVER=unix:/nonexistent \
    $command >"$work/app.log" 2>&1) &
app_pid=$!
wait_for 30 main_window_shown || fail "no window appeared: $(cat "$work/app.log")"
win=$(main_window)
[ "$(xprop -id "$win" WM_CLASS)" = 'WM_CLASS(STRING) = "kvaltor", "Kvaltor"' ] ||
    fail "window class: $(xprop -id "$win" WM_CLASS)"
press_alt_f4 "$win"
answer_quit_question Return
saved="$work/home/.config/kvaltor/kvaltor.ini"
[ -f "$saved" ] || fail "no timetable in the user's folder: $(cat "$work/app.log")"
[ "$(stat -c %u "$saved")" = "$user" ] || fail "the timetable is not the user's"
[ ! -e /usr/bin/kvaltor.ini ] || fail "the program saved into /usr/bin"

dpkg -r kvaltor >"$work/dpkg.log" 2>&1 || fail "dpkg -r: $(cat "$work/dpkg.log")"
for file in $files; do
    [ ! -e "$file" ] || fail "$file is left after dpkg -r"
done
dpkg --purge kvaltor >"$work/dpkg.log" 2>&1 || fail "dpkg --purge: $(cat "$work/dpkg.log")"
[ -z "$(dpkg-query -W -f='${Status}' kvaltor 2>/dev/null | grep -v not-installed)" ] ||
    fail "the package is still known to dpkg"
installed=""
rm -rf "/tmp/kvaltor-$user"
[ -f "$saved" ] || fail "removing the package took the user's timetable"
echo "the Debian package: checked, installed, used, removed"
