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

# The gallery ("gallery" description): one colour per skin state, nine-slice
# part and strip frame, each used once in the whole gallery, so one pixel
# of a screenshot tells what is drawn. Tests name the colours through
# tests/uitoolkit/GalleryColours.h, which repeats them.
gallery = root + "/gallery"
used = {}


def unique(name, colour):
    assert colour not in used, "%s repeats the colour of %s" % (name, used.get(colour))
    used[colour] = name
    return colour


def corners(size, margin, cut, parts):
    # A nine-slice picture: corners, edges and middle in their colours; the
    # outer `cut` pixels of each corner in magenta (outside a frame's shape).
    def pixel(x, y):
        col = 0 if x < margin else (2 if x >= size - margin else 1)
        row = 0 if y < margin else (2 if y >= size - margin else 1)
        dx = x if col == 0 else size - 1 - x
        dy = y if row == 0 else size - 1 - y
        if col != 1 and row != 1 and dx < cut and dy < cut:
            return (255, 0, 255, 255)
        return parts[row][col] + (255,)
    return pixel


def part_colours(prefix, table):
    return [[unique("%s %d%d" % (prefix, r, c), table[r][c]) for c in range(3)] for r in range(3)]


# --- Base controls: frame, panels, text, progress and animation ---
frame_parts = part_colours("frame", [[(200, 40, 40), (90, 90, 96), (40, 200, 40)],
                                     [(92, 90, 90), (30, 60, 90), (90, 92, 90)],
                                     [(40, 40, 200), (90, 90, 92), (200, 200, 40)]])
png(gallery + "/frame.png", 24, 24, corners(24, 8, 3, frame_parts))
nine_parts = part_colours("nine", [[(250, 10, 10), (120, 20, 20), (10, 250, 10)],
                                   [(20, 120, 20), (240, 240, 240), (20, 20, 120)],
                                   [(10, 10, 250), (120, 120, 20), (250, 250, 10)]])
png(gallery + "/nine.png", 12, 12, corners(12, 4, 0, nine_parts))
for state, colour in (("normal", (60, 110, 60)), ("disabled", (110, 110, 110)), ("selected", (60, 60, 150)),
                      ("base", (0, 0, 200)), ("deep", (150, 70, 20)), ("deeper", (170, 90, 30)),
                      ("deepest", (190, 110, 40)), ("text", (16, 16, 24))):
    png(gallery + "/panel_" + state + ".png", 16, 16, solid(*unique("panel " + state, colour)))
png(gallery + "/progress_back.png", 16, 8, solid(*unique("progress back", (24, 24, 24))))
png(gallery + "/progress_fore.png", 16, 8, solid(*unique("progress fore", (0, 160, 220))))
progress_frames = [unique("progress frame %d" % i, c)
                   for i, c in enumerate([(255, 128, 0), (255, 0, 128), (128, 255, 0), (0, 255, 128), (128, 0, 255)])]
png(gallery + "/progress_strip.png", 5 * 20, 20, frames(5, 20, progress_frames))
busy_frames = [unique("busy frame %d" % i, c)
               for i, c in enumerate([(230, 30, 130), (30, 130, 230), (130, 230, 30), (230, 130, 30)])]
png(gallery + "/busy_strip.png", 4 * 20, 20, frames(4, 20, busy_frames))

# --- Buttons, states box, toolbar, pickers and edit text ---
for state, colour in (("enabled", (70, 140, 200)), ("disabled", (140, 140, 150)), ("over", (100, 180, 240)),
                      ("pressed", (30, 80, 130)), ("selected", (200, 120, 60))):
    png(gallery + "/button_" + state + ".png", 16, 12, solid(*unique("button " + state, colour)))
for state, colour in (("active", (40, 220, 90)), ("inactive", (220, 60, 60)), ("unknown", (220, 220, 60)),
                      ("back", (50, 50, 70))):
    png(gallery + "/check_" + state + ".png", 12, 12, solid(*unique("check " + state, colour)))
for state, colour in (("back", (90, 60, 120)), ("enabled", (120, 200, 120)), ("over", (160, 230, 160)),
                      ("pressed", (60, 140, 60)), ("selected", (230, 200, 120)), ("spacer", (70, 40, 90))):
    png(gallery + "/tool_" + state + ".png", 16, 16, solid(*unique("tool " + state, colour)))
for state, colour in (("enabled", (240, 160, 200)), ("disabled", (120, 80, 100)), ("over", (255, 190, 220)),
                      ("pressed", (180, 100, 140))):
    png(gallery + "/arrow_" + state + ".png", 12, 12, solid(*unique("arrow " + state, colour)))
png(gallery + "/month_back.png", 16, 16, solid(*unique("month back", (40, 90, 110))))
png(gallery + "/number_back.png", 16, 16, solid(*unique("number back", (110, 40, 90))))
png(gallery + "/edit_back.png", 16, 16, solid(*unique("edit back", (200, 220, 120))))
