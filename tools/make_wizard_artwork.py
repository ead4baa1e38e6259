#!/usr/bin/env python3
"""Draws the setup wizard's artwork and writes it under resources/orvsetup/.

All pictures are our own, drawn from simple shapes with the console's canvas
(make_artwork.py):
  app_main.ico  32x32, 16 colours: the program icon (the suite's ring of nodes
                with a setup wand across it)
  orvlogo.bmp   148x325, 256 colours: the picture at the left of every page

Standard library only. Run from anywhere:
  python3 tools/make_wizard_artwork.py [output-folder]
The files it writes are committed; run it again only to change the artwork.
"""

import math
import os
import struct
import sys

from make_artwork import (BLACK, CYAN, DARK_GREY, GREY, NAVY, TEAL, WHITE, YELLOW, Canvas,
                          draw_text, info_header, mask_rows)

# The sixteen colours of the standard VGA palette, in their usual order.
VGA16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
    (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
    (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]


def node_ring(c, cx, cy, radius, node, hub):
    """The suite's emblem: nodes on a ring, each linked to a hub."""
    c.ring(cx, cy, radius - node * 0.8, radius + node * 0.8, CYAN)
    for k in range(5):
        angle = -math.pi / 2 + k * 2 * math.pi / 5
        nx, ny = cx + radius * math.cos(angle), cy + radius * math.sin(angle)
        c.line(round(cx), round(cy), round(nx), round(ny), TEAL, max(1, node // 2))
        c.disc(nx, ny, node, YELLOW)
    c.disc(cx, cy, hub, WHITE)


def program_icon():
    c = Canvas(32, 32)
    c.disc(16, 16, 15.5, NAVY)
    node_ring(c, 16, 16, 9.75, 3, 3.5)
    # The wand: from the lower left across the ring, a star at its tip.
    c.line(4, 28, 22, 10, WHITE, 2)
    c.line(4, 28, 9, 23, DARK_GREY, 2)
    for dx, dy in ((0, -3), (0, 3), (-3, 0), (3, 0)):
        c.line(24, 8, 24 + dx, 8 + dy, YELLOW)
    c.disc(24, 8, 1.5, WHITE)
    return c


def logo_picture():
    """The panel fills the logo frame (84 x 200 dialog units, 126 x 325 pixels
    with the dialog's 8-point font); the columns past it are the dialog's
    button face, so the part of the picture that lies beyond the frame when
    it is painted there does not show."""
    width, height = 148, 325
    panel = 126
    c = Canvas(width, height, GREY)
    # A panel shading from teal at the top to navy at the bottom.
    for y in range(2, height - 2):
        t = (y - 2) / (height - 5)
        colour = tuple(round(a + (b - a) * t) for a, b in zip(TEAL, NAVY))
        c.rect(2, y, panel - 3, y, colour)
    c.rect(2, 2, panel - 3, 2, WHITE)
    c.rect(2, 2, 2, height - 3, WHITE)
    c.rect(2, height - 3, panel - 3, height - 3, BLACK)
    c.rect(panel - 3, 2, panel - 3, height - 3, BLACK)
    scale = 2
    text_width = 7 * 6 * scale - scale
    draw_text(c, "ORVALIS", (panel - text_width) // 2, 32, scale, WHITE, shadow=BLACK)
    node_ring(c, panel / 2, 150, 40, 7, 9)
    # A chain of linked nodes running down to the foot of the panel.
    for k in range(5):
        y = 225 + k * 20
        if k:
            c.line(round(panel / 2), y - 20, round(panel / 2), y, CYAN, 2)
        c.disc(panel / 2, y, 4, YELLOW)
    return c


def palette_of(canvas, limit):
    colours = sorted({p for row in canvas.pixels for p in row})
    if len(colours) > limit:
        raise SystemExit(f"{len(colours)} colours do not fit a palette of {limit}")
    return colours


def indexed_rows(canvas, index, bits):
    """Bottom-up rows of palette indices, packed to bits a pixel, padded to four bytes."""
    per_byte = 8 // bits
    stride = ((canvas.width * bits + 31) // 32) * 4
    rows = []
    for y in range(canvas.height - 1, -1, -1):
        row = bytearray(stride)
        for x, pixel in enumerate(canvas.pixels[y]):
            shift = (per_byte - 1 - x % per_byte) * bits
            row[x // per_byte] |= index[pixel] << shift
        rows.append(bytes(row))
    return b"".join(rows)


def palette_bytes(colours, size):
    data = b"".join(bytes((b, g, r, 0)) for r, g, b in colours)
    return data + b"\0" * (4 * (size - len(colours)))


def write_bmp_256(path, canvas):
    colours = palette_of(canvas, 256)
    index = {colour: i for i, colour in enumerate(colours)}
    pixels = indexed_rows(canvas, index, 8)
    header = info_header(canvas.width, canvas.height, 8, len(pixels), 256)
    palette = palette_bytes(colours, 256)
    offset = 14 + len(header) + len(palette)
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    with open(path, "wb") as f:
        f.write(file_header + header + palette + pixels)


def write_icon_16(path, canvas):
    index = {colour: i for i, colour in enumerate(VGA16)}
    for row in canvas.pixels:
        for pixel in row:
            if pixel not in index:
                raise SystemExit(f"{pixel} is not one of the sixteen colours")
    colour = indexed_rows(canvas, index, 4)
    mask = mask_rows(canvas, lambda x, y: not canvas.opaque[y][x])
    header = info_header(canvas.width, canvas.height * 2, 4, len(colour) + len(mask), 16)
    image = header + palette_bytes(VGA16, 16) + colour + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", canvas.width, canvas.height, 16, 0, 1, 4, len(image), 6 + 16)
    with open(path, "wb") as f:
        f.write(directory + entry + image)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources", "orvsetup")
    os.makedirs(out, exist_ok=True)
    write_icon_16(os.path.join(out, "app_main.ico"), program_icon())
    write_bmp_256(os.path.join(out, "orvlogo.bmp"), logo_picture())


if __name__ == "__main__":
    main()
