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
    stop_display
    userdel "$planter" >/dev/null 2>&1 || true
    rm -rf "$work"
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
export_windows() { { xdotool search --onlyvisible --name '^Exportálás$' 2>/dev/null || true; } | wc -l; }
refusal_shown() { accessible_tree kvaltor 2>/dev/null | grep -qF "$1"; }

# refused <name> <words>: the name typed into the dialog, Enter; the box says why, its OK brings
# the dialog back, and Esc cancels it.
refused() {
    open_export_by window_menu_by_key 3 3 4 5 6
    xdotool windowactivate --sync "$(export_dialog)" 2>/dev/null || true
    sleep 0.5
    xdotool key ctrl+a
    xdotool type --delay 20 "$work/shared/$1"
    xdotool key Return
    wait_for 10 bash -c "[ \$(xdotool search --onlyvisible --name '^Exportálás\$' | wc -l) -ge 2 ]" ||
        fail "$1: no box instead of the overwrite question"
    wait_for 10 refusal_shown "$1: $2" ||
        fail "$1: the box does not say \"$2\": $(accessible_tree kvaltor 2>&1 | grep -i label | head)"
    import -window root "$work/refused-$1.png"
    xdotool key Return
    wait_for 10 bash -c "[ \$(xdotool search --onlyvisible --name '^Exportálás\$' | wc -l) -eq 1 ]" ||
        fail "$1: the box stays"
    xdotool key Escape
    wait_for 10 export_dialog_gone || fail "$1: Esc leaves the dialog open"
}

refused orarend.pdf "egy másik felhasználó hivatkozása; nem írom felül"
[ "$(md5sum <"$HOME/.bashrc")" = "$bashrc_before" ] || fail "the export wrote through the planted link"
[ -L "$work/shared/orarend.pdf" ] || fail "the planted link was replaced"

refused dangling.pdf "egy sehová sem mutató hivatkozás; nem hozok létre rajta át fájlt"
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
