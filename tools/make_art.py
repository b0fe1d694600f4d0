#!/usr/bin/env python3
"""Draws the game stand-in's pictures.

Writes, from nothing but this script:
  resources/bitmaps/<id>.bmp   the template pictures (24-bit BMP), their
                               lighter looks, and the gem tiles of the board;
  resources/sim_art.rc         the list of them as BITMAP resources;
  sim/ArtPalette.h             the pixel font and the colours that the screens
                               share with the pictures.

Run it from anywhere: python3 tools/make_art.py
Every picture carries a small two-colour dither ("stitch") in colours that no
other picture and no screen uses, so that a template is found only where it
is drawn, even at the loose tolerances it is searched with.
"""

import os
import struct
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BITMAPS = os.path.join(ROOT, "resources", "bitmaps")

LIGHT_OFFSET = 10000  # id of the lighter look of a picture that has no pair
HOVER_PERCENT = 45    # a hovered button's face and pictures: this much towards white

# ---------------------------------------------------------------------------
# Colours shared with the screens (written into sim/ArtPalette.h).

PALETTE = {
    "BgTop": (16, 20, 58),
    "BgBottom": (44, 18, 74),
    "Panel": (30, 38, 92),
    "PanelEdge": (96, 112, 196),
    "Ink": (236, 236, 250),          # captions on buttons
    "InkLight": (255, 255, 176),     # captions of a hovered button
    "Label": (250, 196, 80),         # labels beside numbers: not near white
    "Board": (22, 26, 52),           # cell background
    "BoardLine": (44, 52, 96),
    "NumberBox": (0, 0, 0),
    "OverPanel": (52, 40, 96),
    "OverDark": (33, 33, 33),        # the play-again button's body
    "OverStripe": (255, 228, 4),     # its yellow top stripe
    "OverRibbon": (255, 150, 0),     # the orange ribbon below it
    "OverEdge": (120, 120, 120),
    "OverEdgeLight": (210, 210, 210),
    "BtnTitle": (176, 36, 64),
    "BtnInter1": (28, 120, 84),
    "BtnInter2": (40, 84, 170),
    "BtnInter3": (132, 72, 24),
    "BtnMarker5": (96, 40, 140),
    "BtnList": (20, 104, 124),
    "BtnClassic": (150, 30, 30),
    "BtnBlitz": (24, 60, 150),
}


def lighter(c, percent):
    """Moves a colour towards white by `percent` of the way, rounded to the
    nearest level (the screens lighten a hovered button's face the same way)."""
    return tuple(v + ((255 - v) * percent + 50) // 100 for v in c)


def plus(c, d):
    """Adds d to every channel, capped at 255 (a look within tolerance d)."""
    return tuple(min(255, v + d) for v in c)


# ---------------------------------------------------------------------------
# 5 x 7 pixel font (also written into sim/ArtPalette.h for the screens).

FONT = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "C": ["01110", "10001", "10000", "10000", "10000", "10001", "01110"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "G": ["01110", "10001", "10000", "10111", "10001", "10001", "01111"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "I": ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    "J": ["00111", "00010", "00010", "00010", "00010", "10010", "01100"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "N": ["10001", "10001", "11001", "10101", "10011", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "Q": ["01110", "10001", "10001", "10001", "10101", "10010", "01101"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "V": ["10001", "10001", "10001", "10001", "10001", "01010", "00100"],
    "W": ["10001", "10001", "10001", "10101", "10101", "10101", "01010"],
    "X": ["10001", "10001", "01010", "00100", "01010", "10001", "10001"],
    "Y": ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    "Z": ["11111", "00001", "00010", "00100", "01000", "10000", "11111"],
    "0": ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    "3": ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    "4": ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    "5": ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    "6": ["00110", "01000", "10000", "11110", "10001", "10001", "01110"],
    "7": ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    "8": ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
    "9": ["01110", "10001", "10001", "01111", "00001", "00010", "01100"],
    "!": ["00100", "00100", "00100", "00100", "00100", "00000", "00100"],
    ">": ["10000", "01000", "00100", "00010", "00100", "01000", "10000"],
    "-": ["00000", "00000", "00000", "11111", "00000", "00000", "00000"],
    ":": ["00000", "00100", "00100", "00000", "00100", "00100", "00000"],
    " ": ["00000"] * 7,
}


def text_width(text, scale=1):
    return (len(text) * 6 - 1) * scale if text else 0


# ---------------------------------------------------------------------------
# A picture in memory.

class Canvas:
    def __init__(self, w, h, fill=(0, 0, 0)):
        self.w, self.h = w, h
        self.px = [[fill for _ in range(w)] for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def get(self, x, y):
        return self.px[y][x]

    def rect(self, x0, y0, x1, y1, c):
        """Fills [x0, x1) x [y0, y1)."""
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                self.px[y][x] = c

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1):
            self.set(x, y0, c)
            self.set(x, y1 - 1, c)
        for y in range(y0, y1):
            self.set(x0, y, c)
            self.set(x1 - 1, y, c)

    def stitch(self, x0, y0, x1, y1, c1, c2):
        """A one-pixel two-colour dither over [x0, x1) x [y0, y1)."""
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.set(x, y, c1 if (x + y) % 2 == 0 else c2)

    def text(self, x, y, s, c, scale=1):
        for i, ch in enumerate(s):
            rows = FONT[ch]
            for r, bits in enumerate(rows):
                for k, b in enumerate(bits):
                    if b == "1":
                        for dy in range(scale):
                            for dx in range(scale):
                                self.set(x + (i * 6 + k) * scale + dx, y + r * scale + dy, c)

    def map(self, f):
        out = Canvas(self.w, self.h)
        out.px = [[f(p) for p in row] for row in self.px]
        return out

    def bmp_bytes(self):
        row_len = (self.w * 3 + 3) & ~3
        pad = b"\0" * (row_len - self.w * 3)
        body = bytearray()
        for y in range(self.h - 1, -1, -1):
            for (r, g, b) in self.px[y]:
                body += bytes((b, g, r))
            body += pad
        header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(body), 0, 0, 14 + 40)
        info = struct.pack("<IiiHHIIiiII", 40, self.w, self.h, 1, 24, 0, len(body), 2835, 2835, 0, 0)
        return header + info + bytes(body)


# ---------------------------------------------------------------------------
# The template pictures. Each entry: id -> (width, height, drawing function,
# id of its lighter look or None, tolerance it is searched with).

def emblem(w, h, bg, edge, c1, c2, inset=2):
    """A framed dithered plate: the common body of the small marks."""
    cv = Canvas(w, h, bg)
    cv.frame(inset - 1, inset - 1, w - inset + 1, h - inset + 1, edge)
    cv.stitch(inset, inset, w - inset, h - inset, c1, c2)
    return cv


def diamond_mark(w, h, bg, edge, c1, c2):
    """A dithered diamond on the background, outlined."""
    cv = Canvas(w, h, bg)
    cx, cy = (w - 1) / 2.0, (h - 1) / 2.0
    rx, ry = w / 2.0, h / 2.0
    for y in range(h):
        for x in range(w):
            d = abs(x - cx) / rx + abs(y - cy) / ry
            if d <= 0.72:
                cv.set(x, y, c1 if (x + y) % 2 == 0 else c2)
            elif d <= 1.0:
                cv.set(x, y, edge)
    return cv


def caption(w, h, bg, ink, text, c1, c2, text_y=2, stitch_rows=(10, 12)):
    """A button caption: text in the pixel font over a dithered underline."""
    cv = Canvas(w, h, bg)
    tw = text_width(text)
    cv.text((w - tw) // 2, text_y, text, ink)
    x0 = (w - tw) // 2
    cv.stitch(x0, stitch_rows[0], x0 + tw, stitch_rows[1], c1, c2)
    return cv


P = PALETTE

# Stitch colour pairs, one per family; the two colours of a pair differ widely.
S = {
    157: ((0, 204, 102), (204, 0, 204)),
    171: ((255, 204, 0), (0, 51, 204)),
    172: ((0, 255, 255), (153, 0, 0)),
    174: ((102, 255, 0), (51, 0, 153)),
    175: ((255, 102, 255), (0, 102, 0)),
    177: ((204, 255, 102), (102, 0, 51)),
    178: ((255, 153, 102), (0, 0, 102)),
    181: ((153, 204, 255), (102, 51, 0)),
    182: ((255, 255, 102), (51, 102, 102)),
    179: ((0, 153, 255), (255, 102, 0)),
    185: ((255, 0, 102), (0, 204, 204)),
    186: ((204, 255, 255), (153, 0, 102)),
    188: ((255, 204, 153), (0, 51, 51)),
    190: ((204, 153, 51), (51, 51, 102)),
    191: ((153, 255, 153), (153, 0, 153)),
    192: ((255, 153, 204), (0, 102, 51)),
    194: ((51, 255, 204), (204, 51, 0)),
    196: ((255, 255, 204), (51, 0, 102)),
    988: ((255, 0, 0), (0, 255, 255)),
    994: ((204, 102, 255), (51, 153, 0)),
    995: ((102, 204, 255), (153, 51, 51)),
    996: ((0, 0, 255), (255, 255, 0)),
    997: ((255, 0, 255), (0, 255, 0)),
    998: ((0, 255, 0), (255, 0, 255)),
}


def pair_light(cv):
    """The lighter look of a hovered piece: everything HOVER_PERCENT towards white."""
    return cv.map(lambda c: lighter(c, HOVER_PERCENT))


def single_light(tol):
    """The lighter look of a piece searched by one picture only: lighter by
    less than the tolerance it is searched with, so it is still found."""
    d = max(1, tol - 8)
    return lambda cv: cv.map(lambda c: plus(c, d))


def t157():  # the info panel's lower-right corner rivet (board screen)
    cv = Canvas(11, 11, P["Panel"])
    for i in range(11):
        cv.set(10, i, P["PanelEdge"])
        cv.set(i, 10, P["PanelEdge"])
    cv.stitch(2, 2, 9, 9, *S[157])
    cv.frame(1, 1, 10, 10, (230, 230, 120))
    return cv


def t171():  # the jewel of the title logo
    return diamond_mark(11, 11, P["Panel"], (250, 250, 250), *S[171])


def t172():  # the corner jewel of the title's Play button
    return emblem(11, 11, P["BtnTitle"], (255, 220, 220), *S[172])


def t174():  # a hanging ribbon beside the offer of marker 5
    cv = Canvas(12, 27, P["Panel"])
    cv.rect(1, 0, 11, 22, (200, 40, 40))
    cv.stitch(3, 2, 9, 20, *S[174])
    for i in range(5):  # the ribbon's forked tail
        cv.set(1 + i, 22 + i, (200, 40, 40))
        cv.set(10 - i, 22 + i, (200, 40, 40))
    return cv


def t175():  # the left end of marker 5's button
    cv = Canvas(12, 27, P["BtnMarker5"])
    cv.frame(0, 0, 12, 27, (230, 200, 255))
    cv.stitch(2, 3, 10, 24, *S[175])
    return cv


def list_bullet(n):
    def draw():
        return emblem(11, 11, P["Panel"], (240, 240, 240), *S[n], inset=2)
    return draw


def t179():  # the table icon of a list entry
    cv = Canvas(30, 33, P["BtnList"])
    cv.frame(0, 0, 30, 33, (200, 250, 255))
    cv.rect(3, 3, 27, 30, (14, 60, 72))
    cv.stitch(5, 5, 25, 28, *S[179])
    cv.frame(4, 4, 26, 29, (240, 240, 240))
    return cv


def t185():  # the ornament above the mode buttons
    return diamond_mark(11, 11, P["Panel"], (255, 230, 120), *S[185])


def t186():  # part of the Classic button's caption
    return caption(51, 13, P["BtnClassic"], P["Ink"], "CLASSIC", *S[186], text_y=2, stitch_rows=(10, 12))


def t188():  # part of the Blitz button's caption
    return caption(45, 15, P["BtnBlitz"], P["Ink"], "BLITZ", *S[188], text_y=2, stitch_rows=(10, 13))


def t190():  # the lock marker on a gem
    cv = Canvas(7, 7, (90, 90, 110))
    cv.rect(2, 0, 5, 1, (210, 210, 220))     # the shackle
    cv.set(1, 1, (210, 210, 220))
    cv.set(5, 1, (210, 210, 220))
    cv.set(1, 2, (210, 210, 220))
    cv.set(5, 2, (210, 210, 220))
    cv.set(2, 1, (90, 90, 110))
    cv.set(3, 1, (90, 90, 110))
    cv.set(4, 1, (90, 90, 110))
    cv.stitch(0, 3, 7, 7, *S[190])           # the body
    return cv


def t191():  # the ornament beside marker 3's button
    return emblem(11, 11, P["Panel"], (250, 250, 250), *S[191], inset=1)


def t192():  # marker 3's button caption
    return caption(85, 15, P["BtnInter3"], P["Ink"], "COLLECT BONUS", *S[192], text_y=2, stitch_rows=(10, 13))


def t194():  # the arrow icon on marker 2's button
    cv = Canvas(10, 13, P["BtnInter2"])
    cv.stitch(1, 1, 9, 12, *S[194])
    for i in range(4):
        cv.set(1 + i, 2 + i, (250, 250, 250))
        cv.set(1 + i, 10 - i, (250, 250, 250))
    return cv


def t196():  # the first word of marker 2's button caption
    cv = Canvas(22, 15, P["BtnInter2"])
    cv.text(0, 2, "GO", P["Ink"])
    cv.stitch(13, 2, 22, 9, *S[196])
    cv.stitch(0, 11, 22, 13, *S[196])
    return cv


def t988():  # the page marker: a dithered badge of the game site
    cv = Canvas(23, 23, (0, 0, 0))
    cv.stitch(0, 0, 23, 23, *S[988])
    cv.frame(4, 4, 19, 19, (255, 255, 255))
    cv.stitch(6, 6, 17, 17, (0, 0, 255), (255, 255, 0))
    return cv


def t994():  # the emblem of marker 1's screen
    cv = Canvas(23, 23, P["Panel"])
    cv.frame(0, 0, 23, 23, (250, 250, 250))
    cv.stitch(2, 2, 21, 21, *S[994])
    cv.text(9, 8, "1", (250, 250, 250))
    return cv


def t995():  # the gift icon of marker 1's button
    cv = Canvas(33, 28, P["BtnInter1"])
    cv.frame(2, 2, 31, 26, (240, 255, 240))
    cv.stitch(3, 3, 30, 25, *S[995])
    cv.rect(15, 3, 18, 25, (250, 230, 60))   # the ribbon of the gift
    cv.rect(3, 12, 30, 15, (250, 230, 60))
    return cv


def gameover_mark(w, h, n):
    def draw():
        cv = Canvas(w, h, P["OverPanel"])
        cv.stitch(1, 1, w - 1, h - 1, *S[n])
        cv.frame(0, 0, w, h, (250, 250, 250))
        return cv
    return draw


TEMPLATES = [
    # id, width, height, draw, light id (pair) or None, tolerance
    (157, 11, 11, t157, None, 25),
    (171, 11, 11, t171, None, 25),
    (172, 11, 11, t172, 173, 30),
    (174, 12, 27, t174, None, 35),
    (175, 12, 27, t175, 176, 35),
    (177, 11, 11, list_bullet(177), None, 25),
    (178, 11, 11, list_bullet(178), None, 25),
    (179, 30, 33, t179, 180, 25),
    (181, 11, 11, list_bullet(181), None, 25),
    (182, 11, 11, list_bullet(182), None, 25),
    (185, 11, 11, t185, None, 25),
    (186, 51, 13, t186, 187, 25),
    (188, 45, 15, t188, 189, 25),
    (190, 7, 7, t190, None, 25),
    (191, 11, 11, t191, None, 25),
    (192, 85, 15, t192, 193, 25),
    (194, 10, 13, t194, 195, 15),
    (196, 22, 15, t196, 197, 25),
    (988, 23, 23, t988, None, 25),
    (994, 23, 23, t994, None, 15),
    (995, 33, 28, t995, None, 25),
    (996, 7, 25, gameover_mark(7, 25, 996), None, 50),
    (997, 6, 25, gameover_mark(6, 25, 997), None, 50),
    (998, 7, 23, gameover_mark(7, 23, 998), None, 50),
]

# ---------------------------------------------------------------------------
# Gem tiles: one board cell each (47 x 47), the gem centred at (23, 23).

GEM_TILE = 47
GEM_BASE_ID = 21000  # + colour id (1..7); 21000 is the empty cell

# The board reader's rules, in order: (colour, tolerance, least count, id).
RULES = [
    ((5, 223, 27), 21, 1, 1),
    ((103, 220, 101), 21, 1, 1),
    ((253, 27, 56), 21, 1, 5),
    ((239, 15, 239), 21, 1, 3),
    ((234, 124, 252), 21, 1, 3),
    ((254, 122, 23), 21, 1, 2),
    ((254, 250, 36), 21, 1, 6),
    ((22, 119, 239), 21, 1, 7),
    ((168, 168, 168), 7, 6, 4),
    ((249, 250, 227), 1, 6, 4),
]

# Three tones per gem: body (the reader's colour), shade, highlight.
GEMS = {
    1: ((5, 223, 27), (3, 140, 18), (150, 255, 160)),        # green
    2: ((254, 122, 23), (170, 70, 10), (255, 200, 150)),     # orange
    3: ((239, 15, 239), (140, 8, 140), (255, 170, 255)),     # purple
    4: ((249, 250, 227), (168, 168, 168), (255, 255, 255)),  # white
    5: ((253, 27, 56), (150, 12, 30), (255, 160, 170)),      # red
    6: ((254, 250, 36), (170, 160, 12), (255, 255, 190)),    # yellow
    7: ((22, 119, 239), (10, 60, 140), (160, 200, 255)),     # blue
}


def gem_shape(colour, dx, dy):
    """Distance-like measure of a point from the gem's centre: < 1 inside."""
    ax, ay = abs(dx), abs(dy)
    if colour == 1:   # square
        return max(ax, ay) / 15.5
    if colour == 2:   # hexagon
        return max(ay / 16.0, (ax * 0.866 + ay * 0.5) / 16.0)
    if colour == 3:   # triangle pointing down
        return max(-dy / 14.0, (ax + 0.55 * dy) / 8.25)
    if colour == 4:   # round
        return (ax * ax + ay * ay) ** 0.5 / 16.5
    if colour == 5:   # diamond
        return (ax + ay) / 19.0
    if colour == 6:   # octagon
        return max(ax / 16.0, ay / 16.0, (ax + ay) / 22.0)
    return ((ax / 17.0) ** 2 + (ay / 14.0) ** 2) ** 0.5  # blue: oval


def gem_tile(colour):
    cv = Canvas(GEM_TILE, GEM_TILE, P["Board"])
    cv.frame(0, 0, GEM_TILE, GEM_TILE, P["BoardLine"])
    if colour == 0:
        return cv
    body, shade, light = GEMS[colour]
    for y in range(GEM_TILE):
        for x in range(GEM_TILE):
            dx, dy = x - 23, y - 23
            d = gem_shape(colour, dx, dy)
            if d < 1.0:
                if d > 0.80 or (dx + dy > 8 and d > 0.55):
                    c = shade
                elif dx + dy < -8 and d < 0.6:
                    c = light
                else:
                    c = body
                cv.set(x, y, c)
    return cv


def classify(square):
    """The board reader's colour rules over a list of pixels."""
    for target, tol, least, cid in RULES:
        n = sum(1 for p in square if all(abs(p[i] - target[i]) <= tol for i in range(3)))
        if n >= least:
            return cid
    return 0


def sample_square(cv):
    return [cv.get(x, y) for y in range(23 - 12, 23 + 13) for x in range(23 - 12, 23 + 13)]


def check_gems(tiles, lock):
    """Every gem reads as its own colour, plain and with the lock drawn where
    the screens draw it; the lock adds no black and no reader colour."""
    errors = []
    for colour, cv in tiles.items():
        got = classify(sample_square(cv))
        if got != colour:
            errors.append("gem %d reads as %d" % (colour, got))
        black = sum(1 for p in sample_square(cv) if p == (0, 0, 0))
        if black:
            errors.append("gem %d holds %d black pixels" % (colour, black))
        locked = Canvas(GEM_TILE, GEM_TILE)
        locked.px = [row[:] for row in cv.px]
        for y in range(7):
            for x in range(7):
                locked.set(LOCK_AT[0] + x, LOCK_AT[1] + y, lock.get(x, y))
        got = classify(sample_square(locked))
        if got != colour:
            errors.append("locked gem %d reads as %d" % (colour, got))
    return errors


# Where the screens put the lock marker and the bonus sign in a tile.
LOCK_AT = (27, 27)      # top-left of the 7 x 7 marker: inside the sample square
BONUS_AT = (20, 20)     # top-left of the 7 x 7 black star


# ---------------------------------------------------------------------------
# Output.

def write_bmp(name, cv):
    with open(os.path.join(BITMAPS, name), "wb") as f:
        f.write(cv.bmp_bytes())


def rgb_macro(c):
    return "RGB(%d, %d, %d)" % c


def write_palette_header():
    lines = [
        "// Written by tools/make_art.py: the pixel font and the colours that the",
        "// screens share with the pictures. Edit the script, not this file.",
        "#pragma once",
        "#include <windows.h>",
        "",
        "namespace sim {",
        "namespace art {",
        "",
    ]
    for name, c in PALETTE.items():
        lines.append("const COLORREF k%s = %s;" % (name, rgb_macro(c)))
    lines += [
        "",
        "const int kHoverPercent = %d;  // a hovered face: this many percent towards white" % HOVER_PERCENT,
        "const int kGemTile = %d;" % GEM_TILE,
        "const int kGemBaseId = %d;      // + colour id; the empty cell is kGemBaseId" % GEM_BASE_ID,
        "const int kLightOffset = %d;    // id of the lighter look of a single picture" % LIGHT_OFFSET,
        "const int kLockAtX = %d, kLockAtY = %d;    // lock marker's top-left in a tile" % LOCK_AT,
        "const int kBonusAtX = %d, kBonusAtY = %d;  // bonus star's top-left in a tile" % BONUS_AT,
        "",
        "// 5 x 7 glyphs: bit 4 of a row is the leftmost pixel.",
        "struct Glyph {",
        "    char ch;",
        "    unsigned char rows[7];",
        "};",
        "",
        "const Glyph kFont[] = {",
    ]
    for ch in sorted(FONT):
        rows = ", ".join("0x%02X" % int(r, 2) for r in FONT[ch])
        esc = "\\'" if ch == "'" else ch
        lines.append("    {'%s', {%s}}," % (esc, rows))
    lines += [
        "};",
        "",
        "}  // namespace art",
        "}  // namespace sim",
        "",
    ]
    with open(os.path.join(ROOT, "sim", "ArtPalette.h"), "w") as f:
        f.write("\n".join(lines))


def main():
    os.makedirs(BITMAPS, exist_ok=True)
    rc = [
        "// Written by tools/make_art.py: the game stand-in's pictures.",
        "// Paths are relative to the repository root (on the include path).",
        "",
    ]
    seen = set()

    def add(rid, name, cv, w=None, h=None):
        if w is not None and (cv.w, cv.h) != (w, h):
            sys.exit("picture %s is %dx%d, not %dx%d" % (name, cv.w, cv.h, w, h))
        if rid in seen:
            sys.exit("resource id %d used twice" % rid)
        seen.add(rid)
        write_bmp(name, cv)
        rc.append("%d BITMAP \"resources/bitmaps/%s\"" % (rid, name))

    for rid, w, h, draw, light_id, tol in TEMPLATES:
        cv = draw()
        add(rid, "%d.bmp" % rid, cv, w, h)
        if light_id is not None:
            add(light_id, "%d.bmp" % light_id, pair_light(cv), w, h)
        else:
            add(rid + LIGHT_OFFSET, "%d_light.bmp" % rid, single_light(tol)(cv), w, h)

    tiles = {c: gem_tile(c) for c in range(1, 8)}
    lock = t190()
    errors = check_gems(tiles, lock)
    if errors:
        sys.exit("gem check failed: " + "; ".join(errors))
    add(GEM_BASE_ID, "gem0.bmp", gem_tile(0))
    for c, cv in tiles.items():
        add(GEM_BASE_ID + c, "gem%d.bmp" % c, cv)

    with open(os.path.join(ROOT, "resources", "sim_art.rc"), "w") as f:
        f.write("\n".join(rc) + "\n")
    write_palette_header()
    print("wrote %d pictures" % len(seen))


if __name__ == "__main__":
    main()
