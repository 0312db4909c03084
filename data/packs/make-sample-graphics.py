#!/usr/bin/python3
# Writes the small PNG graphics of the sample appearance pack (plain RGBA,
# no dependency beyond zlib). Run from this folder; the files are committed.
import os
import struct
import zlib


def png(path, width, height, pixel):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def solid(r, g, b, a=255):
    return lambda x, y: (r, g, b, a)


def frames(count, width, colours):
    # A strip: frame i is the i-th colour.
    return lambda x, y: colours[(x // width) % len(colours)] + (255,)


root = "sample.ar/graphics"
png(root + "/background.png", 32, 32, lambda x, y: (20, 30 + y * 4, 60, 255))
png(root + "/panel.png", 16, 16, solid(40, 40, 48))
png(root + "/panel_disabled.png", 16, 16, solid(90, 90, 90))
png(root + "/panel_selected.png", 16, 16, solid(30, 90, 160))
png(root + "/icon.png", 24, 24, lambda x, y: (200, 120, 0, 255 if (x - 12) ** 2 + (y - 12) ** 2 < 120 else 0))
png(root + "/icon_disabled.png", 24, 24, solid(128, 128, 128))
png(root + "/title.png", 48, 12, solid(250, 250, 250))
png(root + "/thumb.png", 8, 24, solid(180, 180, 190))
for state, colour in (("enabled", (60, 120, 60)), ("disabled", (100, 100, 100)), ("over", (80, 160, 80)),
                      ("pressed", (40, 90, 40)), ("selected", (60, 60, 160))):
    png(root + "/buttons/" + state + ".png", 20, 12, solid(*colour))
png(root + "/state_inactive.png", 8, 8, solid(150, 0, 0))
png(root + "/state_active.png", 8, 8, solid(0, 150, 0))
png(root + "/state_unknown.png", 8, 8, solid(150, 150, 0))
png(root + "/progress_back.png", 16, 8, solid(30, 30, 30))
png(root + "/progress_fore.png", 16, 8, solid(0, 160, 220))
# Strips: 4 frames of 16 pixels, 6 frames of 10 pixels.
png(root + "/busy_strip.png", 64, 16, frames(4, 16, [(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 0)]))
png(root + "/signal_strip.png", 60, 10, frames(6, 10, [(0, 40 * i, 0) for i in range(6)]))
