# Sourced by the end-to-end tests of kvaltor.exe under Wine, after tests/e2e/lib.sh: Wine's
# longer pauses, its environment and prefix, and the start and the end of the exe.
# Needs: here (the folder of tests/wine), work (the test's scratch folder).

# Under Wine the program takes longer to end, and its keyboard, clipboard and windows answer later.
end_wait=30 settle=0.3 copy_settle=0.5 paste_settle=0.3 key_delay=60
menu_settle=0.8 question_wait=20 question_settle=0.5

wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo "$(dirname "$wine")/wineserver")
export LANG=hu_HU.UTF-8 LC_ALL=hu_HU.UTF-8 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset QT_QPA_PLATFORM
# WINEPREFIX names a booted prefix to use (the test run boots one); without it the test boots its
# own.
if [ -z "${WINEPREFIX:-}" ]; then
    export WINEPREFIX="$work/prefix"
    "$here/boot-prefix.sh" "$wine" "$work/wineboot.log"
fi
# Wine's desktop process, which docks the tray icons, keeps the display it started on: one left by
# an earlier test of the prefix would dock the icon on another X server. Stopped before and after.
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w 2>/dev/null || true

# start_exe [VAR=value...]: starts the copy in $work/app beside its file, with those variables
# set, and waits for its main window; sets app_pid, win and its geometry.
start_exe() {
    (cd "$work/app" && exec env "$@" "$wine" ./kvaltor.exe >>"$work/app.log" 2>&1 </dev/null) &
    app_pid=$!
    wait_for 60 main_window_shown || fail "no window appeared: $(cat "$work/app.log")"
    win=$(main_window)
    sleep 1
    measure_window
    echo "window $win at $win_x,$win_y size ${win_w}x${win_h}"
    [ "$win_w" -ge "$client_w" ] && [ "$win_h" -ge "$client_h" ] || fail "window is ${win_w}x${win_h}"
}
# quit_exe: Alt+F4 and Enter to the quit question; the program ends with its save.
quit_exe() {
    press_alt_f4 "$win"
    answer_quit_question Return
}
