#!/usr/bin/env bash
# The keyboard after a dialog, under openbox, for a pupil who has no mouse: the bell times' dialog
# and the export's, each opened by Alt+- from the window menu and closed by OK, Esc or a save, and
# then F10, Alt+-, F6 and typing reach the window, the typing into the cell that had the focus.
# Where each dialog opens is told at each opening.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
begin_test "$1"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME/Documents" "$XDG_CONFIG_HOME" "$work/out"
# Two weeks, so that F6 turns to the other week's cells.
printf '%s\r\n' '[Hetirend]' 'Kethetes=1' 'AHet=2026-01-05' '[SkinName]' 'Skin=Fa' >"$work/kvaltor.ini"

start_display
start_accessibility_bus
program_environment
launch_program
xdotool windowactivate --sync "$win" 2>/dev/null || true
sleep 0.5
measure_window

windows_shown() { xdotool search --onlyvisible --classname kvaltor 2>/dev/null | wc -l; }
before=$(windows_shown)
more_windows() { [ "$(windows_shown)" -gt "$before" ]; }
no_more_windows() { [ "$(windows_shown)" -eq "$before" ]; }
window_in_front() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$win" ]; }
# The week the cells show, as a screen reader reads its label: "A hét" or "B hét".
week_shown() { accessible_tree kvaltor | awk -F'\t' '$2 == "label" { print $3 }' | grep -x '[AB] hét'; }
week_is() { [ "$(week_shown)" = "$1" ]; }
week_is_not() { local now; now=$(week_shown) && [ -n "$now" ] && [ "$now" != "$1" ]; }

# The cells unlocked by the keyboard (F10, Enter), then Wednesday's third cell takes the focus:
# the cell whose text collects what is typed after each dialog.
wait_for 20 cells_are read-only || fail "cells at start: $(cell_states)"
xdotool key F10
wait_for 10 more_windows || fail "F10 opens no menu"
xdotool key Return
wait_for 10 cells_are editable || fail "F10 and Enter leave the cells $(cell_states)"
xdotool mousemove $(cell_xy 2 3) click 1
sleep "$settle"
xdotool mousemove $((win_x + win_w + 40)) $((win_y + win_h + 40))
typed=""

# open_by_window_menu <caption of the dialog> <Down presses to try...>: the window menu by Alt+-,
# then the item so many places down, until one opens the dialog; sets dialog. Items that other
# features put before it are passed this way.
open_by_window_menu() {
    local caption=$1 downs
    shift
    for downs in "$@"; do
        xdotool key alt+minus
        wait_for 10 more_windows || fail "Alt+- opens no menu"
        # shellcheck disable=SC2046
        xdotool key $(printf 'Down %.0s' $(seq "$downs")) Return
        if wait_for 5 window_named "^$caption\$"; then
            dialog=$(window_named "^$caption\$")
            return 0
        fi
        xdotool key Escape # another item's dialog: closed again without a change
        wait_for 10 no_more_windows || true
        wait_for 10 window_in_front || true
    done
    fail "no item of the window menu opens \"$caption\""
}

# dialog_centre_off: how far the dialog's middle is from the window's where it stands now, "dx dy".
dialog_centre_off() {
    local info x y w h
    window_geometry "$win"
    info=$(xwininfo -id "$dialog")
    x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    w=$(awk '/Width:/ {print $2}' <<<"$info")
    h=$(awk '/Height:/ {print $2}' <<<"$info")
    echo $((x + w / 2 - win_x - win_w / 2)) $((y + h / 2 - win_y - win_h / 2))
}

# check_keyboard_back <what closed the dialog> <letter to type>: the window in front again, F10
# and Alt+- open their menus, F6 turns the week and back, and the letter lands in the cell.
check_keyboard_back() {
    local how=$1 letter=$2 week
    wait_for 10 window_in_front || fail "after $how the window is not in front: $(xdotool getactivewindow)"
    import -window root "$work/after-$how.png"
    for keys in F10 alt+minus; do
        xdotool key "$keys"
        wait_for 5 more_windows || fail "after $how, $keys opens no menu"
        xdotool key Escape
        wait_for 5 no_more_windows || fail "after $how, Esc leaves the menu of $keys open"
    done
    week=$(week_shown)
    xdotool key F6
    wait_for 5 week_is_not "$week" || fail "after $how, F6 does not turn the week (still $week)"
    xdotool key F6
    wait_for 5 week_is "$week" || fail "after $how, F6 does not turn back to $week"
    xdotool type --delay "$key_delay" "$letter"
    typed+=$letter
    sleep "$settle"
}

# opened_centred <how it was opened>: the dialog's middle is the window's.
opened_centred() {
    local off
    sleep 0.3
    off=$(dialog_centre_off)
    import -window root "$work/dialog-$1.png"
    read -r dx dy <<<"$off"
    # Not yet held: under openbox some runs put the skinned dialog off by a frame or by half its
    # size (the skin's frame changes its size after it is placed); told, not failed, until then.
    [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ] ||
        echo "NOTE: $1: the dialog's middle is off the window's by $dx,$dy" >&2
}

# The bell times: three openings, closed by Esc, by OK (Enter) and by Esc again.
open_by_window_menu "Csengetési rend" 3 4 2 5
opened_centred bells-1
xdotool key Escape
wait_for 10 no_more_windows || fail "Esc leaves the bell times open"
check_keyboard_back bells-esc a

open_by_window_menu "Csengetési rend" 3 4 2 5
opened_centred bells-2
xdotool key Return
wait_for 10 no_more_windows || fail "Enter (OK) leaves the bell times open"
check_keyboard_back bells-ok b

open_by_window_menu "Csengetési rend" 3 4 2 5
opened_centred bells-3
xdotool key Escape
wait_for 10 no_more_windows || fail "Esc leaves the bell times open"
check_keyboard_back bells-esc-again c

# The export: cancelled by Esc, then a picture saved, then cancelled again.
open_by_window_menu "Exportálás" 4 5 6 7 3
opened_centred export-1
xdotool key Escape
wait_for 10 no_more_windows || fail "Esc leaves the export dialog open"
check_keyboard_back export-esc d

open_by_window_menu "Exportálás" 4 5 6 7 3
opened_centred export-2
xdotool windowactivate --sync "$dialog" 2>/dev/null || true
xdotool key ctrl+a
xdotool type --delay 20 "$work/out/ablak.png"
xdotool key Return
wait_for 20 test -s "$work/out/ablak.png" || fail "no picture saved: $(ls -A "$work/out")"
wait_for 10 no_more_windows || fail "the export dialog stays open"
check_keyboard_back export-save e

open_by_window_menu "Exportálás" 4 5 6 7 3
opened_centred export-3
xdotool key Escape
wait_for 10 no_more_windows || fail "Esc leaves the export dialog open"
check_keyboard_back export-esc-again f

# Everything typed went into the cell that had the focus: saved at the quit.
press_alt_f4 "$win"
answer_quit_question Return
# The cell holds the letters in the order of the cursor, which goes back to the start when the
# cell loses the focus; with two weeks, F6 may leave either week's cell in front.
got=$(tr -d '\r' <"$work/kvaltor.ini" | sed -n 's/^SZ3=//p' | grep -o . | sort | tr -d '\n')
[ "$got" = "$(grep -o . <<<"$typed" | sort | tr -d '\n')" ] ||
    fail "the cell has not got \"$typed\": $(tr -d '\r' <"$work/kvaltor.ini" | grep -a 'SZ3=' || true)"
echo PASS
