#!/usr/bin/env python3
"""Draws the console's artwork and writes it under resources/stackconf/.

All pictures are our own, drawn here from simple shapes:
  orvalis.ico   32x32, 24-bit: the program icon (a ring of linked nodes)
  iconize.ico   32x32, 24-bit: the About box icon (a small screen on a cable)
  about.bmp     160x40, 24-bit: the About box picture (a name plate)
  move.cur      32x32, monochrome: the pointer shown while a host entry moves

Standard library only. Run from anywhere:
  python3 tools/make_artwork.py [output-folder]
The files it writes are committed; run it again only to change the artwork.
"""

import math
import os
import struct
import sys

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
GREY = (192, 192, 192)
DARK_GREY = (128, 128, 128)
NAVY = (0, 0, 128)
TEAL = (0, 128, 128)
CYAN = (0, 255, 255)
YELLOW = (255, 255, 0)
RED = (192, 0, 0)


class Canvas:
    """A picture of RGB pixels plus a transparency mask, origin top left."""

    def __init__(self, width, height, fill=None):
        self.width = width
        self.height = height
        self.pixels = [[fill or BLACK for _ in range(width)] for _ in range(height)]
        self.opaque = [[fill is not None for _ in range(width)] for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour
            self.opaque[y][x] = True

    def rect(self, x0, y0, x1, y1, colour):
        """Filled rectangle, corners included."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, colour)

    def disc(self, cx, cy, radius, colour):
        for y in range(int(cy - radius) - 1, int(cy + radius) + 2):
            for x in range(int(cx - radius) - 1, int(cx + radius) + 2):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= radius * radius:
                    self.put(x, y, colour)

    def ring(self, cx, cy, inner, outer, colour):
        for y in range(int(cy - outer) - 1, int(cy + outer) + 2):
            for x in range(int(cx - outer) - 1, int(cx + outer) + 2):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if inner <= d <= outer:
                    self.put(x, y, colour)

    def line(self, x0, y0, x1, y1, colour, thickness=1):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            x = round(x0 + (x1 - x0) * i / steps)
            y = round(y0 + (y1 - y0) * i / steps)
            half = thickness // 2
            self.rect(x - half, y - half, x - half + thickness - 1, y - half + thickness - 1,
                      colour)


# A 5x7 pixel font, just the letters the name plate needs.
GLYPHS = {
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "V": ["10001", "10001", "10001", "10001", "01010", "01010", "00100"],
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "I": ["11111", "00100", "00100", "00100", "00100", "00100", "11111"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
}


def draw_text(canvas, text, x, y, scale, colour, shadow=None):
    for ch in text:
        glyph = GLYPHS[ch]
        for row, bits in enumerate(glyph):
            for col, bit in enumerate(bits):
                if bit == "1":
                    px, py = x + col * scale, y + row * scale
                    if shadow:
                        canvas.rect(px + 1, py + 1, px + scale, py + scale, shadow)
                    canvas.rect(px, py, px + scale - 1, py + scale - 1, colour)
        x += 6 * scale


def program_icon():
    c = Canvas(32, 32)
    c.disc(16, 16, 15.5, NAVY)
    c.ring(16, 16, 8.5, 11, CYAN)
    # Five nodes on the ring, linked to the hub in the middle.
    for k in range(5):
        angle = -math.pi / 2 + k * 2 * math.pi / 5
        nx, ny = 16 + 9.75 * math.cos(angle), 16 + 9.75 * math.sin(angle)
        c.line(16, 16, round(nx), round(ny), TEAL)
        c.disc(nx, ny, 3, YELLOW)
    c.disc(16, 16, 3.5, WHITE)
    return c


def about_icon():
    c = Canvas(32, 32)
    # A small screen on a stand, with a cable leaving to the right.
    c.rect(3, 3, 26, 20, DARK_GREY)
    c.rect(2, 2, 25, 19, GREY)
    c.rect(5, 5, 22, 16, NAVY)
    c.rect(7, 7, 14, 8, CYAN)
    c.rect(7, 10, 19, 11, CYAN)
    c.rect(7, 13, 16, 14, CYAN)
    c.rect(10, 21, 17, 23, DARK_GREY)
    c.rect(6, 24, 21, 26, GREY)
    c.line(22, 25, 29, 25, BLACK)
    c.line(29, 25, 29, 30, BLACK)
    c.disc(29.5, 29.5, 2, RED)
    return c


def about_picture():
    c = Canvas(160, 40, GREY)
    # A shaded plate: teal fading to navy from left to right.
    for x in range(2, 158):
        t = (x - 2) / 155
        colour = tuple(round(a + (b - a) * t) for a, b in zip(TEAL, NAVY))
        c.rect(x, 2, x, 37, colour)
    c.rect(2, 2, 157, 2, WHITE)
    c.rect(2, 2, 2, 37, WHITE)
    c.rect(2, 37, 157, 37, BLACK)
    c.rect(157, 2, 157, 37, BLACK)
    # The name, and a row of linked nodes under it.
    draw_text(c, "ORVALIS", 18, 7, 3, WHITE, shadow=BLACK)
    for k in range(8):
        x = 20 + k * 17
        if k:
            c.line(x - 17, 33, x, 33, CYAN)
        c.disc(x + 0.5, 33.5, 2, YELLOW)
    return c


def move_pointer():
    """An arrow with a small page under its tail; the hotspot is the tip."""
    c = Canvas(32, 32)
    arrow = [
        "X",
        "XX",
        "XWX",
        "XWWX",
        "XWWWX",
        "XWWWWX",
        "XWWWWWX",
        "XWWWWWWX",
        "XWWWWWWWX",
        "XWWWWWXXXX",
        "XWWXWWX",
        "XWX XWWX",
        "XX  XWWX",
        "X    XWWX",
        "     XWWX",
        "      XX",
    ]
    for y, row in enumerate(arrow):
        for x, ch in enumerate(row):
            if ch == "X":
                c.put(x + 1, y + 1, BLACK)
            elif ch == "W":
                c.put(x + 1, y + 1, WHITE)
    # The page being carried.
    c.rect(10, 18, 22, 27, BLACK)
    c.rect(11, 19, 21, 26, WHITE)
    for y in (21, 23, 25):
        c.rect(13, y, 19, y, BLACK)
    return c, (1, 1)


def bmp_rows_24(canvas):
    """Bottom-up rows of BGR pixels, each padded to four bytes."""
    rows = []
    pad = (-canvas.width * 3) % 4
    for y in range(canvas.height - 1, -1, -1):
        row = bytearray()
        for r, g, b in canvas.pixels[y]:
            row += bytes((b, g, r))
        rows.append(bytes(row) + b"\0" * pad)
    return b"".join(rows)


def mask_rows(canvas, bit_of):
    """Bottom-up rows of one bit a pixel, each padded to four bytes."""
    rows = []
    stride = ((canvas.width + 31) // 32) * 4
    for y in range(canvas.height - 1, -1, -1):
        row = bytearray(stride)
        for x in range(canvas.width):
            if bit_of(x, y):
                row[x // 8] |= 0x80 >> (x % 8)
        rows.append(bytes(row))
    return b"".join(rows)


def info_header(width, height, bits, image_size, colours=0):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, image_size, 0, 0,
                       colours, 0)


def write_bmp(path, canvas):
    pixels = bmp_rows_24(canvas)
    header = info_header(canvas.width, canvas.height, 24, len(pixels))
    offset = 14 + len(header)
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    with open(path, "wb") as f:
        f.write(file_header + header + pixels)


def icon_image_24(canvas):
    """The DIB of one icon image: the colour bits, then the transparency mask."""
    colour = bmp_rows_24(canvas)
    mask = mask_rows(canvas, lambda x, y: not canvas.opaque[y][x])
    header = info_header(canvas.width, canvas.height * 2, 24, len(colour) + len(mask))
    return header + colour + mask


def cursor_image_mono(canvas):
    """A two-colour DIB: black and white, transparent where nothing is drawn."""
    palette = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    xor = mask_rows(canvas, lambda x, y: canvas.opaque[y][x] and canvas.pixels[y][x] == WHITE)
    andmask = mask_rows(canvas, lambda x, y: not canvas.opaque[y][x])
    header = info_header(canvas.width, canvas.height * 2, 1, len(xor) + len(andmask), 2)
    return header + palette + xor + andmask


def write_icon_file(path, kind, canvas, image, hotspot=(0, 0)):
    """An .ico (kind 1) or .cur (kind 2) file holding one image."""
    if kind == 1:
        colours = 0
        field1, field2 = 1, 24  # planes, bits per pixel
    else:
        colours = 2
        field1, field2 = hotspot
    directory = struct.pack("<HHH", 0, kind, 1)
    entry = struct.pack("<BBBBHHII", canvas.width % 256, canvas.height % 256, colours, 0,
                        field1, field2, len(image), 6 + 16)
    with open(path, "wb") as f:
        f.write(directory + entry + image)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources", "stackconf")
    os.makedirs(out, exist_ok=True)

    icon = program_icon()
    write_icon_file(os.path.join(out, "orvalis.ico"), 1, icon, icon_image_24(icon))
    small = about_icon()
    write_icon_file(os.path.join(out, "iconize.ico"), 1, small, icon_image_24(small))
    write_bmp(os.path.join(out, "about.bmp"), about_picture())
    pointer, hotspot = move_pointer()
    write_icon_file(os.path.join(out, "move.cur"), 2, pointer, cursor_image_mono(pointer), hotspot)


if __name__ == "__main__":
    main()
