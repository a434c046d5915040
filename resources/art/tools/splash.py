#!/usr/bin/env python3
"""The splash picture, 250 x 355 px: a holy card. A veiled Madonna in a blue
mantle over a red gown, a flaming red heart on her breast, hands folded, a
golden halo and rays, standing on clouds with red roses; pale blue ground that
lightens towards the top. The bottom 35 px are a calm deep-blue field for the
white name lettering of the splash window."""
import io
import math
import os
import random
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFilter

from artlib import (shift, ART, bezier, colorize, fbm, gain, linear_gradient, mask_ellipse, mask_poly,
                    paint, radial_gradient, scale_l, stroke)

W, H = 250, 355
SIZE = (W, H)
CX = 125
TARGET_BYTES = 23360


def card():
    rng = random.Random(51)
    # ground: pale blue, lighter towards the top
    top, bottom = (236, 243, 253), (122, 156, 214)
    g = linear_gradient(W, H, (0, 0), (0, 318), 0, 255)
    img = colorize(g, [(0, top), (255, bottom)])
    # soft paper grain
    img = scale_l(img, gain(fbm(W, H, seed=52, octaves=3, base=30), 238, 255))

    # rays from behind the head
    hc = (CX, 88)
    rays = Image.new("L", SIZE, 0)
    rd = ImageDraw.Draw(rays)
    for k in range(36):
        a0 = 2 * math.pi * k / 36
        a1 = a0 + 2 * math.pi / 72
        R = 420
        rd.polygon([hc, (hc[0] + R * math.cos(a0), hc[1] + R * math.sin(a0)),
                    (hc[0] + R * math.cos(a1), hc[1] + R * math.sin(a1))], fill=255)
    fade = radial_gradient(W, H, hc, 190, 150, 0, power=0.9)
    rays = ImageChops.multiply(rays.filter(ImageFilter.GaussianBlur(1.2)), fade)
    paint(img, (255, 252, 235), rays)

    # the halo: a golden ring and a pale disc
    paint(img, (255, 244, 196), mask_ellipse(SIZE, (hc[0] - 42, hc[1] - 42, hc[0] + 42, hc[1] + 42), blur=3))
    ring = ImageChops.subtract(mask_ellipse(SIZE, (hc[0] - 41, hc[1] - 41, hc[0] + 41, hc[1] + 41)),
                               mask_ellipse(SIZE, (hc[0] - 37, hc[1] - 37, hc[0] + 37, hc[1] + 37)))
    paint(img, (214, 168, 52), ring.filter(ImageFilter.GaussianBlur(0.6)))
    # twelve stars on the ring
    sd = Image.new("L", SIZE, 0)
    sdd = ImageDraw.Draw(sd)
    for k in range(12):
        a = -math.pi / 2 + 2 * math.pi * k / 12
        x, y = hc[0] + 39 * math.cos(a), hc[1] + 39 * math.sin(a)
        pts = []
        for j in range(10):
            r = 4.2 if j % 2 == 0 else 1.7
            b = -math.pi / 2 + math.pi * j / 5
            pts.append((x + r * math.cos(b), y + r * math.sin(b)))
        sdd.polygon(pts, fill=255)
    paint(img, (250, 226, 120), sd.filter(ImageFilter.GaussianBlur(0.3)))

    # clouds at her feet
    cl = Image.new("L", SIZE, 0)
    cd = ImageDraw.Draw(cl)
    for k in range(26):
        x = rng.uniform(18, 232)
        y = rng.uniform(282, 312) - 14 * math.exp(-((x - CX) / 70.0) ** 2)
        r = rng.uniform(12, 24)
        cd.ellipse((x - r, y - r * 0.7, x + r, y + r * 0.7), fill=255)
    cl = cl.filter(ImageFilter.GaussianBlur(2.2))
    cloud_shade = linear_gradient(W, H, (0, 262), (0, 318), 255, 175)
    paint(img, (244, 247, 255), ImageChops.multiply(cl, cloud_shade))
    # cloud shading (bluish under-sides)
    under = ImageChops.subtract(cl, shift(cl, 0, -5)).filter(ImageFilter.GaussianBlur(1.5))
    paint(img, (170, 188, 226), under)

    # ---- the mantle: blue, from the veil over the head to the clouds
    mantle_pts = (bezier((CX, 50), (96, 52), (88, 88), (92, 118), n=14)
                  + bezier((92, 118), (70, 150), (62, 200), (50, 250), n=16)
                  + bezier((50, 250), (42, 272), (40, 290), (46, 300), n=8)
                  + [(204, 300)]
                  + bezier((204, 300), (210, 290), (208, 272), (200, 250), n=8)
                  + bezier((200, 250), (188, 200), (180, 150), (158, 118), n=16)
                  + bezier((158, 118), (162, 88), (154, 52), (CX, 50), n=14))
    mantle = mask_poly(SIZE, mantle_pts)
    mtex = fbm(W, H, seed=53, octaves=4, base=6)
    mcol = colorize(mtex, [(0, (28, 52, 128)), (255, (52, 86, 176))])
    # folds: vertical light and dark bands following the drape
    folds = Image.new("L", SIZE, 128)
    fd = ImageDraw.Draw(folds)
    for k, x0 in enumerate((62, 74, 86, 164, 176, 188)):
        side = -1 if x0 < CX else 1
        pts = bezier((CX + side * 30, 120), (x0 - side * 4, 190), (x0 + side * 6, 240), (x0 + side * 14, 298), n=20)
        stroke(fd, pts, 3, 6, 70 if k % 2 else 190)
    folds = folds.filter(ImageFilter.GaussianBlur(3))
    light = folds.point(lambda v: max(0, (v - 128)) * 1)
    dark = folds.point(lambda v: max(0, (128 - v)) * 1)
    mcol = ImageChops.add(mcol, Image.merge("RGB", [light, light, light]))
    mcol = ImageChops.subtract(mcol, Image.merge("RGB", [dark, dark, dark]))
    # rounded: darker towards its outline
    mcol = scale_l(mcol, mantle.filter(ImageFilter.GaussianBlur(7)).point(lambda v: int(140 + 115 * v / 255)))
    img.paste(mcol, (0, 0), mantle.filter(ImageFilter.GaussianBlur(0.7)))
    # a golden hem along the mantle's edge
    hem = ImageChops.subtract(mantle, mantle.filter(ImageFilter.MinFilter(3)))
    paint(img, (222, 178, 70), hem.filter(ImageFilter.GaussianBlur(0.4)))

    # ---- the red gown in the mantle's opening
    gown_pts = (bezier((112, 116), (104, 170), (94, 240), (86, 300), n=16)
                + [(164, 300)]
                + bezier((164, 300), (156, 240), (146, 170), (138, 116), n=16))
    gown = mask_poly(SIZE, gown_pts)
    gtex = fbm(W, H, seed=54, octaves=4, base=8)
    gcol = colorize(gtex, [(0, (140, 14, 22)), (255, (198, 34, 40))])
    gf = Image.new("L", SIZE, 128)
    gfd = ImageDraw.Draw(gf)
    for k, x0 in enumerate((104, 114, 124, 134, 146)):
        stroke(gfd, bezier((CX + (x0 - CX) * 0.3, 206), (x0, 250), (x0 + (x0 - CX) * 0.2, 300), n=12), 2, 5,
               60 if k % 2 else 200)
    gf = gf.filter(ImageFilter.GaussianBlur(2.5))
    gcol = ImageChops.add(gcol, Image.merge("RGB", [gf.point(lambda v: max(0, v - 128) // 2)] * 3))
    gcol = ImageChops.subtract(gcol, Image.merge("RGB", [gf.point(lambda v: max(0, 128 - v))] * 3))
    img.paste(gcol, (0, 0), gown.filter(ImageFilter.GaussianBlur(0.6)))
    # a golden girdle
    girdle = Image.new("L", SIZE, 0)
    stroke(ImageDraw.Draw(girdle), bezier((96, 214), (CX, 220), (154, 214), n=16), 3, 3, 255)
    paint(img, (214, 170, 60), ImageChops.multiply(girdle, gown).filter(ImageFilter.GaussianBlur(0.5)))

    # ---- the face inside the veil
    face = mask_ellipse(SIZE, (108, 66, 142, 112))
    fcol = colorize(radial_gradient(W, H, (128, 84), 26, 255, 0), [(0, (214, 170, 140)), (255, (246, 224, 204))])
    img.paste(fcol, (0, 0), face.filter(ImageFilter.GaussianBlur(0.8)))
    # the veil's inner edge, white, framing the face
    veil_in = ImageChops.subtract(mask_ellipse(SIZE, (104, 60, 146, 118)), mask_ellipse(SIZE, (108, 64, 142, 114)))
    paint(img, (236, 238, 246), veil_in.filter(ImageFilter.GaussianBlur(0.6)))
    # hair parted under the veil
    hr = Image.new("L", SIZE, 0)
    hd = ImageDraw.Draw(hr)
    stroke(hd, bezier((125, 67), (114, 68), (109, 80), n=8), 3.2, 1.4, 255)
    stroke(hd, bezier((125, 67), (136, 68), (141, 80), n=8), 3.2, 1.4, 255)
    paint(img, (102, 62, 34), hr.filter(ImageFilter.GaussianBlur(0.5)))
    # features: lowered eyes, brows, nose, mouth, cheeks
    ft = Image.new("L", SIZE, 0)
    ftd = ImageDraw.Draw(ft)
    ftd.arc((113, 82, 123, 89), 10, 170, fill=255, width=1)
    ftd.arc((127, 82, 137, 89), 10, 170, fill=255, width=1)
    ftd.arc((112, 76, 124, 83), 200, 330, fill=180, width=1)
    ftd.arc((126, 76, 138, 83), 210, 340, fill=180, width=1)
    ftd.line([(126, 86), (124, 96), (127, 97)], fill=150, width=1)
    paint(img, (110, 64, 48), ft.filter(ImageFilter.GaussianBlur(0.35)))
    paint(img, (196, 60, 70), mask_ellipse(SIZE, (121, 101, 130, 105), blur=0.6))
    paint(img, (240, 150, 150), mask_ellipse(SIZE, (111, 92, 119, 99), blur=2.2), )
    paint(img, (240, 150, 150), mask_ellipse(SIZE, (131, 92, 139, 99), blur=2.2))
    # neck
    paint(img, (232, 200, 176), mask_poly(SIZE, [(118, 110), (132, 110), (134, 124), (116, 124)], blur=0.6))

    # ---- the flaming heart on her breast, wreathed in small roses, and the folded hands
    heart = Image.new("L", SIZE, 0)
    hdd = ImageDraw.Draw(heart)
    hx, hy = CX, 148
    hdd.ellipse((hx - 12, hy - 8, hx + 1, hy + 4), fill=255)
    hdd.ellipse((hx - 1, hy - 8, hx + 12, hy + 4), fill=255)
    hdd.polygon([(hx - 12, hy - 1), (hx + 12, hy - 1), (hx, hy + 16)], fill=255)
    rays2 = Image.new("L", SIZE, 0)
    r2 = ImageDraw.Draw(rays2)
    for k in range(16):
        a = 2 * math.pi * k / 16
        r2.line([(hx, hy + 2), (hx + 24 * math.cos(a), hy + 2 + 24 * math.sin(a))], fill=200, width=1)
    paint(img, (255, 226, 120), rays2.filter(ImageFilter.GaussianBlur(0.8)))
    hcol = colorize(radial_gradient(W, H, (hx + 4, hy - 4), 18, 255, 0), [(0, (150, 0, 10)), (255, (240, 60, 50))])
    img.paste(hcol, (0, 0), heart.filter(ImageFilter.GaussianBlur(0.5)))
    flame = mask_poly(SIZE, [(hx - 5, hy - 6), (hx - 4, hy - 16), (hx - 1, hy - 12), (hx, hy - 22),
                             (hx + 2, hy - 12), (hx + 5, hy - 17), (hx + 5, hy - 6)], blur=0.8)
    paint(img, (255, 170, 40), flame)
    paint(img, (255, 236, 140), mask_poly(SIZE, [(hx - 2, hy - 7), (hx, hy - 16), (hx + 2, hy - 7)], blur=0.6))
    for k in range(9):
        a = math.pi * (0.1 + 0.8 * k / 8)
        x, y = hx + 14 * math.cos(a), hy + 3 + 11 * math.sin(a)
        paint(img, (200, 20, 40), mask_ellipse(SIZE, (x - 2.5, y - 2.5, x + 2.5, y + 2.5), blur=0.4))
        paint(img, (70, 130, 60), mask_ellipse(SIZE, (x + 1.5, y - 1, x + 4, y + 1), blur=0.3))
    # folded hands
    hands = mask_poly(SIZE, [(116, 202), (117, 184), (122, 172), (125, 167), (128, 172), (133, 184),
                             (134, 202), (125, 206)], blur=0.6)
    paint(img, (238, 206, 182), hands)
    paint(img, (190, 140, 118), mask_poly(SIZE, [(124.5, 168), (125.5, 168), (125.5, 202), (124.5, 202)], blur=0.4))
    # red sleeves at the wrists
    paint(img, (176, 24, 32), mask_poly(SIZE, [(106, 196), (119, 192), (123, 206), (110, 214)], blur=0.7))
    paint(img, (176, 24, 32), mask_poly(SIZE, [(144, 196), (131, 192), (127, 206), (140, 214)], blur=0.7))

    # ---- red roses on the clouds
    for (x, y, r) in ((40, 300, 8), (58, 306, 6), (210, 300, 8), (192, 307, 6), (125, 306, 7)):
        paint(img, (60, 120, 60), mask_ellipse(SIZE, (x - r * 1.8, y - r * 0.5, x + r * 1.8, y + r * 0.7), blur=1))
        paint(img, (184, 16, 34), mask_ellipse(SIZE, (x - r, y - r, x + r, y + r), blur=0.6))
        pet = Image.new("L", SIZE, 0)
        pd = ImageDraw.Draw(pet)
        pd.arc((x - r * 0.7, y - r * 0.7, x + r * 0.7, y + r * 0.7), 200, 520, fill=255, width=1)
        pd.arc((x - r * 0.35, y - r * 0.35, x + r * 0.35, y + r * 0.35), 0, 300, fill=255, width=1)
        paint(img, (110, 0, 16), pet.filter(ImageFilter.GaussianBlur(0.3)))

    # ---- the calm field at the foot, and the card's frame
    field = linear_gradient(W, H, (0, 318), (0, 355), 0, 255)
    fcol2 = colorize(field, [(0, (52, 82, 156)), (255, (34, 58, 124))])
    fm = Image.new("L", SIZE, 0)
    ImageDraw.Draw(fm).rectangle((0, 320, W, H), fill=255)
    img.paste(fcol2, (0, 0), fm.filter(ImageFilter.GaussianBlur(1.0)))
    fr = ImageDraw.Draw(img)
    fr.line([(6, 319), (243, 319)], fill=(222, 180, 76), width=2)
    fr.rectangle((3, 3, 245, 351), outline=(176, 28, 36), width=2)
    fr.rectangle((7, 7, 241, 347), outline=(222, 180, 76), width=1)
    # small corner crosses in the frame
    for (x, y) in ((14, 14), (234, 14)):
        fr.line([(x - 4, y), (x + 4, y)], fill=(176, 28, 36), width=2)
        fr.line([(x, y - 5), (x, y + 6)], fill=(176, 28, 36), width=2)
    return img.filter(ImageFilter.SMOOTH)


def save_near(img, name, target):
    """Baseline JPEG whose size is nearest to target bytes."""
    best = None
    for q in range(40, 97):
        buf = io.BytesIO()
        img.save(buf, "JPEG", quality=q, optimize=True, progressive=False, subsampling=2)
        n = buf.tell()
        if best is None or abs(n - target) < abs(best[1] - target):
            best = (q, n, buf.getvalue())
    path = os.path.join(ART, name)
    with open(path, "wb") as f:
        f.write(best[2])
    print("wrote", path, best[1], "bytes, quality", best[0])


def main(argv):
    save_near(card(), "splash.jpg", TARGET_BYTES)


if __name__ == "__main__":
    main(sys.argv[1:])
