#!/usr/bin/env python3
"""Prints the push buttons of one window of a running program as a screen reader finds them on
the AT-SPI bus, left to right: one line per button, tab-separated: its x on the screen, its name.
Usage: atspi_buttons.py <program> <window name>"""
import sys

import pyatspi


def buttons(obj, found):
    if obj.getRole() == pyatspi.ROLE_PUSH_BUTTON:
        box = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        found.append((box.x, obj.name or ""))
    for index in range(obj.childCount):
        child = obj.getChildAtIndex(index)
        if child is not None:
            buttons(child, found)
    return found


def main():
    program, title = sys.argv[1], sys.argv[2]
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is None or app.name != program:
            continue
        for window_index in range(app.childCount):
            window = app.getChildAtIndex(window_index)
            if window is not None and window.name == title:
                for x, name in sorted(buttons(window, [])):
                    print(f"{x}\t{name}")
                return 0
    print(f"no window {title!r} of {program}", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
