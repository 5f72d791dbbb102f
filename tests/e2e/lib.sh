# Helpers for the end-to-end tests: a private X server with a window manager and a tray, and
# waiting.
# Sourced; expects $work (a temporary folder) to exist.

start_display() {
    for n in $(seq 90 140); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
    done
    Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    export DISPLAY="$display"
    for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    openbox >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    # An XEmbed tray along the bottom edge, as a panel would hold it.
    trayer --SetDockType true --edge bottom --align right --widthtype request --height 24 \
        --transparent false >"$work/trayer.log" 2>&1 &
    tray_pid=$!
    sleep 0.5
}

stop_display() {
    [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "${tray_pid:-}" ] && kill "$tray_pid" 2>/dev/null || true
    [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
}

fail() {
    echo "FAIL: $*" >&2
    [ -n "${DISPLAY:-}" ] && import -window root "$work/failure.png" 2>/dev/null && echo "screenshot: $work/failure.png" >&2
    exit 1
}

# wait_for <seconds> <command...>: retries the command until it succeeds.
wait_for() {
    local tries=$(($1 * 10)); shift
    for _ in $(seq "$tries"); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
    return 1
}

# The program's main window: its title names the program (the tray icon and menus are the
# program's windows too).
main_window() { xdotool search --onlyvisible --name '^Kvaltor$' 2>/dev/null | head -n1; }
main_window_shown() { [ -n "$(main_window)" ]; }
main_window_gone() { [ -z "$(main_window)" ]; }

# launch_program: starts the copy of the program in $work beside its timetable file, waits for its
# main window; sets app_pid and win.
launch_program() {
    (cd "$work" && exec ./kvaltor >"$work/app.log" 2>&1) &
    app_pid=$!
    wait_for 30 main_window_shown || fail "no window appeared"
    win=$(main_window)
}

# find_tray_icon [class]: the program's icon docked in the tray; sets icon (its id), icon_x, icon_y
# (its centre on the screen). The class names the icon's window (under Wine it is explorer.exe's).
find_tray_icon() {
    local id parent
    for id in $(xdotool search --onlyvisible --classname "${1:-kvaltor}" 2>/dev/null); do
        parent=$id
        while parent=$(xwininfo -children -id "$parent" 2>/dev/null | awk '/Parent window id/ {print $4}') &&
            [ -n "$parent" ] && [ "$((parent))" -ne 0 ]; do
            xprop -id "$parent" WM_CLASS 2>/dev/null | grep -q '"trayer"' || continue
            icon=$id
            eval "$(xdotool getwindowgeometry --shell "$icon")"
            icon_x=$((X + WIDTH / 2)) icon_y=$((Y + HEIGHT / 2))
            return 0
        done
    done
    return 1
}

# window_state <window>: its _NET_WM_STATE atoms.
window_state() { xprop -id "$1" _NET_WM_STATE; }

# The id of the first visible window whose name matches a pattern.
window_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1; }

# Geometry of a window's inside: sets win_x, win_y, win_w, win_h.
window_geometry() {
    local info
    info=$(xwininfo -id "$1")
    win_x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    win_y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    win_w=$(awk '/Width:/ {print $2}' <<<"$info")
    win_h=$(awk '/Height:/ {print $2}' <<<"$info")
}

# sounds_in <raw recording>: the sounds in a recording of s16le mono 22050 Hz, one "start length"
# line (seconds) each. Loudness in 10 ms windows; a sound is a run of windows above -60 dBFS, and
# runs less than 0.2 s apart belong to one sound.
sounds_in() {
    od -An -v -td2 -w2 "$1" | awk '
        function close_window() {
            loud = sqrt(sum / n) > 32
            t = (count - n) / 22050
            if (loud) { if (!in_sound) { in_sound = 1; start = t }; last = t + n / 22050 }
            else if (in_sound && t - last > 0.2) { printf "%.2f %.2f\n", start, last - start; in_sound = 0 }
            sum = 0; n = 0
        }
        { sum += $1 * $1; n++; count++; if (n == 220) close_window() }
        END { if (n > 0) close_window(); if (in_sound) printf "%.2f %.2f\n", start, last - start }
    '
}
