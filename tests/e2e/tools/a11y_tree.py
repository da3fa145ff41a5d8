#!/usr/bin/python3
"""Prints a window of a running program as a screen reader sees it through
AT-SPI: one line per accessible object, indented by depth, with its role, its
name in quotes and, after a colon, its description when it has one.
Waits (up to about 10 s) for the window to appear.
Usage: a11y_tree.py PROCESS_ID WINDOW_NAME"""
import sys
import time

import pyatspi


def window_of(process_id, name):
    for application in pyatspi.Registry.getDesktop(0):
        if application is None or application.get_process_id() != process_id:
            continue
        for window in application:
            if window is not None and window.name == name:
                return window
    return None


def lines(accessible, depth=0):
    line = f'{"  " * depth}{accessible.getRoleName()} "{accessible.name}"'
    if accessible.description:
        line += f": {accessible.description}"
    yield line
    for child in accessible:
        if child is not None:
            yield from lines(child, depth + 1)


def main():
    process_id, name = int(sys.argv[1]), sys.argv[2]
    for _ in range(100):
        window = window_of(process_id, name)
        if window is not None:
            print("\n".join(lines(window)))
            return 0
        time.sleep(0.1)
    print(f"no window named {name!r} of process {process_id} on the accessibility bus",
          file=sys.stderr)
    return 1


sys.exit(main())
