"""Small drawing helpers shared by the picture scripts (PIL only, no numpy).
Everything is seeded, so a run gives the same pictures every time."""
import math
import os
import random

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont, ImageOps

ART = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

FONT_DIRS = ["/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF"]


def font(name, size):
    for d in FONT_DIRS:
        p = os.path.join(d, name)
        if os.path.exists(p):
            return ImageFont.truetype(p, size)
    raise SystemExit("font %s not found (install fonts-dejavu-core)" % name)


def noise(w, h, seed):
    """Uniform white noise, mode L."""
    rng = random.Random(seed)
    return Image.frombytes("L", (w, h), rng.randbytes(w * h))


def fbm(w, h, seed, octaves=6, base=4, persistence=0.55):
    """Fractal value noise, mode L, stretched to the full 0..255 range.
    base: size in pixels of the coarsest cell count along the short side."""
    acc = None
    weight_sum = 0.0
    amp = 1.0
    for o in range(octaves):
        cells = base * (2 ** o)
        cw = max(2, int(round(cells * w / min(w, h))))
        ch = max(2, int(round(cells * h / min(w, h))))
        layer = noise(cw, ch, seed * 131 + o).resize((w, h), Image.BICUBIC)
        if acc is None:
            acc = layer
            weight_sum = amp
        else:
            # running weighted average: acc = acc*(ws/(ws+amp)) + layer*(amp/(ws+amp))
            acc = Image.blend(acc, layer, amp / (weight_sum + amp))
            weight_sum += amp
        amp *= persistence
    return ImageOps.autocontrast(acc, cutoff=0.5)


def colorize(gray, stops):
    """Map an L image through a colour ramp: stops = [(level 0..255, (r,g,b)), ...]."""
    lut = [[], [], []]
    for v in range(256):
        for i in range(len(stops) - 1):
            a, ca = stops[i]
            b, cb = stops[i + 1]
            if v <= b or i == len(stops) - 2:
                t = 0.0 if b == a else max(0.0, min(1.0, (v - a) / (b - a)))
                for k in range(3):
                    lut[k].append(int(round(ca[k] + (cb[k] - ca[k]) * t)))
                break
    return Image.merge("RGB", [gray.point(lut[k]) for k in range(3)])


def scale_l(img, factor_l):
    """Multiply every channel of an RGB image by an L image read as 0..1 (255 = 1)."""
    return ImageChops.multiply(img, Image.merge("RGB", [factor_l] * 3))


def gain(gray, lo, hi):
    """Map an L image 0..255 to lo..hi (both 0..255)."""
    return gray.point(lambda v: int(round(lo + (hi - lo) * v / 255.0)))


def linear_gradient(w, h, p0, p1, v0, v1):
    """L image: v0 at point p0, v1 at point p1, linear along p0->p1, clamped."""
    dx, dy = p1[0] - p0[0], p1[1] - p0[1]
    ll = dx * dx + dy * dy
    # draw at low resolution and scale up: it is a linear ramp
    sw, sh = max(2, w // 4), max(2, h // 4)
    img = Image.new("L", (sw, sh))
    px = img.load()
    for y in range(sh):
        for x in range(sw):
            X, Y = (x + 0.5) * w / sw, (y + 0.5) * h / sh
            t = ((X - p0[0]) * dx + (Y - p0[1]) * dy) / ll
            t = max(0.0, min(1.0, t))
            px[x, y] = int(round(v0 + (v1 - v0) * t))
    return img.resize((w, h), Image.BILINEAR)


def radial_gradient(w, h, c, r, v0, v1, power=1.0, sx=1.0, sy=1.0):
    """L image: v0 at centre c, v1 at distance r and beyond; sx, sy stretch the axes."""
    sw, sh = max(2, w // 2), max(2, h // 2)
    img = Image.new("L", (sw, sh))
    px = img.load()
    for y in range(sh):
        for x in range(sw):
            X, Y = (x + 0.5) * w / sw, (y + 0.5) * h / sh
            d = math.hypot((X - c[0]) / sx, (Y - c[1]) / sy) / r
            t = min(1.0, d) ** power
            px[x, y] = int(round(v0 + (v1 - v0) * t))
    return img.resize((w, h), Image.BILINEAR)


def mask_poly(size, pts, blur=0, fill=255):
    m = Image.new("L", size, 0)
    ImageDraw.Draw(m).polygon(pts, fill=fill)
    if blur:
        m = m.filter(ImageFilter.GaussianBlur(blur))
    return m


def mask_ellipse(size, box, blur=0, fill=255):
    m = Image.new("L", size, 0)
    ImageDraw.Draw(m).ellipse(box, fill=fill)
    if blur:
        m = m.filter(ImageFilter.GaussianBlur(blur))
    return m


def paint(img, color, mask):
    """Lay a flat colour over img through mask (L)."""
    img.paste(Image.new("RGB", img.size, color), (0, 0), mask)


def paint_img(img, src, mask):
    img.paste(src, (0, 0), mask)


def bezier(p0, p1, p2, p3=None, n=24):
    pts = []
    for i in range(n + 1):
        t = i / n
        if p3 is None:
            x = (1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0]
            y = (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1]
        else:
            x = ((1 - t) ** 3 * p0[0] + 3 * (1 - t) ** 2 * t * p1[0]
                 + 3 * (1 - t) * t * t * p2[0] + t ** 3 * p3[0])
            y = ((1 - t) ** 3 * p0[1] + 3 * (1 - t) ** 2 * t * p1[1]
                 + 3 * (1 - t) * t * t * p2[1] + t ** 3 * p3[1])
        pts.append((x, y))
    return pts


def stroke(draw, pts, w0, w1, fill):
    """A line along pts whose width tapers from w0 to w1."""
    n = len(pts) - 1
    for i in range(n):
        w = w0 + (w1 - w0) * i / max(1, n - 1)
        draw.line([pts[i], pts[i + 1]], fill=fill, width=max(1, int(round(w))))
        if w > 2:
            r = w / 2.0
            x, y = pts[i + 1]
            draw.ellipse((x - r, y - r, x + r, y + r), fill=fill)


def shift(img, dx, dy):
    """img moved by (dx, dy) without wrapping round: the strip that the move
    uncovers keeps the image's own values there."""
    out = img.copy()
    out.paste(img, (int(dx), int(dy)))
    return out


def emboss_shade(mask, radius, strength=1.0, light=(-1, -1)):
    """Relief shading of a shape: returns an L image around 128, lighter on the
    side facing the light, darker on the far side (from the blurred mask's slope)."""
    b = mask.filter(ImageFilter.GaussianBlur(radius))
    dx, dy = light
    s = max(1, int(round(radius * 0.6)))
    a = shift(b, -dx * s, -dy * s)
    c = shift(b, dx * s, dy * s)
    # (a - c) / 2 + 128, amplified
    diff = ImageChops.subtract(a, c, scale=2.0 / strength, offset=128)
    return diff


def apply_relief(img, relief, mask=None):
    """Brighten/darken img by an L image around 128 (128 = unchanged)."""
    light = relief.point(lambda v: max(0, (v - 128) * 2))
    dark = relief.point(lambda v: max(0, (128 - v) * 2))
    out = ImageChops.add(img, Image.merge("RGB", [light] * 3))
    out = ImageChops.subtract(out, Image.merge("RGB", [dark] * 3))
    if mask is not None:
        img2 = img.copy()
        img2.paste(out, (0, 0), mask)
        return img2
    return out


def save_jpeg(img, name, quality=88, **kw):
    path = os.path.join(ART, name)
    img.convert("RGB").save(path, "JPEG", quality=quality, optimize=True, progressive=False,
                            subsampling=kw.pop("subsampling", 2), **kw)
    print("wrote", path, os.path.getsize(path), "bytes")
    return path
