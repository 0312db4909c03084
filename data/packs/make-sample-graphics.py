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


# The sample's palette: one dark navy family for the frame's bands
# (toolbar and device area), the toolbar buttons and the pages, light text
# on them (the pack lint holds the contrast), green for "go" and on, red
# for off.
BAND = (28, 40, 66)

root = "sample.ar/graphics"
png(root + "/background.png", 32, 32, solid(*BAND))
png(root + "/panel.png", 16, 16, solid(40, 40, 48))
png(root + "/panel_disabled.png", 16, 16, solid(90, 90, 90))
png(root + "/panel_selected.png", 16, 16, solid(30, 90, 160))
png(root + "/icon.png", 24, 24, lambda x, y: (200, 120, 0, 255 if (x - 12) ** 2 + (y - 12) ** 2 < 120 else 0))
png(root + "/icon_disabled.png", 24, 24, solid(128, 128, 128))
png(root + "/title.png", 48, 12, solid(250, 250, 250))
png(root + "/thumb.png", 8, 24, solid(180, 180, 190))
for state, colour in (("enabled", (60, 120, 60)), ("disabled", (100, 100, 100)), ("over", (70, 130, 70)),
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
                      ("pressed", (110, 170, 220)), ("selected", (200, 120, 60))):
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

# The connect plug-in ("wifi3g"): Connect green and Disconnect red, so a
# pixel tells which one shows; a five-frame signal strip, each frame its
# own colour; the toolbar button with its connected overlay; the panels'
# normal and active skins; the markers and the mobile connection mark.
wifi3g = root + "/wifi3g"
for state, colour in (("enabled", (40, 170, 60)), ("over", (60, 200, 80)), ("pressed", (30, 150, 50)),
                      ("disabled", (90, 110, 90))):
    png(wifi3g + "/connect_" + state + ".png", 20, 12, solid(*colour))
for state, colour in (("enabled", (200, 40, 40)), ("over", (170, 30, 30)), ("pressed", (150, 20, 20)),
                      ("disabled", (120, 90, 90))):
    png(wifi3g + "/disconnect_" + state + ".png", 20, 12, solid(*colour))
png(wifi3g + "/signal_strip.png", 80, 12,
    frames(5, 16, [(10, 10, 10), (60, 0, 120), (0, 80, 200), (0, 200, 200), (240, 240, 0)]))
for state, colour in (("enabled", (70, 70, 140)), ("over", (90, 90, 170)), ("pressed", (200, 130, 0)),
                      ("disabled", (70, 70, 70))):
    png(wifi3g + "/toolbar_" + state + ".png", 20, 12, solid(*colour))
# The overlay: a bright corner mark on a transparent button.
png(wifi3g + "/toolbar_connected.png", 20, 12, lambda x, y: (0, 255, 0, 255) if x >= 14 and y < 6 else (0, 0, 0, 0))
png(wifi3g + "/panel.png", 16, 16, solid(36, 36, 44))
png(wifi3g + "/panel_active.png", 16, 16, solid(24, 70, 110))
png(wifi3g + "/status.png", 16, 12, solid(0, 220, 120))
png(wifi3g + "/wep.png", 12, 12, solid(220, 180, 0))
png(wifi3g + "/limited.png", 12, 12, solid(220, 100, 0))

# The device area's signal ("comctrls"): five bars rising left to right,
# one 30x14 frame per level, the bars up to the level filled (frame 0 the
# first bar, frame 4 all five) and frame 5, radio off, only their outlines.
# The background stays transparent over the area's band.
SIGNAL_FILL = (120, 220, 120)
SIGNAL_EMPTY = (90, 96, 120)


def signal_bars(x, y):
    frame, fx = divmod(x, 30)
    bar, bx = divmod(fx - 1, 6)
    if fx < 1 or bar > 4 or bx > 3:
        return (0, 0, 0, 0)
    top = 13 - (4 + 2 * bar)
    if y <= top or y > 13:
        return (0, 0, 0, 0)
    if frame < 5 and bar <= frame:
        return SIGNAL_FILL + (255,)
    if bx in (0, 3) or y in (top + 1, 13):
        return SIGNAL_EMPTY + (255,)
    return (0, 0, 0, 0)


png(root + "/comctrls/signal_strip.png", 6 * 30, 14, signal_bars)

# The dashboard's toolbar: each button carries its icon in a 20-pixel left
# margin of its skin (kept whole when the skin stretches to the label's
# width), the label beside it. One base colour per state; the icons white,
# grey while disabled.
TOOLBAR_STATES = {"enabled": (44, 62, 96), "over": (62, 88, 134), "pressed": (28, 40, 66), "disabled": (52, 54, 62)}
ICONS = {
    # 12x12 glyphs, "#" drawn.
    "home": ["     ##     ", "    ####    ", "   ######   ", "  ########  ", " ########## ", "############",
             "  ########  ", "  ###  ###  ", "  ###  ###  ", "  ###  ###  ", "  ###  ###  ", "  ########  "],
    "settings": ["    ####    ", " ## #### ## ", " ########## ", "  ###  ###  ", "####    ####", "###      ###",
                 "###      ###", "####    ####", "  ###  ###  ", " ########## ", " ## #### ## ", "    ####    "],
    "help": ["   ######   ", "  ###  ###  ", "  ##    ##  ", "        ##  ", "       ###  ", "     ###    ",
             "    ###     ", "    ##      ", "    ##      ", "            ", "    ##      ", "    ##      "],
    "close": ["##        ##", "###      ###", " ###    ### ", "  ###  ###  ", "   ######   ", "    ####    ",
              "    ####    ", "   ######   ", "  ###  ###  ", " ###    ### ", "###      ###", "##        ##"],
    # The plug-ins' buttons: an antenna for connect, an envelope for the
    # messages, a person for the contacts.
    "connect": [" #        # ", "#  #    #  #", "# #  ##  # #", "# #  ##  # #", "#  # ## #  #", " #   ##   # ",
                "     ##     ", "     ##     ", "    ####    ", "    ####    ", "   ######   ", "   ######   "],
    "messages": ["            ", "############", "##        ##", "# #      # #", "#  #    #  #", "#   #  #   #",
                 "#    ##    #", "#          #", "#          #", "#          #", "############", "            "],
    "contacts": ["    ####    ", "   ######   ", "   ######   ", "   ######   ", "    ####    ", "            ",
                 "  ########  ", " ########## ", "############", "############", "############", "############"],
}
# The plug-ins' buttons keep a colour of their own in the navy family, so
# each reads as a feature (and a pixel tells which one shows); white text
# and icons on every state but disabled.
PLUGIN_STATES = {
    "connect": {"enabled": (70, 70, 140), "over": (90, 90, 170), "pressed": (40, 40, 100), "disabled": (70, 70, 70)},
    "messages": {"enabled": (30, 96, 110), "over": (44, 124, 140), "pressed": (20, 66, 78), "disabled": (60, 72, 76),
                 "unread": (150, 80, 10)},
    "contacts": {"enabled": (40, 80, 140), "over": (56, 104, 172), "pressed": (26, 56, 104), "disabled": (60, 66, 82)},
}


def toolbar_button(icon, state):
    base = PLUGIN_STATES[icon][state] if icon in PLUGIN_STATES else TOOLBAR_STATES[state]
    ink = (170, 170, 176) if state == "disabled" else (255, 255, 255)

    def pixel(x, y):
        gx, gy = x - 5, y - 4
        if 0 <= gx < 12 and 0 <= gy < 12 and ICONS[icon][gy][gx] == "#":
            return ink + (255,)
        return base + (255,)
    return pixel


for icon in ICONS:
    for state in PLUGIN_STATES.get(icon, TOOLBAR_STATES):
        png(root + "/toolbar/%s_%s.png" % (icon, state), 24, 20, toolbar_button(icon, state))
# The connected mark over the connect button: a bright corner in the
# skin's right margin, whatever the button's width.
png(root + "/toolbar/connect_connected.png", 24, 20,
    lambda x, y: (0, 255, 0, 255) if x >= 18 and y < 6 else (0, 0, 0, 0))

# The home thumbnails of the plug-ins: a skin in the body's colour that
# lights up under the pointer, and each plug-in's toolbar glyph drawn twice
# as large on its own colour (the over colour of its toolbar button), grey
# while the plug-in has no modem to work with.
THUMB_STATES = {"enabled": (26, 36, 52), "disabled": (26, 36, 52), "over": (48, 66, 98), "pressed": (28, 40, 66)}
for state, colour in THUMB_STATES.items():
    png(root + "/thumbs/skin_%s.png" % state, 16, 16, solid(*colour))


def thumb_icon(icon, base, ink):
    def pixel(x, y):
        gx, gy = (x - 4) // 2, (y - 4) // 2
        if 0 <= x - 4 < 24 and 0 <= y - 4 < 24 and ICONS[icon][gy][gx] == "#":
            return ink + (255,)
        return base + (255,)
    return pixel


for icon in ("connect", "messages", "contacts"):
    png(root + "/thumbs/%s.png" % icon, 32, 32, thumb_icon(icon, PLUGIN_STATES[icon]["over"], (255, 255, 255)))
    png(root + "/thumbs/%s_disabled.png" % icon, 32, 32, thumb_icon(icon, (52, 54, 62), (150, 150, 156)))

# The spin buttons of the number fields (limits, update frequency): a
# minus and a plus in dark ink on a light key, so which one adds shows.
SPIN_STATES = {"enabled": ((200, 204, 214), (24, 28, 40)), "disabled": ((120, 122, 130), (80, 82, 90)),
               "over": ((226, 230, 240), (24, 28, 40)), "pressed": ((168, 174, 190), (24, 28, 40))}


def spin_mark(plus, key, ink):
    def pixel(x, y):
        across = 3 <= x <= 12 and 7 <= y <= 8
        down = plus and 7 <= x <= 8 and 3 <= y <= 12
        return (ink if across or down else key) + (255,)
    return pixel


for state, (key, ink) in SPIN_STATES.items():
    png(root + "/spin/minus_%s.png" % state, 16, 16, spin_mark(False, key, ink))
    png(root + "/spin/plus_%s.png" % state, 16, 16, spin_mark(True, key, ink))


# The month picker's steps (statistics): a chevron to the earlier and to
# the later month, in the spin buttons' key and ink, so that the one with
# no month left looks off as a spin button at its end does.
def month_mark(later, key, ink):
    def pixel(x, y):
        if later:
            x = 15 - x
        arm = 7 - y if y <= 7 else y - 8
        lit = 3 <= y <= 12 and 5 + arm <= x <= 6 + arm
        return (ink if lit else key) + (255,)
    return pixel


# No look of their own under the pointer, as the plain buttons they took
# the place of had none.
for state in ("enabled", "disabled", "pressed"):
    key, ink = SPIN_STATES[state]
    png(root + "/spin/previous_%s.png" % state, 16, 16, month_mark(False, key, ink))
    png(root + "/spin/next_%s.png" % state, 16, 16, month_mark(True, key, ink))
