#!/usr/bin/env bash
# Both menus from the keyboard alone, under openbox (which keeps Alt+Space for its own menu):
# F10 and Ctrl+Menu open the program's menu, the Menu key and Shift+F10 the cell's edit menu,
# Alt+- the window menu, whose "Indítás bejelentkezéskor" then writes and removes the autostart
# entry of this very copy of the program, kept in a folder with blanks, accents and a quote.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
begin_test "$1" --no-copy

folder="$work/Téli szünet/Éva \"programjai\" \$HOME"
mkdir -p "$folder"
cp "$exe" "$folder/kvaltor"
export XDG_CONFIG_HOME="$work/beállítások mappa"
entry="$XDG_CONFIG_HOME/autostart/kvaltor.desktop"

start_display
start_accessibility_bus
program_environment
(cd "$folder" && exec ./kvaltor >"$work/app.log" 2>&1) &
app_pid=$!
wait_for 30 main_window_shown || fail "no window appeared"
win=$(main_window)
xdotool windowactivate --sync "$win" 2>/dev/null || true
sleep 0.5

# Popup menus are no part of the tree a screen reader walks (Qt announces them by events), so
# the menu is told by what Enter does in it: the command menu opens with the write protection's
# item chosen, the cell's edit menu with nothing chosen.
windows_shown() { xdotool search --onlyvisible --classname kvaltor 2>/dev/null | wc -l; }
before=$(windows_shown)
menu_shown() { [ "$(windows_shown)" -gt "$before" ]; }
menu_gone() { [ "$(windows_shown)" -eq "$before" ]; }
# enter_in_menu <keys> <protection after Enter>
enter_in_menu() {
    xdotool key "$1"
    wait_for 10 menu_shown || fail "$1 opens no menu"
    import -window root "$work/menu-$1.png"
    xdotool key Return
    sleep 0.3
    if ! menu_gone; then
        xdotool key Escape # the edit menu has nothing chosen: Enter runs nothing
        wait_for 10 menu_gone || fail "Esc leaves the menu of $1 open"
    fi
    wait_for 10 cells_are "$2" || fail "after $1 and Enter: $(cell_states)"
}
wait_for 20 cells_are read-only || fail "cells at start: $(cell_states)"
enter_in_menu F10 editable
enter_in_menu ctrl+Menu read-only
enter_in_menu Menu read-only
enter_in_menu shift+F10 read-only
enter_in_menu F10 editable
enter_in_menu shift+F10 editable
enter_in_menu Menu editable
enter_in_menu ctrl+Menu read-only

# The window menu: the skin list, then "Indítás bejelentkezéskor".
toggle_start_at_login() {
    xdotool key alt+minus
    wait_for 10 menu_shown || fail "Alt+- opens no menu"
    import -window root "$work/window-menu.png"
    xdotool key Down Down Return
    wait_for 10 menu_gone || fail "the window menu stays open"
}
toggle_start_at_login
wait_for 10 test -f "$entry" || fail "no autostart entry at $entry"
exec_line=$(grep '^Exec=' "$entry")
expected='Exec="'"$work"'/Téli szünet/Éva \\"programjai\\" \\$HOME/kvaltor"'
[ "$exec_line" = "$expected" ] || fail "entry: $exec_line, expected $expected"
grep -qx 'X-GNOME-Autostart-enabled=true' "$entry" || fail "entry: $(cat "$entry")"
[ "$(ls -A "$XDG_CONFIG_HOME/autostart")" = kvaltor.desktop ] ||
    fail "more than the entry: $(ls -A "$XDG_CONFIG_HOME/autostart")"
toggle_start_at_login
wait_for 10 test ! -e "$entry" || fail "entry still there: $(cat "$entry")"

kill -TERM "$app_pid"
wait "$app_pid" || fail "program ended with an error: $(cat "$work/app.log")"
app_pid=""
echo "PASS"
