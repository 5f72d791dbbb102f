# Helpers for the end-to-end tests: a private X server with a window manager and a tray, waiting,
# and the program's window as a person sees it.
# Sourced; a script that does not call begin_test sets $work (a temporary folder) itself.

# begin_test <program> [--no-copy]: what every script does first: exe (the program under test),
# here (the script's folder), work (a temporary folder of the test's own), the display stopped at
# the end (a script with more to stop sets its own trap after this), and the program copied into
# $work as kvaltor, beside the timetable file it will use, unless the script puts it elsewhere.
begin_test() {
    exe="$1"
    here="$(cd "$(dirname "$0")" && pwd)"
    work="$(mktemp -d)"
    trap stop_display EXIT
    [ "${2:-}" = --no-copy ] || cp "$exe" "$work/kvaltor"
}

# program_environment: what the program runs with in these tests: Qt on the X server, a UTF-8
# locale, and no leak report from AddressSanitizer, as the tests end the program by signals too.
program_environment() {
    export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
    export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
}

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

# stop_display: the program, the tray, the window manager, the X server and, where the test started
# one, the accessibility bus.
stop_display() {
    [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "${tray_pid:-}" ] && kill "$tray_pid" 2>/dev/null || true
    [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
    stop_accessibility_bus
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

# How long the helpers below give the program, as it runs on Linux: the seconds it has to end, the
# pause after a click or typed text, after a copy and before a paste, the milliseconds between
# typed keys, the pause for a menu to open and close, the seconds the quit question has to come
# up and the pause before it takes a key. Under Wine, whose keyboard, clipboard and windows answer
# later, its script sets longer ones.
end_wait=20 settle=0.2 copy_settle=0.3 paste_settle=0 key_delay=30
menu_settle=0.5 question_wait=10 question_settle=0.3

# await_end: the program ends within end_wait seconds, without an error of its own.
await_end() {
    wait_for "$end_wait" bash -c "! kill -0 $app_pid" || fail "program still running"
    wait "$app_pid" || fail "program exited with an error: $(cat "$work/app.log")"
    app_pid=""
}

# The grid as the program lays it out: a client area of 713 x 226 inside the frame it draws
# itself, with the same border left, right and below it and the title bar above. Day d's column
# starts 144 px after the one before, with its heading 12 px down; lesson l's cell (lessons count
# from 1, as in the file) starts 6 + 24 l px down, 8 px in, and is 121 x 24.
client_w=713 client_h=226
day_pitch=144 heading_top=12
cell_left=8 cell_w=121 first_row=6 row_pitch=24 cell_h=24

# measure_window: where $win is (win_x, win_y, win_w, win_h) and where its client area starts inside
# it (frame_left, frame_top).
measure_window() {
    window_geometry "$win"
    place_client_area
}
# place_client_area: frame_left and frame_top for a window of the size win_w x win_h.
place_client_area() {
    frame_left=$(((win_w - client_w) / 2))
    frame_top=$((win_h - client_h - frame_left))
}
# cell_xy <day> <lesson>: the middle of a cell on the screen; heading_xy <day>: a point of the day's
# heading. Days count from 0 (Monday).
cell_xy() {
    echo $((win_x + frame_left + day_pitch * $1 + cell_left + cell_w / 2)) \
        $((win_y + frame_top + first_row + row_pitch * $2 + cell_h / 2))
}
heading_xy() {
    echo $((win_x + frame_left + day_pitch * $1 + cell_left + cell_w / 2)) \
        $((win_y + frame_top + heading_top))
}

# cell_text <day> <lesson>: a cell's text read as a person would: click into it, select all, copy,
# read the clipboard.
cell_text() {
    xdotool mousemove $(cell_xy "$1" "$2") click 1
    sleep "$settle"
    xdotool key ctrl+a ctrl+c
    sleep "$copy_settle"
    xclip -o -selection clipboard 2>/dev/null || true
}

# enter_text <text>: types the text into the focused cell. xdotool loses accented letters that
# the keyboard map lacks while the X server remaps a key for them, so the part from the first
# non-ASCII letter on is pasted, as from another program.
enter_text() {
    local ascii="${1%%[^ -~]*}"
    xdotool type --delay "$key_delay" "$ascii"
    if [ "$ascii" != "$1" ]; then
        printf '%s' "${1#"$ascii"}" | xclip -selection clipboard
        sleep "$paste_settle"
        xdotool key ctrl+v
    fi
    sleep "$settle"
}

# menu <n>: right-click Tuesday's heading and choose the n-th enabled item.
menu() {
    xdotool mousemove $(heading_xy 1) click 3
    sleep "$menu_settle"
    for _ in $(seq "$1"); do xdotool key Down; done
    xdotool key Return
    sleep "$menu_settle"
}

# answer_quit_question <key>: the quit question shows up and gets the key; the program ends.
answer_quit_question() {
    wait_for "$question_wait" window_named "Megerősítés" || fail "no quit question"
    sleep "$question_settle"
    xdotool key "$1"
    await_end
}

is_unmapped() { xwininfo -id "$1" | grep -q IsUnMapped; }
is_viewable() { xwininfo -id "$1" | grep -q IsViewable; }

# pixel <image> <x> <y>: the colour there.
pixel() { convert "$1" -crop "1x1+$2+$3" -format '%[hex:p{0,0}]' info:; }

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
