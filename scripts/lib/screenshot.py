#!/usr/bin/python3
"""Saves the X display's screen (DISPLAY) as a PNG file: screenshot.py OUT.

With X Y WIDTH HEIGHT after it, only that area (a window's, as xwininfo
gives it). With --settle first, the area is saved once it stopped changing
(the same pixels three looks in a row, a look every 150 ms, at most 15 s):
a window that is still painting or sliding a screen in is not caught half
drawn."""
import sys
import time

import gi

gi.require_version("Gdk", "3.0")
from gi.repository import Gdk  # noqa: E402

SETTLE_LOOKS = 3
SETTLE_PAUSE_S = 0.15
SETTLE_LIMIT_S = 15.0


def grab(root, x, y, width, height):
    return Gdk.pixbuf_get_from_window(root, x, y, width, height)


def settled(root, area):
    """The area's pixels once they stopped changing (the last look when
    they never do within the limit)."""
    deadline = time.monotonic() + SETTLE_LIMIT_S
    last = grab(root, *area)
    same = 1
    while same < SETTLE_LOOKS and time.monotonic() < deadline:
        time.sleep(SETTLE_PAUSE_S)
        look = grab(root, *area)
        if last is not None and look is not None and look.get_pixels() == last.get_pixels():
            same += 1
        else:
            same = 1
        last = look
    return last


def main():
    args = sys.argv[1:]
    settle = bool(args) and args[0] == "--settle"
    if settle:
        args = args[1:]
    if not args:
        sys.stderr.write("usage: screenshot.py [--settle] OUT.png [X Y WIDTH HEIGHT]\n")
        return 2
    display = Gdk.Display.open(None) if Gdk.Display.get_default() is None else Gdk.Display.get_default()
    if display is None:
        sys.stderr.write("screenshot: no display\n")
        return 1
    root = display.get_default_screen().get_root_window()
    area = (0, 0, root.get_width(), root.get_height())
    if len(args) > 4:
        area = tuple(int(v) for v in args[1:5])
    pixbuf = settled(root, area) if settle else grab(root, *area)
    if pixbuf is None:
        sys.stderr.write("screenshot: nothing read\n")
        return 1
    pixbuf.savev(args[0], "png", [], [])
    return 0


if __name__ == "__main__":
    sys.exit(main())
