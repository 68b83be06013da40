"""How each stage looks: its colours, the texture of its ground, decorations and backgrounds."""
import math
import random

from PIL import Image, ImageDraw

from world import BLOCK, PLANK, RING_A, RING_AB, RING_B, TERRAIN, StagePalette

RING = (RING_A, RING_B, RING_AB)


def h2(x, y, seed=0):
    """A small deterministic hash of a position inside a 16x16 period."""
    v = (x * 73856093 ^ y * 19349663 ^ seed * 83492791) & 0xFFFFFFFF
    v ^= v >> 13
    v = (v * 0x5BD1E995) & 0xFFFFFFFF
    return (v ^ (v >> 15)) & 0xFFFF


def depth_above(k, x, y, limit, kinds):
    d = 0
    while d < limit and k(x, y - d - 1) in kinds:
        d += 1
    return d


def depth_below(k, x, y, limit, kinds):
    d = 0
    while d < limit and k(x, y + d + 1) in kinds:
        d += 1
    return d


class Style:
    fill_is_periodic = True
    lips = False  # the top colours spill down the first pixels of a cliff face

    def __init__(self, pal, names):
        self.pal = pal
        self.n = names

    def colour(self, kind, x, y, k):
        n = self.n
        solid = (TERRAIN, BLOCK) + RING + (PLANK,)
        if kind == TERRAIN:
            d = depth_above(k, x, y, 6, solid)
            if d < 5:
                return n["top"][d]
            # a lip at a cliff's top: the top colours spill a few pixels down its face, ragged
            side = k(x - 1, y) not in solid or k(x + 1, y) not in solid
            near = side or k(x - 2, y) not in solid or k(x + 2, y) not in solid
            if near and self.lips and d < 9:
                hang = 5 + h2(x % 16, 0, 3) % 4
                if d < hang:
                    return n["top"][3 if side else 4]
            below = depth_below(k, x, y, 16, solid)
            if below < 16 and "underside" in n:
                return self.underside(x, y, below)
            if below < 2:
                return n["under"]
            if k(x - 1, y) not in solid or k(x + 1, y) not in solid:
                return n["edge"]
            return self.soil(x % 16, y % 16)
        if kind in RING:
            near = lambda r: any(k(x + dx, y + dy) not in solid for dx, dy in
                                 ((r, 0), (-r, 0), (0, r), (0, -r)))
            if near(1):
                return n["ring_edge"]
            if near(2) or near(3):
                return n["ring_light"]
            return n["ring_dark"] if h2(x % 16, y % 16, 5) % 9 == 0 else n["ring"]
        if kind == PLANK:
            yy = y % 16
            if x % 16 == 0:
                return n["plank_dark"]
            return n["plank"][min(yy, 7)]
        if kind == BLOCK:
            xx, yy = x % 16, y % 16
            if yy in (0, 8) or (xx == (0 if yy < 8 else 8)):
                return n["brick_joint"]
            return n["brick"] if (xx + yy) % 7 else n["brick_light"]
        return None

    def underside(self, x, y, below):
        """The underside of ground that hangs in the air (`below` pixels above its bottom
        edge): dark packed earth with stones in it, under a ragged line where the soil ends,
        so that it reads as the bottom of a lump of earth and not as soil cut off straight."""
        dark, edge, stone, stone_light = self.n["underside"]
        if below < 2:
            return dark
        if below >= 9 + h2(x % 16, 1, 9) % 7:
            return self.soil(x % 16, y % 16)
        # stones of 3 x 2 pixels, lit on top, in about one place of four
        sx, sy = (x + 2 * (below // 3)) // 3, below // 3
        if h2(sx % 16, sy, 13) % 4 == 0:
            return stone_light if below % 3 == 2 else stone
        return dark if below < 4 else edge

    def soil(self, x, y):
        n = self.n
        wave = round(1.5 * math.sin(2 * math.pi * x / 16))
        band = ((y + wave) // 4) % 4
        col = n["soil"][band]
        hv = h2(x, y)
        if hv % 37 == 0:
            col = n["pebble"]
        return col


def fern_palette():
    named = [
        ("w0", (96, 176, 224)), ("w1", (132, 204, 240)), ("w2", (196, 236, 252)),
        ("w3", (116, 192, 236)),
        ("sky0", (112, 176, 236)), ("sky1", (128, 188, 240)), ("sky2", (146, 200, 244)),
        ("sky3", (166, 212, 246)), ("sky4", (186, 224, 248)), ("sky5", (206, 234, 250)),
        ("cloud", (250, 252, 255)), ("cloud_shade", (212, 226, 244)),
        ("mtn0", (124, 132, 196)), ("mtn1", (146, 156, 212)), ("mtn_snow", (232, 236, 250)),
        ("hill0", (86, 156, 150)), ("hill1", (110, 180, 160)), ("hill2", (66, 128, 128)),
        ("tree0", (38, 104, 72)), ("tree1", (56, 132, 82)), ("tree2", (26, 76, 58)),
        ("trunk", (70, 52, 50)),
        ("water0", (48, 112, 184)), ("water1", (60, 132, 200)), ("water2", (40, 92, 160)),
        ("water3", (30, 72, 136)),
        ("g0", (176, 232, 96)), ("g1", (112, 196, 64)), ("g2", (76, 160, 52)),
        ("g3", (48, 116, 44)), ("g4", (30, 70, 36)),
        ("s0", (150, 92, 58)), ("s1", (132, 78, 50)), ("s2", (116, 66, 44)), ("s3", (140, 84, 54)),
        ("pebble", (186, 150, 112)), ("under", (70, 40, 32)), ("edge", (96, 56, 40)),
        ("r0", (160, 168, 190)), ("r1", (128, 136, 164)), ("r2", (206, 212, 228)),
        ("r3", (70, 74, 100)),
        ("p0", (232, 186, 120)), ("p1", (200, 144, 84)), ("p2", (160, 104, 58)),
        ("p3", (104, 64, 40)),
        ("b0", (150, 146, 160)), ("b1", (186, 182, 194)), ("b2", (88, 84, 100)),
        ("flower_pink", (244, 122, 168)), ("flower_white", (252, 250, 236)),
        ("flower_yellow", (252, 214, 64)), ("mush_red", (220, 64, 60)),
        ("mush_stalk", (240, 226, 200)),
    ]
    return StagePalette(named)


def fern_style(pal):
    names = {
        "top": ["g0", "g1", "g2", "g3", "g4"], "under": "under", "edge": "edge",
        "soil": ["s0", "s1", "s2", "s3"], "pebble": "pebble",
        "ring": "r0", "ring_dark": "r1", "ring_light": "r2", "ring_edge": "r3",
        "plank": ["p0", "p1", "p1", "p1", "p1", "p2", "p3", "p3"], "plank_dark": "p3",
        "brick": "b0", "brick_light": "b1", "brick_joint": "b2",
        "underside": ["under", "edge", "b2", "b0"],
    }
    s = Style(pal, names)
    s.deco = fern_deco
    s.lips = True
    return s


def _put(img, pal, pts, name):
    px = img.load()
    for x, y in pts:
        if 0 <= x < 16 and 0 <= y < 16:
            px[x, y] = pal.rgb[name] + (255,)


def fern_deco(img, kind, dx, dy, pal):
    """Small things standing on flat ground: their feet on the cell's bottom row."""
    if kind == "flower":
        _put(img, pal, [(dx, 15 - i) for i in range(5)], "g3")
        _put(img, pal, [(dx - 1, 10), (dx + 1, 10), (dx, 9), (dx, 11)], "flower_pink")
        _put(img, pal, [(dx, 10)], "flower_yellow")
    elif kind == "daisy":
        _put(img, pal, [(dx, 15 - i) for i in range(4)], "g2")
        _put(img, pal, [(dx - 1, 11), (dx + 1, 11), (dx, 10), (dx, 12)], "flower_white")
        _put(img, pal, [(dx, 11)], "flower_yellow")
    elif kind == "mushroom":
        _put(img, pal, [(dx, 15), (dx, 14), (dx + 1, 15), (dx + 1, 14)], "mush_stalk")
        _put(img, pal, [(x, 13) for x in range(dx - 2, dx + 4)] +
             [(x, 12) for x in range(dx - 1, dx + 3)], "mush_red")
        _put(img, pal, [(dx, 12)], "flower_white")
    elif kind == "tuft":
        for i, h in enumerate((3, 5, 4, 6, 3)):
            _put(img, pal, [(dx + i - 2, 15 - j) for j in range(h)], "g2" if i % 2 else "g1")
    elif kind == "roots":  # roots hanging from the cell's top row, under an overhang
        length = 7 + (dx * 5) % 8
        _put(img, pal, [(dx, i) for i in range(length)], "trunk")
        _put(img, pal, [(dx + 1, i) for i in range(length * 2 // 3)], "p3")
        _put(img, pal, [(dx - 1, length // 2 + i) for i in range(3)], "trunk")
        _put(img, pal, [(dx - 2, length // 2 + 3)], "p3")
    elif kind == "rock":  # a grey boulder half sunk in the grass, lit from the upper left
        rows = [(15, -4, 4), (14, -4, 4), (13, -3, 3), (12, -2, 2)]
        for y, a, b in rows:
            _put(img, pal, [(dx + x, y) for x in range(a, b + 1)], "b0")
        _put(img, pal, [(dx - 2, 12), (dx - 3, 13), (dx - 1, 12), (dx - 2, 13)], "b1")
        _put(img, pal, [(dx + 3, 14), (dx + 4, 15), (dx + 2, 15), (dx + 3, 15)], "b2")
        _put(img, pal, [(dx - 4, 15), (dx + 4, 14)], "g2")


def front_grass(seed):
    def paint(img, pal):
        rnd = random.Random(seed)
        for x in range(16):
            h = rnd.randint(3, 9)
            _put(img, pal, [(x, 15 - j) for j in range(h)], ["g1", "g2", "g3"][x % 3])
            _put(img, pal, [(x, 15 - h)], "g0")
    return paint


# The backgrounds of the regular stages are two planes, each 512 pixels wide, that follow the
# camera up and down as well as across (the acts are 1,280 pixels high): the far plane (sky and
# the water or lava, BG_TOP rows of extra sky over what a camera at the act's usual height
# shows) and the near plane (the shore or the foundry floor, from row NEAR_TOP), which moves
# faster, so that it rises over the far one as the camera goes down.
BG_TOP = 64
NEAR_TOP = 258
FAR_SIZE = (512, 384)
NEAR_SIZE = (512, 512)


def fern_background(pal):
    """The far plane: sky and clouds, far mountains, a lake whose rows the line scroll moves
    apart, a far shore; the near plane: the shore's hills and the forest edge."""
    W, H = FAR_SIZE
    T = BG_TOP
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    c = lambda n: pal.rgb[n] + (255,)  # noqa: E731
    d.rectangle([0, 0, W - 1, T - 1], fill=c("sky0"))
    for i, n in enumerate(["sky0", "sky1", "sky2", "sky3", "sky4", "sky5"]):
        d.rectangle([0, T + i * 12, W - 1, T + i * 12 + 11], fill=c(n))
    d.rectangle([0, T + 72, W - 1, T + 111], fill=c("sky5"))
    rnd = random.Random(7)
    for cx in (40, 170, 300, 420):  # clouds
        cy = T + rnd.randint(16, 44)
        for k in range(5):
            x = cx + k * 12 - 24
            r = 9 + (k % 2) * 4
            d.ellipse([x - r, cy - r // 2, x + r, cy + r // 2 + 4], fill=c("cloud_shade"))
            d.ellipse([x - r + 1, cy - r // 2 - 2, x + r - 1, cy + r // 2], fill=c("cloud"))
    for cx in (100, 250, 380):  # thin high streaks, seen when the camera is near the top
        cy = rnd.randint(18, 46)
        d.rectangle([cx - 26, cy, cx + 26, cy + 1], fill=c("cloud_shade"))
        d.rectangle([cx - 16, cy - 1, cx + 18, cy], fill=c("cloud"))

    def ridge(x):
        return T + 80 + 14 * math.sin(2 * math.pi * x / 256) + 7 * math.sin(2 * math.pi * x / 128 + 1)

    d.polygon([(0, T + 110)] + [(x, ridge(x)) for x in range(0, W + 1, 4)] + [(W, T + 110)],
              fill=c("mtn0"))
    for x in range(0, W, 4):
        y = ridge(x)
        if y < T + 72:
            d.rectangle([x, y, x + 3, y + 3], fill=c("mtn_snow"))
        if (x // 4) % 6 == 0:
            d.line([(x, y + 6), (x - 6, T + 104)], fill=c("mtn1"))
    d.rectangle([0, T + 100, W - 1, T + 103], fill=c("hill0"))
    # the lake: lighter far away, shimmer streaks in the cycling colours
    for y in range(T + 104, T + 152):
        n = ["water1", "water0", "water2", "water3"][min(3, (y - T - 104) // 12)]
        d.line([(0, y), (W - 1, y)], fill=c(n))
    for i in range(60):
        x = rnd.randrange(0, W)
        y = T + rnd.randrange(106, 150)
        L = rnd.randint(4, 14)
        d.line([(x, y), (min(W - 1, x + L), y)], fill=c(["w0", "w1", "w2", "w3"][i % 4]))
    # the far shore under the lake, where the near plane has not risen over it
    fern_shore(d, c, T + 150, H, W)
    near = Image.new("RGBA", NEAR_SIZE, (0, 0, 0, 0))
    fern_shore(ImageDraw.Draw(near), c, NEAR_TOP, NEAR_SIZE[1], W, undergrowth=True)
    return img, near


def fern_shore(d, c, top, H, W, undergrowth=False):
    """Hills and a forest edge whose hill line starts at row `top`, down to row H."""
    d.polygon([(0, top + 20)] + [(x, top + 8 + 8 * math.sin(2 * math.pi * x / 170.67 + 0.5))
                                 for x in range(0, W + 1, 4)] + [(W, H), (0, H)], fill=c("hill1"))
    for x in range(0, W, 16):
        tt = top + (h_tree(x) % 14)
        d.rectangle([x + 6, tt + 12, x + 8, top + 50], fill=c("trunk"))
        d.ellipse([x - 3, tt, x + 18, tt + 22], fill=c("tree0"))
        d.ellipse([x + 1, tt + 2, x + 10, tt + 10], fill=c("tree1"))
    d.rectangle([0, top + 30, W - 1, H - 1], fill=c("tree2"))
    for x in range(0, W, 8):
        d.ellipse([x - 4, top + 24 + (h_tree(x + 3) % 6), x + 8, top + 40], fill=c("tree0"))
    if undergrowth:  # deeper in the wood: trunks and leaves in the dark, seen from the heights
        for x in range(0, W, 24):
            y0 = top + 56 + (h_tree(x + 5) % 40)
            d.rectangle([x + 10, y0, x + 13, H - 1], fill=c("trunk"))
            d.ellipse([x, y0 - 8, x + 22, y0 + 10], fill=c("tree0"))
        for y in range(top + 110, H, 36):
            for x in range(0, W, 12):
                if h_tree(x * 3 + y) % 3 == 0:
                    d.ellipse([x, y + h_tree(x + y) % 9, x + 10, y + 8 + h_tree(x + y) % 9],
                              fill=c("tree1"))


def h_tree(x):
    return (x * 2654435761 >> 7) & 0xFFFF


# ---------------------------------------------------------------- Cinderworks
def cinder_palette():
    named = [
        ("l0", (255, 232, 120)), ("l1", (255, 168, 48)), ("l2", (236, 96, 24)),
        ("l3", (196, 48, 20)), ("l4", (228, 84, 22)), ("l5", (250, 150, 40)),
        ("sky0", (40, 20, 44)), ("sky1", (64, 26, 52)), ("sky2", (96, 34, 56)),
        ("sky3", (134, 48, 56)), ("sky4", (176, 70, 52)), ("sky5", (212, 104, 56)),
        ("smoke0", (84, 64, 76)), ("smoke1", (112, 90, 100)),
        ("far0", (58, 36, 58)), ("far1", (74, 48, 70)), ("far_lit", (255, 180, 80)),
        ("mid0", (40, 28, 40)), ("mid1", (56, 40, 52)),
        ("lava0", (168, 40, 24)), ("lava1", (212, 72, 28)), ("lava2", (120, 24, 24)),
        ("c0", (168, 160, 150)), ("c1", (130, 120, 116)), ("c2", (100, 90, 92)),
        ("c3", (72, 62, 68)), ("c4", (44, 36, 44)),
        ("s0", (84, 72, 80)), ("s1", (70, 60, 68)), ("s2", (60, 50, 60)), ("s3", (76, 66, 74)),
        ("pebble", (140, 72, 52)), ("under", (30, 22, 30)), ("edge", (52, 42, 52)),
        ("r0", (152, 108, 72)), ("r1", (120, 82, 56)), ("r2", (206, 160, 98)),
        ("r3", (70, 46, 36)),
        ("p0", (200, 200, 212)), ("p1", (150, 150, 168)), ("p2", (110, 110, 128)),
        ("p3", (64, 64, 80)),
        ("b0", (110, 70, 60)), ("b1", (150, 96, 72)), ("b2", (60, 36, 36)),
        ("glow", (255, 140, 40)),
    ]
    return StagePalette(named)


def cinder_style(pal):
    names = {
        "top": ["c0", "c1", "c2", "c3", "c4"], "under": "under", "edge": "edge",
        "soil": ["s0", "s1", "s2", "s3"], "pebble": "pebble",
        "ring": "r0", "ring_dark": "r1", "ring_light": "r2", "ring_edge": "r3",
        "plank": ["p0", "p1", "p1", "p2", "p2", "p2", "p3", "p3"], "plank_dark": "p3",
        "brick": "b0", "brick_light": "b1", "brick_joint": "b2",
    }
    s = Style(pal, names)
    base_soil = s.soil

    def soil(x, y):
        # basalt columns, 8 pixels wide, their joints offset by half a tile, and a few glowing
        # seams in the cycling colours
        xx, yy = x % 16, y % 16
        col = xx // 8
        if xx % 8 == 0 or yy == (0 if col == 0 else 8):
            return "edge"
        if (xx, yy) in ((3, 5), (4, 5)):
            return "l2"
        if (xx, yy) == (4, 6):
            return "l1"
        return ("s0", "s1")[col] if (yy + 4 * col) % 16 < 3 else ("s1", "s2")[col]

    s.soil = soil
    s.deco = cinder_deco
    return s


def cinder_deco(img, kind, dx, dy, pal):
    if kind == "vent":
        _put(img, pal, [(x, 15) for x in range(dx - 3, dx + 4)] +
             [(x, 14) for x in range(dx - 2, dx + 3)], "c2")
        _put(img, pal, [(dx, 14), (dx, 13)], "l1")
    elif kind == "crystal":
        _put(img, pal, [(dx, 15 - j) for j in range(6)] + [(dx + 1, 15 - j) for j in range(4)],
             "l3")
        _put(img, pal, [(dx, 10), (dx, 11)], "l0")
    elif kind == "pipe":  # a stub of steam pipe with a flange and a glowing valve wheel
        for j in range(8):
            _put(img, pal, [(dx - 1, 15 - j)], "p0")
            _put(img, pal, [(dx, 15 - j), (dx + 1, 15 - j)], "p1")
            _put(img, pal, [(dx + 2, 15 - j)], "p2")
        _put(img, pal, [(x, 15) for x in range(dx - 2, dx + 4)] +
             [(x, 8) for x in range(dx - 2, dx + 4)], "p2")
        _put(img, pal, [(dx + 3, 11), (dx + 4, 11), (dx + 4, 10), (dx + 4, 12)], "l1")


def cinder_background(pal):
    """The far plane: a smoky sky, the far foundry with lit windows and the lava sea; the near
    plane: girders and the foundry floor."""
    W, H = FAR_SIZE
    T = BG_TOP
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    c = lambda n: pal.rgb[n] + (255,)  # noqa: E731
    d.rectangle([0, 0, W - 1, T - 1], fill=c("sky0"))
    for i, n in enumerate(["sky0", "sky1", "sky2", "sky3", "sky4", "sky5"]):
        d.rectangle([0, T + i * 12, W - 1, T + i * 12 + 11], fill=c(n))
    d.rectangle([0, T + 72, W - 1, T + 111], fill=c("sky5"))
    rnd = random.Random(11)
    for i in range(9):  # smoke plumes, rising into the dark
        x = rnd.randrange(0, W)
        for k in range(8):
            r = 8 + k * 3
            # drawn again one picture-width to each side: the plane repeats across, and a plume
            # that ran past the picture's edge was cut off there with a straight edge
            for ox in (-W, 0, W):
                d.ellipse([ox + x + k * 6 - r, T + 70 - k * 10 - r // 2, ox + x + k * 6 + r,
                           T + 70 - k * 10 + r // 2], fill=c("smoke1" if k % 2 else "smoke0"))
    # far foundry: blocky chimneys, lit windows
    x = 0
    while x < W:
        w = 24 + (h_tree(x) % 3) * 8
        top = T + 64 + (h_tree(x + 1) % 30)
        d.rectangle([x, top, x + w - 1, T + 103], fill=c("far0"))
        if h_tree(x + 2) % 2:
            d.rectangle([x + w // 2 - 3, top - 30, x + w // 2 + 3, top], fill=c("far1"))
        for wy in range(top + 8, T + 98, 10):
            for wx in range(x + 4, x + w - 4, 8):
                if h_tree(wx * 7 + wy) % 3 == 0:
                    d.rectangle([wx, wy, wx + 2, wy + 3], fill=c("far_lit"))
        x += w
    # lava sea with bright crests in the cycling colours (the heat band)
    for y in range(T + 104, T + 152):
        n = ["lava1", "lava0", "lava2", "lava2"][min(3, (y - T - 104) // 12)]
        d.line([(0, y), (W - 1, y)], fill=c(n))
    for i in range(70):
        x = rnd.randrange(0, W)
        y = T + rnd.randrange(105, 151)
        d.line([(x, y), (min(W - 1, x + rnd.randint(3, 12)), y)],
               fill=c(["l0", "l1", "l2", "l3", "l4", "l5"][i % 6]))
    cinder_floor(d, c, T + 152, H, W)
    near = Image.new("RGBA", NEAR_SIZE, (0, 0, 0, 0))
    cinder_floor(ImageDraw.Draw(near), c, NEAR_TOP, NEAR_SIZE[1], W, deep=True)
    return img, near


def cinder_floor(d, c, top, H, W, deep=False):
    """Girders and the foundry floor below the lava sea, from row `top` down to row H."""
    d.rectangle([0, top, W - 1, H - 1], fill=c("mid0"))
    for x in range(0, W, 64):
        d.rectangle([x, top, x + 5, H - 1], fill=c("mid1"))
        for y in range(top + 8, H - 40, 80 if deep else 1000):
            d.line([(x, y), (x + 64, y + 40)], fill=c("mid1"), width=3)
            d.line([(x, y + 40), (x + 64, y)], fill=c("mid1"), width=3)
    if deep:  # lit doorways far down in the foundry's depths
        for x in range(24, W, 96):
            y = top + 100 + h_tree(x) % 60
            d.rectangle([x, y, x + 10, y + 16], fill=c("far_lit"))
            d.rectangle([x + 2, y + 2, x + 8, y + 16], fill=c("l1"))


# ---------------------------------------------------------------- Orchard (bonus)
# The avenue's path and grass are drawn in bands of depth, each in one of eight colours (four
# light, four dark) that BonusStage.txt turns every frame, so the ground rushes toward the
# viewer as the roof does; they take entries 129-136 (path) and 137-144 (grass).
ORCHARD_BANDS = 8


def orchard_palette():
    path = [(236 - k, 206 - k, 150 - k) for k in range(4)] + \
        [(212 - k, 178 - k, 122 - k) for k in range(4)]
    grass = [(96 - k, 168 - k, 80 - k) for k in range(4)] + \
        [(76 - k, 146 - k, 70 - k) for k in range(4)]
    named = [(f"path{k}", c) for k, c in enumerate(path)] + \
        [(f"grass{k}", c) for k, c in enumerate(grass)] + [
        ("leaf0", (38, 92, 60)), ("leaf1", (56, 120, 72)), ("leaf2", (84, 150, 86)),
        ("leaf3", (26, 66, 48)), ("bloom0", (250, 196, 220)), ("bloom1", (236, 140, 180)),
        ("bloom2", (255, 236, 246)), ("gap", (250, 214, 170)), ("gap2", (255, 236, 200)),
        ("glow0", (255, 226, 170)), ("glow1", (250, 190, 150)), ("glow2", (220, 150, 150)),
        ("grass_far", (58, 120, 60)), ("trunk0", (92, 64, 56)),
        ("trunk1", (120, 86, 70)), ("petal", (250, 170, 200)),
    ]
    return StagePalette(named)


def orchard_canopy(pal):
    """256x256 texture for the perspective layer, which the engine draws in the top 96 screen
    rows, nearest at the top: a blossoming leaf roof over the avenue, with the open sky along
    layer column 0 (the screen's centre column)."""
    W = H = 256
    img = Image.new("RGBA", (W, H), pal.rgb["leaf1"] + (255,))
    d = ImageDraw.Draw(img)
    c = lambda n: pal.rgb[n] + (255,)  # noqa: E731
    rnd = random.Random(21)
    for i in range(260):  # leaf clumps, wrapped around the edges
        x, y, r = rnd.randrange(W), rnd.randrange(H), rnd.randint(5, 12)
        col = c(["leaf0", "leaf2", "leaf3", "leaf1"][i % 4])
        for ox in (-W, 0, W):
            for oy in (-H, 0, H):
                d.ellipse([x + ox - r, y + oy - r, x + ox + r, y + oy + r], fill=col)
    for i in range(70):  # blossom clusters
        x, y = rnd.randrange(W), rnd.randrange(H)
        for k in range(5):
            px, py = x + rnd.randint(-5, 5), y + rnd.randint(-5, 5)
            d.ellipse([px - 2, py - 2, px + 2, py + 2], fill=c("bloom1" if k % 2 else "bloom0"))
        d.point((x, y), fill=c("bloom2"))
    # the open strip of sky above the avenue: layer columns 240-255 and 0-15
    for x0, x1 in ((0, 10), (W - 11, W - 1)):
        d.rectangle([x0, 0, x1, H - 1], fill=c("gap"))
    for y in range(0, H, 8):  # ragged leaf edges along the strip
        d.ellipse([8, y - 3, 16, y + 5], fill=c("leaf0"))
        d.ellipse([W - 17, y + 1, W - 9, y + 9], fill=c("leaf0"))
    return img


def orchard_avenue(pal):
    """512x256: the avenue below the leaf roof (rows 96-239 show): the glow where it ends,
    grass, a path to the horizon and tree trunks on both sides."""
    W, H = 512, 256
    img = Image.new("RGBA", (W, H), c0 := pal.rgb["glow0"] + (255,))
    d = ImageDraw.Draw(img)
    c = lambda n: pal.rgb[n] + (255,)  # noqa: E731
    for i, n in enumerate(["glow0", "glow1", "glow2"]):
        d.rectangle([0, 96 + i * 4, W - 1, 99 + i * 4], fill=c(n))
    hy = 108
    for y in range(hy, H):
        k = (y - hy) / (240 - hy)
        # the band of the row's depth: equal steps along the ground, finer toward the horizon
        band = int(420 / (y - hy + 3)) % ORCHARD_BANDS
        d.line([(0, y), (W - 1, y)], fill=c("grass_far" if y < hy + 4 else f"grass{band}"))
        half = 6 + k * 90
        d.line([(160 - half, y), (160 + half, y)], fill=c(f"path{band}"))
    for side in (-1, 1):  # trunks in rows, nearer ones larger
        for j in range(6):
            z = 1.0 / (1 + j * 0.9)
            x = 160 + side * (40 + 150 * z)
            top = hy - 30 * z
            bottom = hy + 130 * z
            w2 = max(1, int(8 * z))
            d.rectangle([x - w2, top, x + w2, bottom], fill=c("trunk0" if j % 2 else "trunk1"))
    rnd = random.Random(8)
    for i in range(60):
        d.point((rnd.randrange(W), rnd.randrange(hy, H)), fill=c("petal"))
    return img


# ---------------------------------------------------------------- Title
def title_palette():
    named = [
        ("t0", (255, 220, 120)), ("t1", (255, 180, 80)), ("t2", (240, 130, 60)),
        ("t3", (250, 200, 100)),
        ("n0", (14, 16, 44)), ("n1", (22, 26, 64)), ("n2", (34, 40, 88)), ("n3", (52, 58, 116)),
        ("n4", (80, 76, 140)), ("n5", (120, 96, 156)),
        ("star", (250, 246, 220)), ("star2", (170, 180, 230)),
        ("h0", (24, 40, 60)), ("h1", (32, 56, 72)), ("h2", (18, 28, 44)),
        ("path", (120, 90, 70)), ("pole", (40, 30, 36)), ("moon", (250, 240, 200)),
        ("moon2", (220, 210, 170)),
    ]
    return StagePalette(named)


def title_picture(pal):
    """320x240 (kept 512x256 for whole chunks): a night valley with lanterns along a trail."""
    W, H = 512, 256
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    c = lambda n: pal.rgb[n] + (255,)  # noqa: E731
    for i, n in enumerate(["n0", "n1", "n2", "n3", "n4", "n5"]):
        d.rectangle([0, i * 24, W - 1, i * 24 + 23], fill=c(n))
    d.rectangle([0, 144, W - 1, H - 1], fill=c("n5"))
    rnd = random.Random(1)
    for i in range(90):
        d.point((rnd.randrange(W), rnd.randrange(0, 130)), fill=c("star" if i % 3 else "star2"))
    d.ellipse([250, 20, 282, 52], fill=c("moon2"))
    d.ellipse([252, 20, 282, 50], fill=c("moon"))
    pts = [(0, 170)] + [(x, 150 + 20 * math.sin(x / 60.0)) for x in range(0, W + 1, 8)] + [(W, H), (0, H)]
    d.polygon(pts, fill=c("h1"))
    pts = [(0, 200)] + [(x, 190 + 12 * math.sin(x / 30.0 + 2)) for x in range(0, W + 1, 8)] + [(W, H), (0, H)]
    d.polygon(pts, fill=c("h0"))
    pts = [(150, H), (170, 200), (180, 190), (150, 185), (140, 180), (200, H)]
    d.polygon([(100, H), (160, 196), (175, 196), (240, H)], fill=c("path"))
    d.rectangle([0, 232, W - 1, H - 1], fill=c("h2"))
    # none behind the menu (96-224 across, 146-202 down)
    for i, (x, y, s) in enumerate([(60, 190, 1.0), (24, 178, 0.7), (240, 186, 0.8),
                                   (290, 200, 1.1), (350, 180, 0.6)]):
        h = int(30 * s)
        d.line([(x, y), (x, y - h)], fill=c("pole"), width=2)
        r = max(2, int(4 * s))
        d.ellipse([x - r - 3, y - h - r - 3, x + r + 3, y - h + r + 3],
                  fill=c(["t3", "t2", "t1", "t0"][i % 4]))
        d.ellipse([x - r, y - h - r, x + r, y - h + r], fill=c("t0"))
    return img
