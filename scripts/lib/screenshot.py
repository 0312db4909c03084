#!/usr/bin/python3
"""Saves the X display's screen (DISPLAY) as a PNG file: screenshot.py OUT.

With X Y WIDTH HEIGHT after it, only that area (a window's, as xwininfo
gives it). With --settle first, the area is saved once it stopped changing
(the same pixels three looks in a row, a look every 150 ms, at most 15 s):
a window that is still painting or sliding a screen in is not caught half
drawn.

screenshot.py --pixel X Y R,G,B[/R,G,B...] saves nothing: it waits (a look
every 100 ms, at most 20 s) until the screen's pixel at X,Y shows one of
the colours (within 4 a channel); exit 1 when it never does."""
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


PIXEL_PAUSE_S = 0.1
PIXEL_LIMIT_S = 20.0


def shows(root, x, y, colours):
    """The pixel at x,y shows one of the colours within the limit."""
    deadline = time.monotonic() + PIXEL_LIMIT_S
    while True:
        look = grab(root, x, y, 1, 1)
        if look is not None:
            pixel = look.get_pixels()[:3]
            if any(all(abs(pixel[i] - c[i]) <= 4 for i in range(3)) for c in colours):
                return True
        if time.monotonic() >= deadline:
            return False
        time.sleep(PIXEL_PAUSE_S)


def main():
    args = sys.argv[1:]
    if len(args) == 4 and args[0] == "--pixel":
        display = Gdk.Display.get_default() or Gdk.Display.open(None)
        if display is None:
            sys.stderr.write("screenshot: no display\n")
            return 1
        root = display.get_default_screen().get_root_window()
        colours = [tuple(int(v) for v in c.split(",")) for c in args[3].split("/")]
        return 0 if shows(root, int(args[1]), int(args[2]), colours) else 1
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
