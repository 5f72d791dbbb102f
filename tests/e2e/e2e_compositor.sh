#!/usr/bin/env bash
# The window with and without a compositing manager: usage e2e_compositor.sh <kvaltor> with|without.
# With one (xcompmgr) the window gets a soft shadow in a window of its own that lets clicks through
# to what lies below, snapping puts the window's frame (not its shadow) flush with the screen's
# edge, and hiding fades the window's opacity; without one neither happens. Every window of the
# program carries its class.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
begin_test "$1"
mode="$2"
cleanup() {
    [ -n "${spy_pid:-}" ] && kill "$spy_pid" 2>/dev/null || true
    [ -n "${cm_pid:-}" ] && kill "$cm_pid" 2>/dev/null || true
    stop_display
}
trap cleanup EXIT

printf '[SkinName]\r\nSkin=Alu\r\n' >"$work/kvaltor.ini"

start_display
if [ "$mode" = with ]; then
    xcompmgr >"$work/xcompmgr.log" 2>&1 &
    cm_pid=$!
    # xcompmgr announces itself by taking the selection _NET_WM_CM_S0.
    sleep 1
    kill -0 "$cm_pid" || fail "xcompmgr did not start: $(cat "$work/xcompmgr.log")"
fi
program_environment

launch_program
sleep 1
window_geometry "$win"
echo "window $win at $win_x,$win_y size ${win_w}x${win_h}"
# decoration_windows: the program's shown windows that only decorate another one (the shadow).
decoration_windows() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
        xprop -id "$id" WM_WINDOW_ROLE 2>/dev/null | grep -q '"decoration"' && echo "$id"
    done
    return 0
}
shadow=$(decoration_windows | head -n1)
# Once the first frame is out the window offers the dash and the task switcher every size of its
# icon, the large ones included.
icon_sizes() { xprop -id "$win" _NET_WM_ICON | sed -n 's/.*Icon (\([0-9]*\) x [0-9]*).*/\1/p' | sort -n | tr '\n' ' '; }
wait_for 5 bash -c "xprop -id $win _NET_WM_ICON | grep -q 'Icon (128 x 128)'" ||
    fail "the window's icon comes in the sizes $(icon_sizes) only"
echo "window icon sizes: $(icon_sizes)"
# Desktops group a program's windows by class: every one of ours has the program's.
for id in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
    class=$(xprop -id "$id" WM_CLASS 2>/dev/null || true)
    echo "window $id: $class"
    [ "$class" = 'WM_CLASS(STRING) = "kvaltor", "Kvaltor"' ] || fail "window $id has $class"
done
import -window root "$work/shown.png"

# grey_at <x> <y>: the grey level of a point of the screenshot (0 black, 255 white).
grey_at() { convert "$work/shown.png" -format "%[fx:int(255*intensity)]" -crop "1x1+$1+$2" info:; }
mid_y=$((win_y + win_h / 2))

if [ "$mode" = with ]; then
    [ -n "$shadow" ] || fail "no shadow frame with a compositor"
    # The window's outer edge: the window manager's frame, where it draws one, around the window.
    read -r ext_left ext_right ext_top ext_bottom < <(xprop -id "$win" _NET_FRAME_EXTENTS |
        sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\1 \2 \3 \4/p')
    outer_x=$((win_x - ${ext_left:-0}))
    outer_y=$((win_y - ${ext_top:-0}))
    outer_w=$((win_w + ${ext_left:-0} + ${ext_right:-0}))
    outer_h=$((win_h + ${ext_top:-0} + ${ext_bottom:-0}))
    margin=12 # Alu's own shadow
    window_geometry "$shadow"
    echo "shadow $shadow at $win_x,$win_y size ${win_w}x${win_h}; window's outer edge" \
        "$outer_x,$outer_y size ${outer_w}x${outer_h}"
    [ "$win_x,$win_y,$win_w,$win_h" = \
        "$((outer_x - margin)),$((outer_y - margin)),$((outer_w + 2 * margin)),$((outer_h + 2 * margin))" ] ||
        fail "the shadow does not lie $margin pixels around the window"
    # Soft: darkest next to the window, fading out; not a black box.
    near=$(grey_at $((outer_x - 2)) "$mid_y")
    far=$(grey_at $((outer_x - margin - 4)) "$mid_y")
    echo "grey beside the window: $near, beyond the shadow: $far"
    [ "$near" -lt "$far" ] || fail "no shadow beside the window ($near vs $far)"
    [ "$near" -gt 20 ] || fail "the shadow is a black band ($near)"
    # The pointer over the window is over it (or over the frame around it) ...
    xdotool mousemove $((win_x + 20)) "$mid_y"
    sleep 0.2
    eval "$(xdotool getmouselocation --shell)"
    over_window=$WINDOW
    [ "$over_window" != "$shadow" ] || fail "the shadow lies over the window"
    # ... and in the shadow over what lies below (here the root window): clicks go through.
    xdotool mousemove $((outer_x - 4)) "$mid_y"
    sleep 0.2
    eval "$(xdotool getmouselocation --shell)"
    echo "pointer over the window: window $over_window; in the shadow: window $WINDOW"
    [ "$WINDOW" != "$shadow" ] && [ "$WINDOW" != "$over_window" ] || fail "the shadow takes the pointer"
    xdotool click 1
    sleep 0.3
    kill -0 "$app_pid" || fail "the program ended"
    window_geometry "$win"
    # Dragged by its title to 6 pixels off the left edge, the frame snaps flush with the edge
    # and the shadow falls beyond it.
    grab_x=$((win_x + 100)) grab_y=$((win_y + 10))
    xdotool mousemove "$grab_x" "$grab_y" mousedown 1
    for step in 1 2 3 4; do
        xdotool mousemove $((grab_x + (106 - grab_x) * step / 4)) "$grab_y"
        sleep 0.1
    done
    xdotool mouseup 1
    sleep 0.5
    window_geometry "$win"
    echo "after the drag: window at $win_x,$win_y"
    [ "$win_x" -eq 0 ] || fail "the window stops $win_x pixels short of the edge"
    window_geometry "$shadow"
    [ "$win_x" -eq "-$margin" ] || fail "the shadow is at $win_x, not beyond the edge"
    window_geometry "$win"
else
    [ -z "$shadow" ] || fail "a shadow frame without a compositor"
fi

# Hiding from the menu ("Elrejt", the sixth enabled item): with a compositor the window's opacity
# steps down before it goes; without one it goes at once and its opacity never changes.
xprop -id "$win" -spy _NET_WM_WINDOW_OPACITY >"$work/opacity.log" 2>&1 &
spy_pid=$!
sleep 0.3
xdotool mousemove $((win_x + win_w / 2)) $((win_y + win_h - 8)) click 3
sleep 0.5
for _ in $(seq 6); do xdotool key Down; done
xdotool key Return
wait_for 5 main_window_gone || fail "the window did not hide"
sleep 0.3
kill "$spy_pid" 2>/dev/null || true
spy_pid=""
steps=$(grep -c '= [0-9]' "$work/opacity.log" || true)
echo "opacity changes while hiding: $steps"
if [ "$mode" = with ]; then
    [ "$steps" -ge 2 ] || fail "no fade: $(cat "$work/opacity.log")"
    [ -z "$(decoration_windows)" ] || fail "the shadow stays after the window hid"
else
    [ "$steps" -eq 0 ] || fail "opacity changed without a compositor: $(cat "$work/opacity.log")"
fi

kill -TERM "$app_pid"
wait_for 20 bash -c "! kill -0 $app_pid" || fail "program still running"
wait "$app_pid" || fail "program exited with an error: $(cat "$work/app.log")"
app_pid=""
echo "compositor $mode: passed"
rm -rf "$work"
