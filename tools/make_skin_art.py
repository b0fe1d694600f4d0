#!/usr/bin/env python3
"""Draws the assistant's skin pictures.

Writes, from nothing but this script (and the pixel font and picture class
of make_art.py):
  resources/skin/<id>_<name>.bmp   24-bit BMPs: the dialog skin (227 x 330),
                                   the 24 button pictures (104 x 32) and the
                                   hint mark (23 x 23);
  resources/skin.rc                the list of them as BITMAP resources, by
                                   the names of resources/ids_main.h.

Run it from anywhere: python3 tools/make_skin_art.py

The skin, top to bottom: the preview panel's frame headed DISPLAY, with our
logo inside; the light STATS strip behind panes 2 to 4; a gold bar; four
plates behind the buttons; the light bottom strip behind panes 0 and 1. The
panes draw black text, so the strips behind them are light. A button look is
one plate in four renderings: darker (normal), lighter (hover), darker with
the caption two pixels down and right (pressed), grey (disabled).
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_art import FONT, Canvas, lighter  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "resources", "skin")

SKIN_W, SKIN_H = 227, 330
BUTTON_W, BUTTON_H = 104, 32
MARK_SIZE = 23

# Where the main dialog lays its buttons out (top-left corners, pixels).
BUTTON_PLACES = [(7, 239), (117, 239), (7, 273), (117, 273)]
# The preview panel's window inside the dialog (left, top, right, bottom,
# exclusive); it shows the skin under it.
PANEL = (8, 11, 220, 188)
# The dialog's client height on a 96-dpi screen; the panes are placed from
# the bottom edge.
CLIENT_H = 328
# The collapsed window shows the skin from this row down.
COLLAPSE_OFFSET = 232

# ---------------------------------------------------------------------------
# Colours.

C = {
    "Back": (26, 34, 66),            # the dialog's dark body
    "BackLow": (18, 24, 48),         # its lower shade
    "Edge": (104, 122, 190),         # frames
    "EdgeDark": (10, 14, 30),
    "Heading": (238, 214, 120),      # DISPLAY, STATS
    "PanelIn": (10, 14, 30),         # inside the preview frame
    "Strip": (212, 220, 236),        # behind the panes (black text)
    "StripLine": (150, 162, 196),
    "Bar": (226, 178, 64),
    "BarLight": (250, 222, 140),
    "BarDark": (150, 104, 24),
    "Plate": (8, 12, 26),            # the recess behind a button
    "PlateEdge": (70, 84, 140),
    "LogoInk": (232, 236, 250),
    "LogoSub": (140, 156, 214),
    "Arrow": (238, 200, 90),
}

# Button plate colours per look: (top of the plate, bottom of the plate).
PLATES = {
    "autoplay": ((44, 132, 70), (22, 84, 42)),
    "stop": ((176, 50, 50), (112, 24, 24)),
    "hint": ((56, 92, 176), (30, 54, 118)),
    "collapse": ((84, 92, 128), (50, 56, 86)),
}
GREY_PLATE = ((150, 150, 150), (112, 112, 112))
INK = (250, 250, 250)
INK_HOVER = (255, 255, 255)
INK_DISABLED = (196, 196, 196)
SHADOW = (0, 0, 0)
SHADOW_DISABLED = (92, 92, 92)

# The looks: name, caption, plate, and the ids normal, hover, pressed, disabled
# (the names of resources/ids_main.h without "IDB_" and the state).
LOOKS = [
    ("AUTOPLAY", "AUTOPLAY", "autoplay", (150, 151, 152, 164)),
    ("STOP", "STOP", "stop", (153, 154, 155, 159)),
    ("PLAY_HINT", "PLAY HINT", "hint", (144, 145, 146, 162)),
    ("SHOW_HINT", "SHOW HINT", "hint", (147, 148, 149, 163)),
    ("COLLAPSE", "COLLAPSE", "collapse", (138, 139, 140, 160)),
    ("EXPAND", "EXPAND", "collapse", (141, 142, 143, 161)),
]
STATES = ("NORMAL", "HOVER", "PRESSED", "DISABLED")
HOVER_PERCENT = 30   # a lit plate: this much towards white
PRESS_SHIFT = 2      # a pressed caption moves this far down and right

# ---------------------------------------------------------------------------
# Drawing helpers.


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def vgradient(cv, x0, y0, x1, y1, top, bottom):
    """Fills [x0, x1) x [y0, y1) from colour top to colour bottom."""
    n = max(1, y1 - y0 - 1)
    for y in range(y0, y1):
        c = mix(top, bottom, (y - y0) / n)
        for x in range(x0, x1):
            cv.set(x, y, c)


# Caption letters: the 5 x 7 font doubled, one pixel apart, a narrow space.
CAPTION_SCALE = 2
CAPTION_GAP = 1
SPACE_ADVANCE = 6


def caption_width(text):
    w = 0
    for ch in text:
        w += SPACE_ADVANCE if ch == " " else 5 * CAPTION_SCALE + CAPTION_GAP
    return w - CAPTION_GAP


def draw_caption(cv, x, y, text, ink):
    for ch in text:
        if ch == " ":
            x += SPACE_ADVANCE
            continue
        for r, bits in enumerate(FONT[ch]):
            for k, b in enumerate(bits):
                if b == "1":
                    cv.rect(x + k * CAPTION_SCALE, y + r * CAPTION_SCALE,
                            x + (k + 1) * CAPTION_SCALE, y + (r + 1) * CAPTION_SCALE, ink)
        x += 5 * CAPTION_SCALE + CAPTION_GAP


def small_text(cv, x, y, text, ink, scale=1):
    cv.text(x, y, text, ink, scale)


# ---------------------------------------------------------------------------
# Buttons.


def button(caption, plate, state):
    top, bottom = plate
    ink, shadow, shift = INK, SHADOW, 0
    if state == "HOVER":
        top, bottom = lighter(top, HOVER_PERCENT), lighter(bottom, HOVER_PERCENT)
        ink = INK_HOVER
    elif state == "PRESSED":
        shift = PRESS_SHIFT
    elif state == "DISABLED":
        top, bottom = GREY_PLATE
        ink, shadow = INK_DISABLED, SHADOW_DISABLED

    cv = Canvas(BUTTON_W, BUTTON_H)
    vgradient(cv, 0, 0, BUTTON_W, BUTTON_H, top, bottom)
    # A bevel: light top and left edges, dark bottom and right; a pressed
    # plate swaps them, so it looks pushed in.
    light, dark = lighter(top, 45), mix(bottom, (0, 0, 0), 0.5)
    if state == "PRESSED":
        light, dark = dark, light
    cv.rect(0, 0, BUTTON_W, 1, light)
    cv.rect(0, 0, 1, BUTTON_H, light)
    cv.rect(0, BUTTON_H - 1, BUTTON_W, BUTTON_H, dark)
    cv.rect(BUTTON_W - 1, 0, BUTTON_W, BUTTON_H, dark)

    tw, th = caption_width(caption), 7 * CAPTION_SCALE
    x = (BUTTON_W - tw) // 2 + shift
    y = (BUTTON_H - th) // 2 + shift
    draw_caption(cv, x + 1, y + 1, caption, shadow)
    draw_caption(cv, x, y, caption, ink)
    return cv


# ---------------------------------------------------------------------------
# The hint mark: a red triangle pointing down, on white (drawn transparent).


def hint_mark():
    cv = Canvas(MARK_SIZE, MARK_SIZE, (255, 255, 255))
    red, edge = (232, 24, 24), (120, 0, 0)
    top, tip = 3, 19
    centre = MARK_SIZE // 2
    half_top = 9
    for y in range(top, tip + 1):
        half = half_top * (tip - y) / (tip - top)
        x0, x1 = int(round(centre - half)), int(round(centre + half))
        for x in range(x0, x1 + 1):
            on_edge = y == top or x in (x0, x1)
            cv.set(x, y, edge if on_edge else red)
    return cv


# ---------------------------------------------------------------------------
# The skin.


def logo(cv):
    """Our logo: four gems in a 2 x 2 block turned by a clockwise arrow, and
    the program's name under it."""
    cx, cy = (PANEL[0] + PANEL[2]) // 2, PANEL[1] + 62
    gems = [((5, 223, 27), -1, -1), ((254, 122, 23), 1, -1),
            ((22, 119, 239), -1, 1), ((239, 15, 239), 1, 1)]
    for colour, sx, sy in gems:
        gx, gy = cx + sx * 13, cy + sy * 13
        shade = mix(colour, (0, 0, 0), 0.45)
        shine = lighter(colour, 55)
        for y in range(-11, 12):
            for x in range(-11, 12):
                d = abs(x) + abs(y)
                if d <= 11:
                    c = colour
                    if d >= 10 or x + y >= 6:
                        c = shade
                    elif x + y <= -6:
                        c = shine
                    cv.set(gx + x, gy + y, c)
    # The arrow: a ring around the block, open at the upper left, with its
    # head there pointing clockwise.

    r_in, r_out = 35, 39
    for y in range(-r_out - 1, r_out + 2):
        for x in range(-r_out - 1, r_out + 2):
            d = math.hypot(x, y)
            if r_in <= d <= r_out:
                a = math.degrees(math.atan2(y, x))   # 0 right, 90 down
                if not (-150 < a < -110):
                    cv.set(cx + x, cy + y, C["Arrow"])
    # The head at the gap's clockwise end (-110 degrees), pointing along the
    # ring's clockwise direction (towards the right and slightly down).
    hx = cx + int(round(37 * math.cos(math.radians(-112))))
    hy = cy + int(round(37 * math.sin(math.radians(-112))))
    for i in range(8):
        for j in range(-7 + i, 8 - i):
            cv.set(hx + i, hy + j, C["Arrow"])

    name = "VARNOK"
    w = (len(name) * 6 - 1) * 3
    small_text(cv, cx - w // 2, cy + 52, name, C["LogoInk"], 3)
    sub = "KORRINDEL ASSISTANT"
    w = len(sub) * 6 - 1
    small_text(cv, cx - w // 2, cy + 78, sub, C["LogoSub"], 1)


def skin():
    cv = Canvas(SKIN_W, SKIN_H)
    vgradient(cv, 0, 0, SKIN_W, SKIN_H, C["Back"], C["BackLow"])
    cv.frame(0, 0, SKIN_W, SKIN_H, C["Edge"])

    # The preview panel: heading, a two-pixel frame, the dark inside and the logo.
    small_text(cv, 10, 1, "DISPLAY", C["Heading"])
    l, t, r, b = PANEL
    cv.frame(l - 2, t - 2, r + 2, b + 1, C["Edge"])
    cv.frame(l - 1, t - 1, r + 1, b, C["EdgeDark"])
    cv.rect(l, t, r, b - 1, C["PanelIn"])
    logo(cv)

    # The STATS strip behind panes 2 to 4 (rows h - 138 to h - 110), with a
    # divider between the Games and HiScore panes.
    top = CLIENT_H - 139
    cv.rect(6, top, 221, CLIENT_H - 107, C["Strip"])
    cv.frame(6, top, 221, CLIENT_H - 107, C["StripLine"])
    cv.rect(110, top + 2, 111, CLIENT_H - 124, C["StripLine"])
    small_text(cv, 221 - 4 - 29, CLIENT_H - 118, "STATS", C["StripLine"])

    # The bar, wholly above the collapsed window's first row.
    cv.rect(6, 224, 221, 230, C["Bar"])
    cv.rect(6, 224, 221, 225, C["BarLight"])
    cv.rect(6, 229, 221, 230, C["BarDark"])
    assert 230 <= COLLAPSE_OFFSET

    # A recessed plate behind each button, one pixel wider all round.
    for x, y in BUTTON_PLACES:
        cv.rect(x - 1, y - 1, x + BUTTON_W + 1, y + BUTTON_H + 1, C["Plate"])
        cv.frame(x - 2, y - 2, x + BUTTON_W + 2, y + BUTTON_H + 2, C["PlateEdge"])

    # The bottom strip behind panes 0 and 1 (rows h - 19 to h - 2), with a
    # divider before the clock.
    top = CLIENT_H - 22
    cv.rect(6, top, SKIN_W - 1, SKIN_H - 1, C["Strip"])
    cv.frame(6, top, SKIN_W - 1, SKIN_H - 1, C["StripLine"])
    cv.rect(163, top + 2, 164, CLIENT_H - 1, C["StripLine"])
    return cv


# ---------------------------------------------------------------------------
# Output.


def main():
    os.makedirs(OUT, exist_ok=True)
    for name in os.listdir(OUT):
        if name.endswith(".bmp"):
            os.remove(os.path.join(OUT, name))
    rc = [
        "// Written by tools/make_skin_art.py: the skin, the button pictures and",
        "// the hint mark. Paths are relative to the repository root (on the",
        "// include path); the names are those of resources/ids_main.h.",
        "",
    ]
    seen = set()

    def add(rid, macro, stem, cv, w, h):
        if (cv.w, cv.h) != (w, h):
            sys.exit("picture %s is %dx%d, not %dx%d" % (stem, cv.w, cv.h, w, h))
        if rid in seen:
            sys.exit("resource id %d used twice" % rid)
        seen.add(rid)
        name = "%d_%s.bmp" % (rid, stem)
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(cv.bmp_bytes())
        rc.append("%s BITMAP \"resources/skin/%s\"" % (macro, name))

    add(156, "IDB_SKIN", "skin", skin(), SKIN_W, SKIN_H)
    add(158, "IDB_HINT_MARK", "hint_mark", hint_mark(), MARK_SIZE, MARK_SIZE)
    for look, caption, plate, ids in LOOKS:
        for state, rid in zip(STATES, ids):
            if caption_width(caption) + 2 * PRESS_SHIFT + 1 > BUTTON_W - 4:
                sys.exit("caption %s does not fit" % caption)
            add(rid, "IDB_%s_%s" % (look, state), "%s_%s" % (look.lower(), state.lower()),
                button(caption, PLATES[plate], state), BUTTON_W, BUTTON_H)

    with open(os.path.join(ROOT, "resources", "skin.rc"), "w") as f:
        f.write("\n".join(rc) + "\n")
    print("wrote %d pictures" % len(seen))


if __name__ == "__main__":
    main()
