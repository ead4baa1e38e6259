#!/usr/bin/env python3
"""Writes the small images of the Qt host test dialog: an icon, a bitmap
with two known colours, and a cursor with a known hot spot. Run it in this
folder; the files it writes are kept in the repository."""
import struct


def bitmap_info(width, height, bits, image_size, colours=0):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, image_size, 0, 0, colours, 0)


def write_bmp(path):
    # 48 x 24, 24 bits: the left half red, the right half blue.
    width, height = 48, 24
    row = b"".join(b"\x00\x00\xff" if x < width // 2 else b"\xff\x00\x00" for x in range(width))
    pixels = row * height
    info = bitmap_info(width, height, 24, len(pixels))
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    with open(path, "wb") as f:
        f.write(header + info + pixels)


def write_ico(path):
    # 32 x 32, 32 bits: a teal square with a yellow diagonal, opaque.
    size = 32
    rows = []
    for y in range(size - 1, -1, -1):  # bottom-up
        row = b""
        for x in range(size):
            if abs(x - y) <= 1:
                row += b"\x00\xff\xff\xff"
            elif 2 <= x < 30 and 2 <= y < 30:
                row += b"\x80\x80\x00\xff"
            else:
                row += b"\x00\x00\x00\x00"
        rows.append(row)
    xor = b"".join(rows)
    mask = b"\x00\x00\x00\x00" * size
    payload = bitmap_info(size, size * 2, 32, len(xor) + len(mask)) + xor + mask
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(payload), 22)
    with open(path, "wb") as f:
        f.write(directory + payload)


def write_cur(path):
    # 32 x 32 monochrome: a white square with a black border, hot spot (3, 5).
    size = 32
    xor_rows, and_rows = [], []
    for y in range(size - 1, -1, -1):
        xor_bits, and_bits = 0, 0
        for x in range(size):
            inside = x < 16 and y < 16
            border = inside and (x in (0, 15) or y in (0, 15))
            bit = 1 << (31 - x)
            if not inside:
                and_bits |= bit  # transparent
            elif not border:
                xor_bits |= bit  # white
        xor_rows.append(struct.pack(">I", xor_bits))
        and_rows.append(struct.pack(">I", and_bits))
    palette = b"\x00\x00\x00\x00\xff\xff\xff\x00"
    xor, mask = b"".join(xor_rows), b"".join(and_rows)
    payload = bitmap_info(size, size * 2, 1, len(xor) + len(mask), 2) + palette + xor + mask
    directory = struct.pack("<HHH", 0, 2, 1) + struct.pack("<BBBBHHII", size, size, 2, 0, 3, 5, len(payload), 22)
    with open(path, "wb") as f:
        f.write(directory + payload)


if __name__ == "__main__":
    write_bmp("qt_test.bmp")
    write_ico("qt_test.ico")
    write_cur("qt_test.cur")
