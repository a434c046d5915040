#!/usr/bin/env python3
"""The closing notice's picture, 346 x 134 px (`Image1`): a dark,
rough grey-green stone surface, a stone cross standing at the left, a broad
diagonal beam of pale light from the upper left across the cross towards the
middle of the lower edge; the right half darker, for the three sentences that
stand right of the cross (from x = 96 px)."""
import math
import random
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFilter

from artlib import (shift, apply_relief, colorize, emboss_shade, fbm, gain, linear_gradient, mask_poly,
                    noise, paint, radial_gradient, save_jpeg, scale_l)

W, H = 346, 134
SIZE = (W, H)


def picture():
    rng = random.Random(71)
    # rough grey-green stone
    big = fbm(W, H, seed=72, octaves=5, base=3, persistence=0.62)
    fine = fbm(W, H, seed=73, octaves=3, base=36)
    g = Image.blend(big, fine, 0.35)
    img = colorize(g, [(0, (16, 24, 17)), (110, (40, 54, 40)), (190, (64, 82, 60)), (255, (92, 112, 84))])
    img = apply_relief(img, emboss_shade(g, 1.2, strength=1.3))
    grit = noise(W, H, 74).filter(ImageFilter.GaussianBlur(0.5))
    img = apply_relief(img, gain(grit, 116, 140))
    # cracks
    cr = Image.new("L", SIZE, 0)
    d = ImageDraw.Draw(cr)
    for _ in range(6):
        x, y, a = rng.uniform(0, W), rng.uniform(0, H), rng.uniform(0, 2 * math.pi)
        for _ in range(rng.randint(10, 24)):
            a += rng.uniform(-0.4, 0.4)
            nx, ny = x + 4 * math.cos(a), y + 4 * math.sin(a)
            d.line([(x, y), (nx, ny)], fill=255, width=1)
            x, y = nx, ny
    img = ImageChops.subtract(img, Image.merge("RGB", [gain(cr.filter(ImageFilter.GaussianBlur(0.4)), 0, 40)] * 3))

    # the stone cross, standing at the left on a low step
    cm = Image.new("L", SIZE, 0)
    cd = ImageDraw.Draw(cm)
    ux0, ux1 = 38, 54            # upright
    cd.rectangle((ux0, 12, ux1, 118), fill=255)
    cd.rectangle((18, 36, 74, 51), fill=255)   # bar
    cd.polygon([(28, 118), (64, 118), (68, 126), (24, 126)], fill=255)   # base
    tex = fbm(W, H, seed=75, octaves=5, base=10)
    stone = colorize(Image.blend(tex, noise(W, H, 76), 0.3),
                     [(0, (92, 98, 88)), (140, (140, 146, 132)), (255, (186, 190, 174))])
    stone = apply_relief(stone, emboss_shade(cm, 1.6, strength=2.0))
    # the far (lower right) edges in shade
    rim = ImageChops.subtract(cm, shift(cm, -2, -2))
    stone = ImageChops.subtract(stone, Image.merge("RGB", [gain(rim, 0, 70)] * 3))
    stone = apply_relief(stone, emboss_shade(tex, 1.0, strength=1.6))
    sh = shift(cm, 7, 5).filter(ImageFilter.GaussianBlur(3)).point(lambda v: int(v * 0.85))
    img = Image.composite(Image.new("RGB", SIZE, (0, 0, 0)), img, sh)
    img.paste(stone, (0, 0), cm.filter(ImageFilter.GaussianBlur(0.4)))

    # the beam: from the upper left across the cross towards the middle of the lower edge
    beam = mask_poly(SIZE, [(-50, -10), (60, -10), (224, H + 10), (122, H + 10)], blur=8)
    along = linear_gradient(W, H, (0, 0), (173, H), 200, 110)
    beam = ImageChops.multiply(beam, along)
    img = ImageChops.screen(img, Image.merge("RGB", [gain(beam, 0, 112), gain(beam, 0, 120), gain(beam, 0, 94)]))
    # a brighter core of the beam
    core = mask_poly(SIZE, [(-20, -10), (30, -10), (190, H + 10), (150, H + 10)], blur=10)
    core = ImageChops.multiply(core, along)
    img = ImageChops.screen(img, Image.merge("RGB", [gain(core, 0, 44), gain(core, 0, 48), gain(core, 0, 36)]))
    # dust motes in the beam
    motes = noise(W, H, 77).point(lambda v: 255 if v > 251 else 0)
    motes = ImageChops.multiply(motes, gain(beam, 0, 255)).filter(ImageFilter.GaussianBlur(0.5))
    img = ImageChops.add(img, Image.merge("RGB", [gain(motes, 0, 70)] * 3))

    # the right half darker, and a general vignette
    img = scale_l(img, linear_gradient(W, H, (150, 0), (346, 0), 255, 110))
    img = scale_l(img, radial_gradient(W, H, (120, 60), 260, 255, 170, power=1.5))
    return img


def main(argv):
    save_jpeg(picture(), "notice.jpg", quality=90)


if __name__ == "__main__":
    main(sys.argv[1:])
