# What a user of a full desktop (KDE Plasma, GNOME Shell) meets, checked on one run of the
# program: sourced by the desktops' scripts after lib.sh, with the desktop up, its session bus in
# DBUS_SESSION_BUS_ADDRESS, the program started (app_pid, win) and an accessibility bus running.

# require_programs <program...>: the run is skipped (CTest's code 77) where the desktop is not
# installed.
require_programs() {
    local program
    for program in "$@"; do
        command -v "$program" >/dev/null 2>&1 || { echo "skipped: $program is not installed"; exit 77; }
    done
}

# watcher_property <name>: a property of the StatusNotifierWatcher as the desktop's tray keeps it.
watcher_property() {
    dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
        org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher "string:$1" 2>/dev/null
}
tray_host_up() { watcher_property IsStatusNotifierHostRegistered | grep -q 'boolean true'; }

# find_own_item: the StatusNotifierItem our process registered with the watcher; sets item_service
# and item_path.
find_own_item() {
    local entry service path pid
    for entry in $(watcher_property RegisteredStatusNotifierItems | sed -n 's/.*string "\(.*\)"/\1/p'); do
        # "service/path" (Plasma), "service@/path" (AppIndicator) or the service alone.
        entry=${entry/@\//\/}
        service=${entry%%/*}
        path=/${entry#*/}
        [ "$service" != "$entry" ] || path=/StatusNotifierItem
        pid=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.GetConnectionUnixProcessID "string:$service" 2>/dev/null |
            awk '/uint32/ {print $2}')
        [ "$pid" = "$app_pid" ] || continue
        item_service=$service item_path=$path
        return 0
    done
    return 1
}

# desktop_session_folders: the user's folders of a fresh login, all inside $work, and a timetable
# file in the skin the screenshots show.
desktop_session_folders() {
    printf '[SkinName]\r\nSkin=Alu\r\n' >"$work/kvaltor.ini"
    export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" \
        XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime"
    mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
}

# activate_item: one click on the icon, as a StatusNotifierItem host passes it on.
activate_item() {
    dbus-send --session --print-reply --dest="$item_service" "$item_path" \
        org.kde.StatusNotifierItem.Activate int32:640 int32:790 >/dev/null
}

# check_one_frame: the window manager put no frame of its own around our frameless window: the
# top-level window it manages is exactly ours in size, and it announces no frame extents.
check_one_frame() {
    local top parent extents
    top=$win
    while parent=$(xwininfo -children -id "$top" | awk '/Parent window id/ {print $4}') &&
        [ -n "$parent" ] && [ "$((parent))" -ne "$(($(xwininfo -root | awk '/Window id/ {print $4}')))" ]; do
        top=$parent
    done
    window_geometry "$top"
    local outer="${win_w}x$win_h"
    window_geometry "$win"
    [ "$outer" = "${win_w}x$win_h" ] || fail "the window manager framed the window: $outer around ${win_w}x$win_h"
    extents=$(xprop -id "$win" _NET_FRAME_EXTENTS 2>/dev/null || true)
    [[ $extents != *=* ]] || [[ $extents == *"= 0, 0, 0, 0" ]] || fail "frame extents: $extents"
    echo "one frame: ${win_w}x$win_h, $extents"
}

# check_classes: desktops group a process's windows by class; every shown one of ours has the
# program's.
check_classes() {
    local id class
    for id in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
        class=$(xprop -id "$id" WM_CLASS 2>/dev/null || true)
        [ "$class" = 'WM_CLASS(STRING) = "kvaltor", "Kvaltor"' ] || fail "window $id has $class"
    done
}

off_the_taskbar() { [[ $(window_state "$win") == *_NET_WM_STATE_SKIP_TASKBAR* ]]; }

# hide_from_menu: "Elrejt", the sixth item of the window's own menu that can be chosen.
hide_from_menu() {
    window_geometry "$win"
    xdotool mousemove $((win_x + win_w / 2)) $((win_y + win_h - 8)) click 3
    sleep 0.5
    local _
    for _ in $(seq 6); do xdotool key Down; done
    xdotool key Return
}

# check_snap: dragged by its title to 6 pixels off the work area's left edge, the window's own
# frame goes flush with that edge.
check_snap() {
    local area_x area_y grab_x grab_y step
    read -r area_x area_y < <(xprop -root _NET_WORKAREA | sed -n 's/.*= *\([0-9]*\), *\([0-9]*\),.*/\1 \2/p')
    window_geometry "$win"
    grab_x=$((win_x + 100)) grab_y=$((win_y + 10))
    xdotool mousemove "$grab_x" "$grab_y" mousedown 1
    for step in 1 2 3 4; do
        xdotool mousemove $((grab_x + (area_x + 106 - grab_x) * step / 4)) "$grab_y"
        sleep 0.1
    done
    xdotool mouseup 1
    sleep 0.5
    window_geometry "$win"
    echo "work area from $area_x,$area_y; after the drag the window is at $win_x,$win_y"
    [ "$win_x" -eq "$area_x" ] || fail "the window stops at $win_x, not at the work area's edge $area_x"
}

# question_buttons: the quit question's buttons left to right as a screen reader finds them.
question_buttons() {
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/atspi_buttons.py" kvaltor "Megerősítés" | cut -f2 |
        tr '\n' ' '
}

# check_the_start <screenshots' prefix> <the desktop's tray> <what an entry in its task list is>:
# the program started (only it told that a screen reader runs): its icon an item of the tray, one
# frame, no entry of its own in the task list, its class on every window; then a screenshot.
check_the_start() {
    local prefix=$1 tray=$2 entry=$3
    program_environment
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 launch_program
    sleep 1

    wait_for 15 find_own_item || fail "the icon is no item of $tray: $(watcher_property RegisteredStatusNotifierItems)"
    echo "tray item $item_service$item_path"
    check_one_frame
    wait_for 5 off_the_taskbar || fail "$entry while the icon is in $tray: $(window_state "$win")"
    check_classes
    sleep 2
    import -window root "$work/$prefix.png"
}

# The checks once the desktop is up and the program's icon in its tray, the same on every desktop:
# snapping, "Elrejt" and one activation back, the quit question's buttons, the windows' classes and
# a clean end. Arguments: the screenshots' prefix, what the desktop calls its task list, its name.
check_the_rest() {
    local prefix=$1 entry=$2 title=$3
    check_snap

    hide_from_menu
    wait_for 5 is_unmapped "$win" || fail "Elrejt left the window on the screen"
    activate_item
    wait_for 5 is_viewable "$win" || fail "one activation of the icon did not show the window"
    off_the_taskbar || fail "back on $entry: $(window_state "$win")"
    check_one_frame

    press_alt_f4 "$win"
    wait_for 10 window_named "Megerősítés" || fail "no quit question"
    wait_for 10 bash -c "[ -n \"\$(/usr/bin/python3 $here/atspi_buttons.py kvaltor Megerősítés 2>/dev/null)\" ]" ||
        fail "the quit question is not on the accessibility bus"
    buttons=$(question_buttons)
    echo "quit question: $buttons"
    [ "$buttons" = "Igen Nem " ] || fail "the question's buttons left to right: $buttons"
    check_classes
    import -window root "$work/$prefix-question.png"
    xdotool key Return
    await_end

    echo "$title: passed in $(($(date +%s) - started)) s"
    [ -n "${KVALTOR_KEEP_SCREENSHOTS:-}" ] && cp "$work"/"$prefix"*.png "$KVALTOR_KEEP_SCREENSHOTS"/
    rm -rf "$work"
}
