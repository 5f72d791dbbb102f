#!/usr/bin/env bash
# The export into a shared, world-writable sticky folder where a second user (made by the test and
# removed after) planted links: one to the victim's shell start file, one to a file that does not
# exist yet in the victim's folder. The victim exports to each name through the dialog: a box says
# why nothing is written (read on the accessibility bus), the start file keeps every byte, and no
# file appears where the dangling link points. The victim is root, the user for whom nothing
# else stands in the way (root passes every permission, and here the kernel's own link check may
# be off): only the program's own rule can keep the file.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/export_checks.sh"
if [ "$(id -u)" -ne 0 ] || ! command -v useradd >/dev/null; then
    echo "not root: no second user can be made"
    exit 77
fi
begin_test "$1"
planter="kvplant$$"
cleanup() {
    local status=$?
    stop_display
    userdel "$planter" >/dev/null 2>&1 || true
    # A failure's screenshot and logs stay to be looked at.
    if [ "$status" -eq 0 ]; then rm -rf "$work"; else echo "kept: $work" >&2; fi
}
trap cleanup EXIT
useradd --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$planter"

export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_STATE_HOME="$work/home/.state"
mkdir -p -m 0700 "$HOME" "$XDG_CONFIG_HOME"
printf 'echo hello\n' >"$HOME/.bashrc"
bashrc_before=$(md5sum <"$HOME/.bashrc")
chmod 0755 "$work"
mkdir -m 1777 "$work/shared"
as_planter() { setpriv --reuid="$planter" --regid="$planter" --clear-groups "$@"; }
as_planter ln -s "$HOME/.bashrc" "$work/shared/orarend.pdf"
as_planter ln -s "$HOME/planted_by_other" "$work/shared/dangling.pdf"
[ "$(stat -c %U "$work/shared/orarend.pdf")" = "$planter" ] || fail "the link is not the other user's"
write_export_timetable "$work/kvaltor.ini"

start_display
start_accessibility_bus
program_environment
launch_program
sleep 0.5

window_menu_by_key() {
    xdotool windowactivate --sync "$win" 2>/dev/null || true
    xdotool key alt+minus
    sleep 0.5
}
windows_shown() { { xdotool search --onlyvisible --classname kvaltor 2>/dev/null || true; } | wc -l; }
# within <seconds> <command...>: wait_for for a command that itself takes a while (a look at the
# accessibility bus).
within() {
    local until=$((SECONDS + $1))
    shift
    while [ "$SECONDS" -lt "$until" ]; do "$@" && return 0; sleep 0.2; done
    return 1
}
# All of the tree is read: grep -q would end the pipe early, failing it under pipefail.
refusal_shown() { accessible_tree kvaltor 2>/dev/null | grep -F "$1" >/dev/null; }
refusal_gone() { ! refusal_shown "$1"; }

# refused <name> <words>: the name typed into the dialog, Enter; the box says why, its OK brings
# the dialog back, and Esc cancels it.
refused() {
    open_export_by window_menu_by_key 3 3 4 5 6
    xdotool windowactivate --sync "$(export_dialog)" 2>/dev/null || true
    sleep 0.5
    local before
    before=$(windows_shown)
    xdotool key ctrl+a
    xdotool type --delay 20 "$work/shared/$1"
    sleep 0.8
    # The name is there already: the name field's completion list may have opened over it, and
    # would take the Enter.
    [ "$(windows_shown)" -gt "$before" ] && xdotool key Escape && sleep 0.3
    xdotool key Return
    within 20 refusal_shown "$1: $2" ||
        fail "$1: no box saying \"$2\": $(accessible_tree kvaltor 2>&1 | grep -i label | head)"
    import -window root "$work/refused-$1.png"
    xdotool key Return
    within 10 refusal_gone "$1: $2" || fail "$1: the box stays"
    wait_for 10 export_dialog_shown || fail "$1: the dialog does not come back"
    sleep 0.5
    xdotool key Escape
    wait_for 10 export_dialog_gone || fail "$1: Esc leaves the dialog open"
}

refused orarend.pdf "egy másik felhasználó hivatkozása; nem írom felül"
[ "$(md5sum <"$HOME/.bashrc")" = "$bashrc_before" ] || fail "the export wrote through the planted link"
[ -L "$work/shared/orarend.pdf" ] || fail "the planted link was replaced"

# Another user's link to nothing is that user's link first: refused as such, before it could
# make a file where it points.
refused dangling.pdf "egy másik felhasználó hivatkozása; nem írom felül"
[ ! -e "$HOME/planted_by_other" ] || fail "a file appeared where the dangling link points"
[ -L "$work/shared/dangling.pdf" ] || fail "the dangling link was replaced"

if [ -n "${KVALTOR_E2E_KEEP:-}" ]; then
    mkdir -p "$KVALTOR_E2E_KEEP"
    cp "$work"/refused-*.png "$KVALTOR_E2E_KEEP"/
fi
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""
echo "ok"
