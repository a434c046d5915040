#!/usr/bin/env python3
"""The five main-window pictures, 504 x 360 px each (pixels = twips / 15):

  hintergrund.jpg   face on the left, grey stone cross on the right with the title
  button_klick.jpg  the same with the cross bright red
  hintergrund2.jpg  the cross turned clockwise, leaning right, away from the face
  to_head.jpg       the cross turned anticlockwise, lying across the face
  to_hell.jpg       the face alone

The cross lies exactly under the hot zones `button` of the main window:
upright x 328..369, y 16..360; bar x 224..481, y 136..193.
The head fills the `das_boese` bands (x 16..329, top edge to bottom edge)."""
import math
import random
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFilter

from artlib import (shift, apply_relief, bezier, colorize, emboss_shade, fbm, font, gain,
                    linear_gradient, mask_ellipse, mask_poly, noise, paint, radial_gradient,
                    save_jpeg, scale_l, stroke)

W, H = 504, 360
SIZE = (W, H)

# The cross (px), from the `button` zones.
UP = (328, 16, 370, 360)      # x0, y0, x1 (exclusive), y1 (bottom edge)
BAR = (224, 136, 482, 194)
PIVOT = (349, 372)            # the foot, below the lower edge: the cross turns about it


# ---------------------------------------------------------------- ground
def ground():
    """Dark mottled stone: large blotches, fine grain, a few cracks."""
    big = fbm(W, H, seed=11, octaves=5, base=3, persistence=0.6)
    fine = fbm(W, H, seed=12, octaves=3, base=40, persistence=0.5)
    g = Image.blend(big, fine, 0.28)
    img = colorize(g, [(0, (10, 10, 12)), (90, (28, 27, 27)), (150, (48, 45, 42)),
                       (200, (68, 64, 58)), (255, (92, 88, 80))])
    # a slight green-brown cast in the blotches
    tint = fbm(W, H, seed=13, octaves=4, base=2)
    img = Image.composite(ImageChops.multiply(img, Image.new("RGB", SIZE, (200, 235, 200))),
                          img, gain(tint, 0, 200))
    # relief from the blotches: rough stone
    rel = emboss_shade(g, 2.0, strength=1.6)
    img = apply_relief(img, rel)
    # cracks
    cr = Image.new("L", SIZE, 0)
    d = ImageDraw.Draw(cr)
    rng = random.Random(14)

    def crack(x, y, a, steps, width):
        for _ in range(steps):
            a += rng.uniform(-0.35, 0.35)
            nx, ny = x + 5 * math.cos(a), y + 5 * math.sin(a)
            d.line([(x, y), (nx, ny)], fill=255, width=width)
            if rng.random() < 0.08 and width > 1:
                crack(nx, ny, a + rng.choice([-1, 1]) * rng.uniform(0.5, 1.1), steps // 3, 1)
            x, y = nx, ny

    for _ in range(9):
        crack(rng.uniform(0, W), rng.uniform(0, H), rng.uniform(0, 2 * math.pi), rng.randint(14, 40), 2)
    cr = cr.filter(ImageFilter.GaussianBlur(0.5))
    lit = ImageChops.subtract(shift(cr, 1, 1), cr)
    img = ImageChops.subtract(img, Image.merge("RGB", [gain(cr, 0, 34)] * 3))
    img = ImageChops.add(img, Image.merge("RGB", [gain(lit, 0, 22)] * 3))
    # darker towards the edges
    vig = radial_gradient(W, H, (W * 0.45, H * 0.45), 330, 255, 150, power=1.6)
    return scale_l(img, vig)


# ---------------------------------------------------------------- the cross
def cross_layer(red=False):
    """The cross with its lettering, on a transparent layer of the picture's size."""
    m = Image.new("L", SIZE, 0)
    d = ImageDraw.Draw(m)
    d.rectangle((UP[0], UP[1], UP[2] - 1, UP[3] + 20), fill=255)
    d.rectangle((BAR[0], BAR[1], BAR[2] - 1, BAR[3] - 1), fill=255)

    tex = fbm(W, H, seed=21, octaves=6, base=6, persistence=0.6)
    grain = noise(W, H, 22).filter(ImageFilter.GaussianBlur(0.5))
    t = Image.blend(tex, grain, 0.35)
    if red:
        stone = colorize(t, [(0, (120, 8, 6)), (120, (205, 22, 16)), (200, (240, 40, 28)),
                             (255, (255, 80, 60))])
    else:
        stone = colorize(t, [(0, (66, 66, 64)), (100, (116, 115, 110)), (180, (156, 154, 146)),
                             (255, (196, 194, 186))])
    # bevelled edges, light from the upper left
    rel = emboss_shade(m, 2.5, strength=1.1)
    stone = apply_relief(stone, rel)
    stone = apply_relief(stone, emboss_shade(tex, 1.5, strength=1.4))
    # a few cracks and chips in the stone
    ck = Image.new("L", SIZE, 0)
    ckd = ImageDraw.Draw(ck)
    crng = random.Random(24)
    for (x, y, a, n) in ((335, 40, 1.3, 9), (362, 250, 2.0, 8), (240, 150, 0.2, 6), (470, 188, 3.6, 7),
                         (345, 300, 1.1, 10)):
        for _ in range(n):
            a += crng.uniform(-0.5, 0.5)
            nx, ny = x + 4 * math.cos(a), y + 4 * math.sin(a)
            ckd.line([(x, y), (nx, ny)], fill=255, width=1)
            x, y = nx, ny
    ck = ImageChops.multiply(ck, m.filter(ImageFilter.MinFilter(5)))
    stone = ImageChops.subtract(stone, Image.merge("RGB", [gain(ck.filter(ImageFilter.GaussianBlur(0.4)), 0, 80)] * 3))
    stone = ImageChops.add(stone, Image.merge("RGB", [gain(shift(ck, 1, 1), 0, 25)] * 3))
    # pits and weathering
    pits = noise(W, H, 23).point(lambda v: 255 if v > 247 else 0).filter(ImageFilter.GaussianBlur(0.7))
    stone = ImageChops.subtract(stone, Image.merge("RGB", [gain(pits, 0, 70)] * 3))
    # darker low on the upright and at the edges (ambient occlusion)
    edge = m.filter(ImageFilter.GaussianBlur(4))
    stone = scale_l(stone, edge.point(lambda v: int(150 + 105 * min(1.0, v / 200.0))))
    foot = linear_gradient(W, H, (0, 250), (0, 360), 255, 170)
    stone = scale_l(stone, foot)

    # the title, cut into the bar
    cx = (BAR[0] + BAR[2]) / 2.0
    txt = Image.new("L", SIZE, 0)
    td = ImageDraw.Draw(txt)
    f1 = font("DejaVuSerif-Bold.ttf", 31)
    word = "VORBANTH"
    # letter-spaced capitals
    spacing = 3
    widths = [td.textlength(ch, font=f1) for ch in word]
    total = sum(widths) + spacing * (len(word) - 1)
    x = cx - total / 2.0
    for ch, wdt in zip(word, widths):
        td.text((x, 133), ch, font=f1, fill=255)
        x += wdt + spacing
    f2 = font("DejaVuSerif-Bold.ttf", 12)
    sub = "DIE  MIRVANDOL"
    spacing2 = 2
    widths = [td.textlength(ch, font=f2) for ch in sub]
    total = sum(widths) + spacing2 * (len(sub) - 1)
    x = cx - total / 2.0
    for ch, wdt in zip(sub, widths):
        td.text((x, 173), ch, font=f2, fill=255)
        x += wdt + spacing2
    # carved: dark inside, a light lower-right lip and a dark upper-left edge
    lip_l = shift(txt, 1, 1)
    lip_d = shift(txt, -1, -1)
    hi = ImageChops.subtract(lip_l, txt)
    lo = ImageChops.subtract(lip_d, txt)
    inside = (50, 4, 2) if red else (34, 32, 30)
    stone.paste(Image.new("RGB", SIZE, inside), (0, 0), txt)
    stone = ImageChops.add(stone, Image.merge("RGB", [gain(hi, 0, 90)] * 3))
    stone = ImageChops.subtract(stone, Image.merge("RGB", [gain(lo, 0, 60)] * 3))

    layer = stone.convert("RGBA")
    # clip to the visible picture below the lower edge is harmless; keep a soft outline
    layer.putalpha(m.filter(ImageFilter.GaussianBlur(0.5)))
    return layer


def put_cross(scene, layer, angle=0.0):
    """Composite the cross layer, turned by angle degrees (positive: anticlockwise)
    about the foot, with a soft shadow to the lower right."""
    if angle:
        layer = layer.rotate(angle, resample=Image.BICUBIC, center=PIVOT)
    a = layer.getchannel("A")
    sh = shift(a, 7, 6).filter(ImageFilter.GaussianBlur(5)).point(lambda v: v * 0.75)
    scene = Image.composite(Image.new("RGB", SIZE, (0, 0, 0)), scene, sh)
    scene.paste(layer.convert("RGB"), (0, 0), a)
    return scene


# ---------------------------------------------------------------- the head
# Outline of the `das_boese` bands (px), which the hair and face fill.
ENVELOPE = [(112, 0), (250, 0), (274, 16), (290, 32), (298, 48), (306, 64), (314, 80),
            (329, 88), (329, 200), (322, 250), (312, 300), (312, 360), (136, 360),
            (136, 300), (100, 240), (84, 200), (50, 186), (16, 186), (16, 160), (32, 136),
            (40, 104), (40, 88), (48, 80), (56, 64), (64, 48), (80, 32), (96, 16)]

FACE = [(78, 100), (70, 132), (74, 166), (88, 200), (103, 236), (122, 268), (142, 294),
        (166, 314), (202, 326), (240, 322), (270, 306), (294, 280), (310, 246), (320, 206),
        (326, 166), (327, 128), (321, 98), (304, 70), (266, 52), (205, 46), (145, 52),
        (104, 70)]

SKIN = (198, 226, 176)


def hair_layer(rng, env):
    """Wild ash-grey hair: a dark mass and many strands, reaching the envelope."""
    col = Image.new("RGB", SIZE, (0, 0, 0))
    msk = Image.new("L", SIZE, 0)
    mass = mask_poly(SIZE, [(112, 0), (250, 0), (300, 40), (322, 90), (326, 150), (300, 150),
                            (90, 160), (56, 186), (24, 180), (40, 110), (60, 55)], blur=6)
    paint(col, (52, 54, 50), mass)
    msk.paste(mass, (0, 0), mass)
    envpx = env.load()
    cd = ImageDraw.Draw(col)
    md = ImageDraw.Draw(msk)
    centre = (190, 150)

    def strand(root, ang, shade, w0, overshoot=(-14, 5), bend=1.0):
        # march outward to the envelope's edge
        x, y = root
        dx, dy = math.cos(ang), math.sin(ang)
        length = 0
        while 0 <= x < W and 0 <= y < H and envpx[int(x), int(y)] > 0 and length < 260:
            x += dx
            y += dy
            length += 1
        length = max(12, length + rng.uniform(*overshoot))
        end = (root[0] + dx * length, root[1] + dy * length)
        mid = (root[0] + dx * length * 0.5 - dy * rng.uniform(-bend, bend) * length * 0.4,
               root[1] + dy * length * 0.5 + dx * rng.uniform(-bend, bend) * length * 0.4)
        pts = bezier(root, mid, end, n=18)
        c = (shade, shade, int(shade * 0.93))
        stroke(cd, pts, w0, 1, c)
        stroke(md, pts, w0, 1, 255)

    # upper strands from the scalp, radiating from the head's centre, in clumps
    for i in range(130):
        t = rng.uniform(0, 1)
        a = math.pi * (1.02 + 0.96 * t)           # from left (pi) over the top to the right (2 pi)
        clump = rng.uniform(-0.55, 0.55)
        for j in range(rng.randint(4, 10)):
            rx, ry = 118 * rng.uniform(0.55, 0.95), 100 * rng.uniform(0.55, 0.95)
            aa = a + rng.uniform(-0.05, 0.05)
            root = (centre[0] + rx * math.cos(aa), centre[1] + ry * math.sin(aa))
            ang = math.atan2(root[1] - centre[1], root[0] - centre[0]) + clump + rng.uniform(-0.15, 0.15)
            shade = int(rng.choice([45, 60, 75, 95, 115, 135, 155, 175, 195]) * rng.uniform(0.85, 1.1))
            strand(root, ang, shade, rng.uniform(1.2, 4.0))
    # the long tufts hanging at the left
    for i in range(160):
        root = (rng.uniform(58, 82), rng.uniform(100, 150))
        ang = math.radians(rng.uniform(128, 172))
        shade = int(rng.choice([55, 70, 90, 115, 140, 165]) * rng.uniform(0.85, 1.1))
        strand(root, ang, shade, rng.uniform(1.5, 4), overshoot=(-8, 3))
    return col, msk


def head(scene):
    """Paints the possessed face onto scene (returns the new picture)."""
    rng = random.Random(31)
    env = mask_poly(SIZE, ENVELOPE)
    hair_col, hair_msk = hair_layer(rng, env)
    hair_col = hair_col.filter(ImageFilter.GaussianBlur(0.5))
    hair_msk = hair_msk.filter(ImageFilter.GaussianBlur(0.6))
    # hair: darker towards the lower left, lit from the upper right
    hl = linear_gradient(W, H, (320, 0), (40, 220), 255, 140)
    hair_col = scale_l(hair_col, hl)
    scene = Image.composite(hair_col, scene, hair_msk)

    # ---- skin
    face_m = mask_poly(SIZE, FACE)
    ear_m = mask_poly(SIZE, [(80, 112), (56, 88), (46, 84), (52, 104), (58, 136), (66, 158), (80, 162)])
    neck_m = mask_poly(SIZE, [(168, 300), (156, 336), (146, 360), (306, 360), (296, 332), (284, 286)])
    skin_m = ImageChops.lighter(ImageChops.lighter(face_m, ear_m), neck_m)
    skin_soft = skin_m.filter(ImageFilter.GaussianBlur(1.0))

    mott = fbm(W, H, seed=32, octaves=5, base=8, persistence=0.55)
    skin = colorize(mott, [(0, (160, 192, 136)), (128, SKIN), (255, (222, 240, 204))])
    shade = Image.new("L", SIZE, 255)
    # light from the upper right, deep shade to the lower left
    shade = ImageChops.multiply(shade, linear_gradient(W, H, (290, 80), (95, 285), 255, 125))
    # roundness: darker near the outline
    edge = face_m.filter(ImageFilter.GaussianBlur(16)).point(lambda v: int(120 + 135 * min(1.0, v / 215.0)))
    shade = ImageChops.multiply(shade, edge)
    # the neck in the chin's shadow
    neck_shade = linear_gradient(W, H, (0, 300), (0, 345), 110, 170)
    shade.paste(ImageChops.multiply(shade, neck_shade), (0, 0), ImageChops.subtract(neck_m, face_m))
    ear_shade = Image.new("L", SIZE, 150)
    shade.paste(ImageChops.multiply(shade, ear_shade), (0, 0), ImageChops.subtract(ear_m, face_m))

    def darken(mask_img, amount):
        """amount 0..1: how much to darken through mask_img."""
        nonlocal shade
        dark = mask_img.point(lambda v: int(255 - v * amount))
        shade = ImageChops.multiply(shade, dark)

    def lighten(mask_img, amount):
        nonlocal shade
        shade = ImageChops.add(shade, mask_img.point(lambda v: int(v * amount)))

    # eye sockets, under-cheekbone hollows, temples
    darken(mask_ellipse(SIZE, (108, 98, 178, 142), blur=9), 0.72)
    darken(mask_ellipse(SIZE, (206, 94, 280, 138), blur=9), 0.62)
    darken(mask_ellipse(SIZE, (84, 160, 136, 214), blur=12), 0.45)
    darken(mask_ellipse(SIZE, (268, 150, 320, 206), blur=12), 0.40)
    # cheekbones and brow ridge catch the light
    lighten(mask_ellipse(SIZE, (232, 134, 300, 160), blur=8), 0.22)
    lighten(mask_ellipse(SIZE, (118, 140, 170, 160), blur=8), 0.12)
    lighten(mask_ellipse(SIZE, (200, 56, 300, 92), blur=12), 0.18)
    # nose: shadow on its left flank, light on the ridge and tip
    darken(mask_poly(SIZE, [(186, 110), (176, 150), (166, 176), (176, 186), (190, 180), (191, 118)], blur=4), 0.7)
    lighten(mask_poly(SIZE, [(195, 108), (201, 148), (205, 166), (197, 170), (193, 138)], blur=2.5), 0.45)
    lighten(mask_ellipse(SIZE, (194, 158, 214, 174), blur=3), 0.45)
    darken(mask_poly(SIZE, [(212, 150), (222, 170), (228, 180), (214, 176)], blur=4), 0.35)
    darken(mask_poly(SIZE, [(170, 180), (186, 170), (214, 170), (226, 180), (200, 190), (178, 190)], blur=3), 0.5)
    darken(mask_ellipse(SIZE, (178, 174, 192, 182), blur=1.5), 0.8)
    darken(mask_ellipse(SIZE, (206, 172, 220, 180), blur=1.5), 0.8)
    # chin: the shadow below the lower lip, a lit chin with a cleft
    darken(mask_poly(SIZE, [(130, 280), (200, 292), (290, 270), (262, 302), (200, 302), (150, 298)], blur=6), 0.45)
    lighten(mask_ellipse(SIZE, (196, 298, 262, 322), blur=5), 0.18)
    darken(mask_poly(SIZE, [(226, 302), (230, 302), (229, 318), (226, 318)], blur=2.5), 0.35)
    # the neck's tendons
    darken(mask_poly(SIZE, [(196, 326), (204, 326), (196, 360), (186, 360)], blur=3), 0.3)
    darken(mask_poly(SIZE, [(258, 324), (266, 324), (276, 360), (266, 360)], blur=3), 0.3)
    skin = scale_l(skin, shade)

    # ---- lines: brows, wrinkles, creases, veins (drawn in a dark green-black)
    lines = Image.new("L", SIZE, 0)
    ld = ImageDraw.Draw(lines)
    # frown furrows and forehead wrinkles
    for x0 in (186, 195, 203):
        stroke(ld, bezier((x0, 78), (x0 - 2, 92), (x0 + 1, 106), n=10), 2.2, 1.0, 150)
    for yy, x0, x1 in ((58, 150, 262), (67, 140, 278), (76, 136, 178), (76, 212, 286)):
        stroke(ld, bezier((x0, yy + 4), ((x0 + x1) / 2, yy - 6), (x1, yy + 3), n=20), 1.6, 1.0, 110)
    # grin creases from the nose wings to beyond the mouth corners
    stroke(ld, bezier((170, 176), (130, 182), (98, 206), (96, 236), n=24), 3.4, 1.4, 210)
    stroke(ld, bezier((224, 174), (266, 174), (302, 190), (304, 222), n=24), 3.4, 1.4, 200)
    # crow's feet and bags under the eyes
    for k in range(3):
        stroke(ld, bezier((112, 128 + 4 * k), (100, 130 + 6 * k), (90, 128 + 9 * k), n=8), 1.4, 1.0, 130)
        stroke(ld, bezier((282, 122 + 4 * k), (294, 124 + 6 * k), (304, 120 + 9 * k), n=8), 1.4, 1.0, 130)
    stroke(ld, bezier((118, 140), (142, 150), (170, 138), n=14), 1.8, 1.0, 120)
    stroke(ld, bezier((216, 136), (244, 146), (276, 132), n=14), 1.8, 1.0, 120)
    # veins on the temples and the forehead
    for (x, y, a) in ((96, 86, 1.9), (300, 84, 1.2), (160, 60, 2.6), (250, 56, 0.7), (112, 150, 2.0)):
        for _ in range(14):
            nx, ny = x + 4 * math.cos(a), y + 4 * math.sin(a)
            ld.line([(x, y), (nx, ny)], fill=90, width=1)
            x, y = nx, ny
            a += rng.uniform(-0.7, 0.7)
    lines = lines.filter(ImageFilter.GaussianBlur(0.7))
    skin = ImageChops.subtract(skin, Image.merge("RGB", [gain(lines, 0, 120)] * 3))

    # brows: heavy, slanting down to the nose
    brows = Image.new("L", SIZE, 0)
    bd = ImageDraw.Draw(brows)
    bd.polygon([(96, 92), (120, 84), (150, 92), (180, 108), (176, 114), (148, 102), (120, 98), (100, 100)], fill=255)
    bd.polygon([(292, 86), (268, 80), (236, 90), (206, 108), (212, 113), (238, 100), (268, 94), (290, 94)], fill=255)
    for _ in range(70):
        x = rng.uniform(98, 176)
        y = 92 + (x - 98) * 0.18 + rng.uniform(-4, 5)
        bd.line([(x, y), (x - rng.uniform(4, 9), y - rng.uniform(2, 7))], fill=255, width=1)
        x = rng.uniform(210, 290)
        y = 108 - (x - 210) * 0.2 + rng.uniform(-4, 5)
        bd.line([(x, y), (x + rng.uniform(4, 9), y - rng.uniform(2, 7))], fill=255, width=1)
    brows = brows.filter(ImageFilter.GaussianBlur(0.8))
    paint(skin, (28, 32, 24), brows)

    # ---- eyes: yellow, red-rimmed, with slit pupils, glowing
    def eye(outer, inner, top, bottom, iris_c):
        m = mask_poly(SIZE, bezier(outer, top, inner, n=16) + bezier(inner, bottom, outer, n=16))
        white = radial_gradient(W, H, iris_c, 26, 235, 150)
        eyecol = colorize(white, [(0, (120, 40, 20)), (150, (200, 170, 60)), (255, (250, 236, 120))])
        skin.paste(eyecol, (0, 0), m.filter(ImageFilter.GaussianBlur(0.6)))
        ir = mask_ellipse(SIZE, (iris_c[0] - 8, iris_c[1] - 8, iris_c[0] + 8, iris_c[1] + 8))
        ir = ImageChops.multiply(ir, m)
        irc = colorize(radial_gradient(W, H, iris_c, 8, 255, 0), [(0, (150, 20, 0)), (255, (255, 150, 20))])
        skin.paste(irc, (0, 0), ir)
        pu = mask_ellipse(SIZE, (iris_c[0] - 1.8, iris_c[1] - 6, iris_c[0] + 1.8, iris_c[1] + 6))
        paint(skin, (10, 0, 0), ImageChops.multiply(pu, m))
        # heavy upper lid and red rim
        lid = ImageChops.subtract(m.filter(ImageFilter.MaxFilter(5)), m)
        paint(skin, (70, 20, 16), lid.filter(ImageFilter.GaussianBlur(0.8)))
        ul = Image.new("L", SIZE, 0)
        stroke(ImageDraw.Draw(ul), bezier(outer, top, inner, n=16), 3.5, 2.0, 255)
        paint(skin, (18, 14, 10), ul.filter(ImageFilter.GaussianBlur(0.6)))
        return m, iris_c

    e1 = eye((112, 118), (170, 124), (138, 102), (142, 138), (145, 119))
    e2 = eye((284, 110), (214, 120), (250, 96), (246, 134), (243, 115))
    # glow of the eyes (screen a blurred orange light)
    glow = Image.new("L", SIZE, 0)
    gd = ImageDraw.Draw(glow)
    for (_, c) in (e1, e2):
        gd.ellipse((c[0] - 7, c[1] - 7, c[0] + 7, c[1] + 7), fill=255)
    glow = glow.filter(ImageFilter.GaussianBlur(9))
    skin = ImageChops.screen(skin, Image.merge("RGB", [gain(glow, 0, 170), gain(glow, 0, 90), gain(glow, 0, 0)]))

    # ---- the grin: a huge open mouth with jagged teeth
    lc, rc = (98, 206), (300, 194)
    upper = bezier(lc, (150, 224), (240, 222), rc, n=40)
    lower = bezier(rc, (264, 282), (150, 296), lc, n=40)
    mouth_m = mask_poly(SIZE, upper + lower)
    inner = colorize(radial_gradient(W, H, (190, 240), 90, 0, 255, power=0.8, sx=1.6),
                     [(0, (6, 0, 0)), (150, (36, 4, 3)), (255, (70, 14, 10))])
    # the tongue, dark red, far inside
    tongue = mask_ellipse(SIZE, (140, 244, 250, 296), blur=4)
    inner.paste(Image.new("RGB", SIZE, (80, 14, 12)), (0, 0), ImageChops.multiply(tongue, gain(tongue, 0, 120)))

    teeth = Image.new("L", SIZE, 0)
    td = ImageDraw.Draw(teeth)

    def row(curve, direction, count, length, jitter):
        n = len(curve) - 1
        for k in range(count):
            i0 = int(n * k / count)
            i1 = int(n * (k + 1) / count)
            a, b = curve[i0], curve[i1]
            m = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
            ln = length * rng.uniform(1 - jitter, 1 + jitter)
            tip = (m[0] + rng.uniform(-2, 2), m[1] + direction * ln)
            td.polygon([(a[0], a[1] - direction * 3), (b[0], b[1] - direction * 3),
                        (b[0] - (b[0] - m[0]) * 0.35, (b[1] + tip[1]) / 2), tip,
                        (a[0] + (m[0] - a[0]) * 0.35, (a[1] + tip[1]) / 2)], fill=255)

    row(upper, +1, 13, 15, 0.35)
    row(lower[::-1], -1, 12, 13, 0.4)
    teeth = ImageChops.multiply(teeth, mouth_m)
    tooth_t = fbm(W, H, seed=33, octaves=4, base=30)
    tooth_c = colorize(tooth_t, [(0, (150, 138, 92)), (255, (214, 204, 150))])
    # the teeth on the left lie in the shade
    tooth_c = scale_l(tooth_c, linear_gradient(W, H, (290, 200), (100, 240), 255, 130))
    tooth_c = apply_relief(tooth_c, emboss_shade(teeth, 1.5, strength=0.9, light=(1, -1)))
    mouth = inner.copy()
    mouth.paste(tooth_c, (0, 0), teeth.filter(ImageFilter.GaussianBlur(0.5)))
    skin.paste(mouth, (0, 0), mouth_m.filter(ImageFilter.GaussianBlur(0.7)))
    # lips: a dark, cracked rim
    lip = Image.new("L", SIZE, 0)
    lpd = ImageDraw.Draw(lip)
    stroke(lpd, upper, 4.0, 4.0, 255)
    stroke(lpd, lower, 5.0, 5.0, 255)
    paint(skin, (54, 64, 44), lip.filter(ImageFilter.GaussianBlur(1.2)))

    # ---- a ragged hairline: strands falling over the top of the forehead
    fr_c = Image.new("RGB", SIZE, (0, 0, 0))
    fr_m = Image.new("L", SIZE, 0)
    fcd, fmd = ImageDraw.Draw(fr_c), ImageDraw.Draw(fr_m)
    for i in range(260):
        t = rng.uniform(0, 1)
        a = math.pi * (1.08 + 0.84 * t)
        root = (190 + 150 * math.cos(a) * 0.95, 150 + 118 * math.sin(a) * 0.95)
        # point down into the face, with a wild sideways sweep
        ang = math.atan2(150 - root[1], 190 - root[0]) + rng.uniform(-1.0, 1.0)
        ln = rng.uniform(8, 26) if rng.random() < 0.85 else rng.uniform(26, 40)
        end = (root[0] + ln * math.cos(ang), root[1] + ln * math.sin(ang))
        mid = ((root[0] + end[0]) / 2 + rng.uniform(-6, 6), (root[1] + end[1]) / 2 + rng.uniform(-6, 6))
        pts = bezier(root, mid, end, n=12)
        shade_v = int(rng.choice([40, 60, 90, 120, 150, 180]) * rng.uniform(0.85, 1.1))
        w0 = rng.uniform(1.2, 3.2)
        stroke(fcd, pts, w0, 1, (shade_v, shade_v, int(shade_v * 0.93)))
        stroke(fmd, pts, w0, 1, 255)
    fr_c = scale_l(fr_c.filter(ImageFilter.GaussianBlur(0.4)), hl)
    # a shadow under the fringe
    skin = scale_l(skin, ImageChops.invert(gain(fr_m.filter(ImageFilter.GaussianBlur(4)), 0, 110)))
    skin.paste(fr_c, (0, 0), fr_m.filter(ImageFilter.GaussianBlur(0.5)))

    # ---- the title words go over the lower left face: keep it in deep shade
    words = mask_ellipse(SIZE, (66, 150, 228, 284), blur=20)
    skin = Image.composite(scale_l(skin, Image.new("L", SIZE, 128)), skin, words)

    # a dark ragged collar at the foot
    collar = mask_poly(SIZE, [(136, 360), (140, 344), (170, 336), (200, 346), (232, 338), (262, 347),
                              (290, 335), (312, 344), (313, 360)], blur=1.2)
    scene = Image.composite(skin, scene, skin_soft)
    paint(scene, (20, 20, 22), collar)
    return scene


def build():
    base = head(ground())
    grey = cross_layer(red=False)
    red = cross_layer(red=True)
    pics = {
        "hintergrund.jpg": put_cross(base, grey),
        "button_klick.jpg": put_cross(base, red),
        "hintergrund2.jpg": put_cross(base, grey, angle=-15.0),
        "to_head.jpg": put_cross(base, grey, angle=31.0),
        "to_hell.jpg": base,
    }
    return pics


def main(argv):
    pics = build()
    for name, img in pics.items():
        save_jpeg(img, name, quality=90)


if __name__ == "__main__":
    main(sys.argv[1:])
