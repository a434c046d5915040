#!/usr/bin/env python3
"""Draws the program's icons and writes them as .ico files plus the raw
RT_ICON / RT_GROUP_ICON blobs that app.rc includes with fixed ids.

Outputs (in resources/art/):
  cross.ico          16x16 4 bpp (16 colours) + 32x32 8 bpp (256 colours)
  cross-16.icon      RT_ICON 30001 image (BITMAPINFOHEADER + palette + XOR + AND)
  cross-32.icon      RT_ICON 30002 image
  cross.icongroup    RT_GROUP_ICON 1 directory naming 30001 and 30002
  blank.ico          fully transparent 16x16 and 32x32 (4 bpp)

Standard library only: the cross is drawn by supersampling a polygon.
"""
import os
import struct
import sys

OUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

# The standard 16-colour VGA palette (RGB).
VGA16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]


def palette256():
    """Black first, the VGA colours, then a grey ramp and a colour cube."""
    pal = list(VGA16)
    for g in range(8, 256, 8):
        pal.append((g, g, g))
    for r in range(6):
        for gg in range(6):
            for b in range(6):
                if len(pal) < 256:
                    pal.append((r * 51, gg * 51, b * 51))
    while len(pal) < 256:
        pal.append((0, 0, 0))
    return pal[:256]


def cross_polygon(size):
    """Latin cross with flared ends, in a unit square (0..1), as a list of
    polygons (each a list of (x, y)). The bar sits above the middle; the
    lower arm is the longest. Every arm widens towards its end."""
    cx = 0.5
    bar_y = 0.34          # centre line of the crossbar
    w_in = 0.085          # half width of an arm where it meets the centre
    w_out = 0.17          # half width of an arm at its flared end
    top, bottom = 0.03, 0.97
    left, right = 0.12, 0.88
    # One outline, clockwise from the top left of the upper arm.
    return [[
        (cx - w_out, top), (cx + w_out, top),                 # top end
        (cx + w_in, bar_y - w_in),                            # inner corner top right
        (right, bar_y - w_out), (right, bar_y + w_out),       # right end
        (cx + w_in, bar_y + w_in),                            # inner corner bottom right
        (cx + w_out * 1.05, bottom), (cx - w_out * 1.05, bottom),  # foot
        (cx - w_in, bar_y + w_in),                            # inner corner bottom left
        (left, bar_y + w_out), (left, bar_y - w_out),         # left end
        (cx - w_in, bar_y - w_in),                            # inner corner top left
    ]]


# The 16 x 16 image is drawn by hand: at this size a polygon leaves the flares
# to chance. '#' is black, '.' transparent.
CROSS16 = [
    ".....######.....",
    "......####......",
    ".......##.......",
    ".#.....##.....#.",
    ".##....##....##.",
    ".##############.",
    ".##############.",
    ".##....##....##.",
    ".#.....##.....#.",
    ".......##.......",
    ".......##.......",
    ".......##.......",
    ".......##.......",
    ".......##.......",
    "......####......",
    ".....######.....",
]


def inside(poly, x, y):
    n = len(poly)
    c = False
    j = n - 1
    for i in range(n):
        xi, yi = poly[i]
        xj, yj = poly[j]
        if (yi > y) != (yj > y):
            xint = xi + (y - yi) * (xj - xi) / (yj - yi)
            if x < xint:
                c = not c
        j = i
    return c


def coverage(size, ss=8):
    """Fraction of each pixel covered by the cross (row-major, top row first)."""
    polys = cross_polygon(size)
    cov = []
    for py in range(size):
        row = []
        for px in range(size):
            hits = 0
            for sy in range(ss):
                for sx in range(ss):
                    x = (px + (sx + 0.5) / ss) / size
                    y = (py + (sy + 0.5) / ss) / size
                    if any(inside(p, x, y) for p in polys):
                        hits += 1
            row.append(hits / (ss * ss))
        cov.append(row)
    return cov


def dib(size, bpp, pal, index, opaque):
    """One icon image: BITMAPINFOHEADER (height doubled), palette, XOR, AND.
    index(x, y) -> palette index, opaque(x, y) -> bool; y counts from the top."""
    ncol = 1 << bpp
    hdr = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bpp, 0, 0, 0, 0, 0, 0)
    palb = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in pal[:ncol])
    xor_stride = ((size * bpp + 31) // 32) * 4
    and_stride = ((size + 31) // 32) * 4
    xor = bytearray()
    andm = bytearray()
    for y in range(size - 1, -1, -1):          # bottom-up
        row = bytearray(xor_stride)
        mrow = bytearray(and_stride)
        for x in range(size):
            op = opaque(x, y)
            v = index(x, y) if op else 0
            if bpp == 8:
                row[x] = v
            elif bpp == 4:
                row[x // 2] |= (v & 15) << (4 if x % 2 == 0 else 0)
            if not op:
                mrow[x // 8] |= 0x80 >> (x % 8)
        xor += row
        andm += mrow
    size_image = len(xor) + len(andm)
    hdr = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bpp, 0, size_image, 0, 0, 0, 0)
    return hdr + palb + bytes(xor) + bytes(andm)


def ico_file(images):
    """images: list of (size, bpp, data)."""
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    body = b""
    for size, bpp, data in images:
        colors = (1 << bpp) if bpp < 8 else 0
        out += struct.pack("<BBBBHHII", size % 256, size % 256, colors, 0, 1, bpp, len(data), offset)
        offset += len(data)
        body += data
    return out + body


def group_dir(images):
    """images: list of (size, bpp, data, id) -> RT_GROUP_ICON data."""
    out = struct.pack("<HHH", 0, 1, len(images))
    for size, bpp, data, rid in images:
        colors = (1 << bpp) if bpp < 8 else 0
        out += struct.pack("<BBBBHHIH", size % 256, size % 256, colors, 0, 1, bpp, len(data), rid)
    return out


def write(name, data):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)
    print("wrote", os.path.join(OUT, name), len(data), "bytes")


def main():
    images = []
    for size, bpp in ((16, 4), (32, 8)):
        pal = VGA16 if bpp == 4 else palette256()
        if size == 16:
            cov = [[1.0 if ch == "#" else 0.0 for ch in row] for row in CROSS16]
        else:
            cov = coverage(size)
        img = dib(size, bpp, pal,
                  index=lambda x, y: 0,                      # black
                  opaque=lambda x, y, c=cov: c[y][x] >= 0.5)
        images.append((size, bpp, img))
    write("cross.ico", ico_file(images))
    write("cross-16.icon", images[0][2])
    write("cross-32.icon", images[1][2])
    write("cross.icongroup", group_dir([(16, 4, images[0][2], 30001), (32, 8, images[1][2], 30002)]))

    blank = []
    for size in (16, 32):
        blank.append((size, 4, dib(size, 4, VGA16, lambda x, y: 0, lambda x, y: False)))
    write("blank.ico", ico_file(blank))


if __name__ == "__main__":
    sys.exit(main())
