#!/usr/bin/python3
"""Saves the X display's screen (DISPLAY) as a PNG file: screenshot.py OUT.

With X Y WIDTH HEIGHT after it, only that area (a window's, as xwininfo
gives it)."""
import sys

import gi

gi.require_version("Gdk", "3.0")
from gi.repository import Gdk  # noqa: E402


def main():
    if len(sys.argv) < 2:
        sys.stderr.write("usage: screenshot.py OUT.png [X Y WIDTH HEIGHT]\n")
        return 2
    display = Gdk.Display.open(None) if Gdk.Display.get_default() is None else Gdk.Display.get_default()
    if display is None:
        sys.stderr.write("screenshot: no display\n")
        return 1
    root = display.get_default_screen().get_root_window()
    x, y, width, height = 0, 0, root.get_width(), root.get_height()
    if len(sys.argv) > 5:
        x, y, width, height = (int(v) for v in sys.argv[2:6])
    pixbuf = Gdk.pixbuf_get_from_window(root, x, y, width, height)
    if pixbuf is None:
        sys.stderr.write("screenshot: nothing read\n")
        return 1
    pixbuf.savev(sys.argv[1], "png", [], [])
    return 0


if __name__ == "__main__":
    sys.exit(main())
