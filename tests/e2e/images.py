"""Pictures: RGB images, the program's JPEGs through ImageMagick, PNG for the
artifacts, and the comparisons the scenarios make on them."""
import struct
import subprocess
import zlib


class Image:
    """RGB pixels, row by row; origin is where the image's top left lies on
    the screen when it shows a part of it."""

    def __init__(self, width, height, rgb, origin=(0, 0)):
        self.width, self.height, self.rgb = width, height, rgb
        self.origin = origin

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.rgb[i:i + 3])

    def crop(self, x, y, w, h):
        rows = []
        for row in range(y, y + h):
            start = 3 * (row * self.width + x)
            rows.append(self.rgb[start:start + 3 * w])
        return Image(w, h, b"".join(rows), (self.origin[0] + x, self.origin[1] + y))

    def save_png(self, path):
        raw = b"".join(b"\0" + self.rgb[3 * self.width * y:3 * self.width * (y + 1)] for y in range(self.height))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)))
            f.write(chunk(b"IDAT", zlib.compress(raw, 3)))
            f.write(chunk(b"IEND", b""))


def load_jpeg(path):
    """Decodes a picture with ImageMagick into an Image."""
    size = subprocess.run(["convert", path, "-format", "%w %h", "info:"], check=True,
                          capture_output=True, text=True).stdout.split()
    rgb = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
    return Image(int(size[0]), int(size[1]), rgb)


def difference(a, ax, ay, b, bx, by, w, h, step=3, skip=None):
    """Mean absolute difference of two w x h regions, sampled on a grid; skip is a
    list of (x, y, w, h) rectangles of the first region to leave out."""
    total = count = 0
    for y in range(0, h, step):
        for x in range(0, w, step):
            if skip and any(sx <= x < sx + sw and sy <= y < sy + sh for sx, sy, sw, sh in skip):
                continue
            i = 3 * ((ay + y) * a.width + ax + x)
            j = 3 * ((by + y) * b.width + bx + x)
            total += abs(a.rgb[i] - b.rgb[j]) + abs(a.rgb[i + 1] - b.rgb[j + 1]) + abs(a.rgb[i + 2] - b.rgb[j + 2])
            count += 3
    return total / max(count, 1)


def count_pixels(image, x, y, w, h, predicate):
    n = 0
    for yy in range(y, y + h):
        for xx in range(x, x + w):
            if predicate(image.pixel(xx, yy)):
                n += 1
    return n


def is_grey_stone(p):
    r, g, b = p
    return 60 <= (r + g + b) / 3 <= 230 and max(p) - min(p) <= 40


def is_white(p):
    return min(p) >= 215
