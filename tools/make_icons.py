#!/usr/bin/env python3
"""Draws the assistant's icons.

Writes, from nothing but this script:
  resources/icons/128.ico   the program's icon (also the tray icon): a 32 x 32
                            and a 16 x 16 image of a 2 x 2 block of gems with
                            a clockwise turn arrow around it;
  resources/icons/133.ico   16 x 16: a loudspeaker with sound waves (the
                            options dialog's test-sound button);
  resources/icons/134.ico   16 x 16: an open folder (its browse button).

Run it from anywhere: python3 tools/make_icons.py
Every image is 32 bits per pixel with a one-bit transparency mask: a pixel is
either fully drawn or fully transparent, so the icons look the same on every
background and with every icon loader.
"""

import math
import os
import struct

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ICONS = os.path.join(ROOT, "resources", "icons")

CLEAR = None  # a transparent pixel

# Colours (red, green, blue).
NIGHT = (22, 26, 60)          # the program icon's tile
NIGHT_EDGE = (96, 112, 196)
ARROW = (255, 214, 64)
ARROW_EDGE = (150, 96, 0)
GEM_COLOURS = [(226, 44, 52), (40, 176, 72), (52, 104, 232), (250, 200, 40)]
INK = (24, 24, 24)
SPEAKER = (72, 72, 80)
SPEAKER_LIGHT = (150, 150, 160)
WAVE = (30, 90, 200)
FOLDER = (236, 188, 64)
FOLDER_DARK = (168, 120, 24)
FOLDER_LIGHT = (252, 226, 140)


def darker(c, percent):
    return tuple(v * (100 - percent) // 100 for v in c)


def lighter(c, percent):
    return tuple(v + (255 - v) * percent // 100 for v in c)


class Canvas:
    """A square picture of size x size pixels, row 0 at the top, all clear."""

    def __init__(self, size):
        self.size = size
        self.px = [[CLEAR] * size for _ in range(size)]

    def put(self, x, y, c):
        if 0 <= x < self.size and 0 <= y < self.size:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        """Fills the rectangle with both corners included."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, c)

    def fill(self, inside, c):
        """Fills every pixel whose centre satisfies inside(x, y)."""
        for y in range(self.size):
            for x in range(self.size):
                if inside(x + 0.5, y + 0.5):
                    self.px[y][x] = c

    def outline(self, c):
        """Draws c on every clear pixel that touches a drawn one (4-neighbour)."""
        drawn = [[p is not CLEAR for p in row] for row in self.px]
        for y in range(self.size):
            for x in range(self.size):
                if drawn[y][x]:
                    continue
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    nx, ny = x + dx, y + dy
                    if 0 <= nx < self.size and 0 <= ny < self.size and drawn[ny][nx]:
                        self.px[y][x] = c
                        break


def in_polygon(points):
    """A test for fill(): is a point inside the polygon (even-odd rule)?"""
    def inside(x, y):
        result = False
        n = len(points)
        for i in range(n):
            (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
            if (y0 > y) != (y1 > y):
                if x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                    result = not result
        return result
    return inside


# ---------------------------------------------------------------------------
# Icon 128: the program's icon.

def gem(cv, cx, cy, r, colour):
    """A diamond-shaped gem centred on (cx, cy) with a light upper-left facet."""
    cv.fill(lambda x, y: abs(x - cx) + abs(y - cy) <= r, darker(colour, 30))
    cv.fill(lambda x, y: abs(x - cx) + abs(y - cy) <= r - 1, colour)
    if r >= 4:
        cv.fill(lambda x, y: abs(x - cx) + abs(y - cy) <= r - 1
                and x < cx and y < cy and (cx - x) + (cy - y) > r * 0.45,
                lighter(colour, 45))


def turn_arrow(cv, cx, cy, r_in, r_out, head):
    """A clockwise arc around (cx, cy) from the top round to the left, with an
    arrow head at its end pointing up (the way the game turns a block)."""
    def on_arc(x, y):
        d = math.hypot(x - cx, y - cy)
        if not (r_in <= d <= r_out):
            return False
        # Angle measured clockwise from straight up, in degrees.
        a = math.degrees(math.atan2(x - cx, cy - y)) % 360
        return 20 <= a <= 250
    cv.fill(on_arc, ARROW)
    # The head sits at the arc's end (250 degrees: lower left), pointing on
    # round the circle (clockwise, towards the upper left).
    a = math.radians(250)
    rm = (r_in + r_out) / 2
    ex, ey = cx + rm * math.sin(a), cy - rm * math.cos(a)
    tx, ty = math.cos(a), math.sin(a)  # clockwise tangent direction
    nx, ny = math.sin(a), -math.cos(a)  # outward normal
    tip = (ex + tx * head, ey + ty * head)
    left = (ex + nx * head, ey + ny * head)
    right = (ex - nx * head, ey - ny * head)
    cv.fill(in_polygon([tip, left, right]), ARROW)


def app_icon(size):
    cv = Canvas(size)
    s = size / 32
    m = max(1, round(1 * s))
    # A dark rounded tile.
    cv.fill(in_rounded_square(0, size, 5 * s), NIGHT_EDGE)
    cv.fill(in_rounded_square(m, size - m, 4 * s), NIGHT)
    c = size / 2
    if size >= 32:
        turn_arrow(cv, c, c, 10.5, 13, 3.5)
        r, off = 4.5, 4.5
    else:
        r, off = 3, 3.5
    for i, (dx, dy) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        gem(cv, c + dx * off, c + dy * off, r, GEM_COLOURS[i])
    return cv


def in_rounded_square(lo, hi, r):
    """A test for fill(): is a point inside the square [lo, hi] x [lo, hi]
    with corners rounded to radius r?"""
    def inside(x, y):
        cx = min(max(x, lo + r), hi - r)
        cy = min(max(y, lo + r), hi - r)
        return math.hypot(x - cx, y - cy) <= r
    return inside


# ---------------------------------------------------------------------------
# Icon 133: play the sound.

def sound_icon():
    cv = Canvas(16)
    # The speaker: a box and a cone.
    cv.rect(1, 6, 3, 9, SPEAKER_LIGHT)
    cv.fill(in_polygon([(4, 6), (8, 2), (8, 14), (4, 10)]), SPEAKER)
    cv.outline(INK)
    # Two waves to its right.
    for r in (2.5, 5.5):
        cv.fill(lambda x, y, r=r: r - 0.6 <= math.hypot(x - 8.5, y - 8) <= r + 0.6
                and x > 9.6 and abs(y - 8) < r * 0.85, WAVE)
    return cv


# ---------------------------------------------------------------------------
# Icon 134: browse for a file.

def folder_icon():
    cv = Canvas(16)
    # The back of the folder with its tab.
    cv.rect(1, 3, 6, 4, FOLDER_DARK)
    cv.rect(1, 4, 13, 13, FOLDER_DARK)
    cv.rect(2, 5, 12, 12, FOLDER)
    # The open front flap, leaning to the right.
    cv.fill(in_polygon([(3.5, 7.5), (15.5, 7.5), (13, 13.5), (1, 13.5)]), FOLDER_LIGHT)
    cv.outline(INK)
    return cv


# ---------------------------------------------------------------------------
# The .ico file.

def dib(cv):
    """The image of one icon entry: a BITMAPINFOHEADER (height doubled for the
    mask), 32-bit BGRA rows bottom-up, then the one-bit AND mask bottom-up
    with rows padded to 32 bits (1 = transparent)."""
    n = cv.size
    header = struct.pack("<IiiHHIIiiII", 40, n, 2 * n, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = bytearray()
    mask = bytearray()
    mask_row_bytes = ((n + 31) // 32) * 4
    for y in range(n - 1, -1, -1):
        row_mask = bytearray(mask_row_bytes)
        for x in range(n):
            p = cv.px[y][x]
            if p is CLEAR:
                colour += bytes((0, 0, 0, 0))
                row_mask[x // 8] |= 0x80 >> (x % 8)
            else:
                colour += bytes((p[2], p[1], p[0], 255))
        mask += row_mask
    return header + bytes(colour) + bytes(mask)


def write_ico(name, canvases):
    images = [dib(cv) for cv in canvases]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for cv, image in zip(canvases, images):
        size = cv.size if cv.size < 256 else 0
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    out += b"".join(images)
    with open(os.path.join(ICONS, name), "wb") as f:
        f.write(out)


def main():
    os.makedirs(ICONS, exist_ok=True)
    write_ico("128.ico", [app_icon(32), app_icon(16)])
    write_ico("133.ico", [sound_icon()])
    write_ico("134.ico", [folder_icon()])


if __name__ == "__main__":
    main()
