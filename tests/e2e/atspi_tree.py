#!/usr/bin/env python3
"""Prints the accessible tree of one running program as a screen reader finds it on the AT-SPI
bus: one line per object, tab-separated: depth, role, name, "read-only" or "editable" or "-",
"shown" or "hidden", description, text (the value of a text field)."""
import sys

import pyatspi


def text_of(obj):
    try:
        text = obj.queryText()
    except NotImplementedError:
        return ""
    return text.getText(0, text.characterCount)


def edit_state(obj):
    states = obj.getState()
    if states.contains(pyatspi.STATE_READ_ONLY):
        return "read-only"
    if states.contains(pyatspi.STATE_EDITABLE):
        return "editable"
    return "-"


def shown(obj):
    return "shown" if obj.getState().contains(pyatspi.STATE_SHOWING) else "hidden"


def clean(value):
    return (value or "").replace("\t", "\\t").replace("\n", "\\n")


def walk(obj, depth):
    print("\t".join([str(depth), obj.getRoleName(), clean(obj.name), edit_state(obj), shown(obj),
                     clean(obj.description), clean(text_of(obj))]))
    for index in range(obj.childCount):
        child = obj.getChildAtIndex(index)
        if child is not None:
            walk(child, depth + 1)


def main():
    program = sys.argv[1]
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.name == program:
            walk(app, 0)
            return 0
    print("no application named " + program, file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
