# What the screenshot tools share: a private X server with a window manager (openbox) and a tray
# (trayer), so that a frame the window manager drew around ours would show, and copies of the
# program started and ended in it. Sourced; expects $work (a temporary folder, removed at the end).

# start_screen <first display> <last display> <width>x<height>: the X server on the first free
# display of the range, with the window manager and the tray; all of it ends with the script.
start_screen() {
    local n
    for n in $(seq "$1" "$2"); do [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }; done
    Xvfb "$display" -screen 0 "$3x24" -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    wm=
    tray=
    cm=
    trap 'kill $cm $tray $wm $xvfb 2>/dev/null; rm -rf "$work"' EXIT
    export DISPLAY="$display"
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    openbox >/dev/null 2>&1 &
    wm=$!
    trayer --SetDockType true --edge bottom --align right --widthtype request --height 24 \
        --transparent false >/dev/null 2>&1 &
    tray=$!
    sleep 1
}

# The main window, not the tray icon or a menu: its title names the program.
main_window() { xdotool search --onlyvisible --name '^Kvaltor$' 2>/dev/null | head -n1; }

# start_copy_in <folder> [variable=value...]: the copy of the program in the folder, started with
# the variables given; waits for its window and for it to settle; sets app and win.
start_copy_in() {
    local dir=$1
    shift
    (cd "$dir" && exec env "$@" ./kvaltor >/dev/null 2>&1) &
    app=$!
    for _ in $(seq 100); do [ -n "$(main_window)" ] && break; sleep 0.1; done
    sleep 2
    win=$(main_window)
}

end_copy() {
    kill -TERM "$app" 2>/dev/null || true # a normal end also frees the single-copy name
    wait "$app" 2>/dev/null || true
    for _ in $(seq 50); do [ -z "$(main_window)" ] && break; sleep 0.1; done
}
