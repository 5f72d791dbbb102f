# Helpers for the end-to-end tests: a private X server with a window manager and a tray, and
# waiting.
# Sourced; expects $work (a temporary folder) to exist.

# start_display [window manager] [tray]: openbox and trayer unless told otherwise; "none" for no
# tray of its own (a panel the test starts itself).
start_display() {
    local manager="${1:-openbox}" tray="${2:-trayer}"
    for n in $(seq 90 140); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
    done
    Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    export DISPLAY="$display"
    for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    "$manager" >"$work/$manager.log" 2>&1 &
    wm_pid=$!
    if [ "$tray" = trayer ]; then
        # An XEmbed tray along the bottom edge, as a panel would hold it.
        trayer --SetDockType true --edge bottom --align right --widthtype request --height 24 \
            --transparent false >"$work/trayer.log" 2>&1 &
        tray_pid=$!
    fi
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

# start_accessibility_bus: a session bus of the test's own with the accessibility bus on it, as a
# desktop session starts them, and Qt's bridge switched on as a running screen reader would;
# sets bus_pid and atspi_pid for stop_accessibility_bus.
start_accessibility_bus() {
    eval "$(dbus-launch --sh-syntax)"
    bus_pid=$DBUS_SESSION_BUS_PID
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi.log" 2>&1 &
    atspi_pid=$!
    wait_for 10 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress || fail "no accessibility bus: $(cat "$work/atspi.log")"
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

stop_accessibility_bus() {
    [ -n "${atspi_pid:-}" ] && kill "$atspi_pid" 2>/dev/null || true
    [ -n "${bus_pid:-}" ] && kill "$bus_pid" 2>/dev/null || true
}

# accessible_tree <program>: its objects as a screen reader reads them (atspi_tree.py), one a line:
# depth, role, name, read-only|editable|-, shown|hidden, description, text.
# The system's own Python: python3-pyatspi is installed for it, not for any other python3 on PATH.
accessible_tree() { /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/atspi_tree.py" "$1"; }

# The write protection as a screen reader reads it from the program's 40 cells: "read-only " or
# "editable " when all agree.
cell_states() {
    accessible_tree kvaltor | awk -F'\t' '$2 == "text" { print $4 }' | sort -u | tr '\n' ' '
}
cells_are() { [ "$(cell_states)" = "$1 " ]; }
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

# start_recording_sink: a private sound server (no configuration file, one null sink, a socket in
# $work) whose sink is recorded from the start into $work/heard.raw (s16le mono 22050 Hz); sets
# pulse_pid, silence_pid and recorder_pid. As root PulseAudio only warns that it was meant for a
# user session; HOME keeps its cookie in $work.
start_recording_sink() {
    mkdir -p "$work/pulse"
    export PULSE_RUNTIME_PATH="$work/pulse" PULSE_SERVER="unix:$work/pulse/native"
    HOME="$work" pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
        -L "module-null-sink sink_name=kvaltor_test rate=22050 channels=1" \
        -L "module-native-protocol-unix socket=$work/pulse/native auth-anonymous=1" \
        >"$work/pulse.log" 2>&1 &
    pulse_pid=$!
    wait_for 10 pactl info || fail "no sound server: $(cat "$work/pulse.log")"
    # An idle sink renders nothing, and a sink that wakes up for the program's sound would cut its
    # first moments from the recording: a stream of silence keeps it running, so the monitor gives
    # a steady time line.
    pacat --playback --raw --format=s16le --rate=22050 --channels=1 -d kvaltor_test </dev/zero &
    silence_pid=$!
    parec -d kvaltor_test.monitor --raw --format=s16le --rate=22050 --channels=1 >"$work/heard.raw" &
    recorder_pid=$!
    wait_for 10 test -s "$work/heard.raw" || fail "the recording does not start"
}

# press_alt_f4 <window>: Alt+F4 as a keyboard gives it, to the window with the focus. With
# --window, xdotool decides press by press whether to send a real key or one addressed to the
# window alone: the window manager then catches the real F4 press, the quit question takes the
# focus, the release goes to the main window only, and the window manager keeps the keyboard
# grabbed as if F4 were still held, so the question never gets another key.
press_alt_f4() {
    xdotool windowactivate --sync "$1" 2>/dev/null || true
    xdotool key alt+F4
}
