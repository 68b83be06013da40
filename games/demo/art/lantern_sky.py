"""The lantern sky: the special stage reached through the sky lantern hidden high in Fernhollow
1. Its sprites (the hidden lantern, the flames to catch, the stage's inked words) and its two
pictures: the night sky full of drifting sky lanterns (the perspective layer, rushing overhead)
and the hill path below, lit by lamps, in bands of depth whose colours SkyStage.txt turns.
"""
import math
import random

from PIL import Image, ImageDraw

import hud
from canvas import Canvas
from world import StagePalette

# bands of depth on the path, its verges and its lamps: each set takes 8 palette entries, which
# the stage script turns one step a frame (path 129-136, grass 137-144, lamps 145-152)
BANDS = 8


def sky_lantern(k):
    """The hidden sky lantern, 16x22, hung from nothing: frame 0 dark, 1-2 lit (flicker)."""
    c = Canvas(16, 22)
    lit = k > 0
    c.poly([(3, 3), (12, 3), (14, 17), (1, 17)], "gold_light" if lit else "paper_dark")
    if lit:
        c.poly([(5, 6), (10, 6), (11, 16), (4, 16)], "gold" if k == 2 else "gold_light")
        c.ellipse(7.5, 14, 1.5, 2.5, "white")
    for y in (7, 11, 15):  # the paper's ribs
        c.line([(3, y), (12, y)], "gold_mid" if lit else "stone_dark")
    c.rect(3, 1, 12, 3, "red" if lit else "red_dark")
    c.rect(2, 17, 13, 18, "red" if lit else "red_dark")
    c.line([(7, 19), (7, 21)], "ink_brown")
    c.outline()
    return c


def flame(k):
    """A lantern flame drifting toward Juno, 14x20: a teardrop of fire, flickering in 4 frames."""
    c = Canvas(14, 20)
    lean = (0, 1, 0, -1)[k]
    c.ellipse(7, 13, 5, 5, "ember")
    c.poly([(2, 12), (12, 12), (7 + lean * 2, 1)], "ember")
    c.ellipse(7, 14, 3, 3.5, "gold")
    c.poly([(4, 13), (10, 13), (7 + lean, 5)], "gold")
    c.ellipse(7, 15, 1.5, 2, "gold_light")
    c.outline()
    return c


def flame_spark():
    """A caught flame: a small star of light."""
    c = Canvas(11, 11)
    c.line([(5, 0), (5, 10)], "gold_light")
    c.line([(0, 5), (10, 5)], "gold_light")
    c.line([(2, 2), (8, 8)], "gold")
    c.line([(2, 8), (8, 2)], "gold")
    c.px(5, 5, "white")
    return c


def flame_glow():
    c = Canvas(30, 30)
    c.circle(14, 14, 14, "glow")
    c.circle(14, 14, 8, "gold_light")
    return c


def life_lantern(k):
    """A life to find: the red paper lantern of the lives' cord, bigger, 14x20, with a flame
    inside that flickers in 2 frames."""
    c = Canvas(14, 20)
    c.line([(7, 0), (7, 2)], "ink_brown")
    c.rect(4, 2, 10, 3, "red_dark")
    c.ellipse(7, 10, 6, 6.5, "red")
    c.ellipse(7, 11, 3, 3.5, "gold" if k else "gold_light")
    c.ellipse(7, 12, 1.5, 2, "white" if k else "gold_light")
    for y in (7, 13):  # the paper's ribs
        c.line([(2, y), (12, y)], "red_dark")
    c.rect(4, 16, 10, 17, "red_dark")
    c.line([(7, 18), (7, 19)], "gold_mid")
    c.outline()
    return c


def sprite_frames():
    frames = [(f"SkyLantern{k}", sky_lantern(k), -8, -11) for k in range(3)]
    g = flame_glow()
    frames.append(("SkyGlow", g, -15, -15))
    frames += [(f"Flame{k}", flame(k), -7, -19) for k in range(4)]
    frames.append(("FlameSpark", flame_spark(), -5, -5))
    frames.append(("FlameShadow", _shadow(), -12, -4))
    frames += hud.paper_digits("SNum", "ink_brown")
    frames.append(("Card", hud.paper(200, 62), 0, 0))
    for name, text in (("WordCatch", "CATCH THE LANTERN FLAMES"),
                       ("WordSteer", "LEFT AND RIGHT TO STEER"),
                       ("WordJump", "JUMP FOR THE HIGH ONES"),
                       ("WordCaught", "FLAMES CAUGHT"), ("WordOf", "OF"),
                       ("WordLife", "EVERY FLAME  A LIFE"),
                       ("WordMore", "CATCH THEM ALL FOR A LIFE")):
        frames.append((name, hud.ink_word(text), 0, 0))
    frames.append(("LifeLit", hud.small_lantern(True), 0, 0))
    life = [(f"LifeLantern{k}", life_lantern(k), -7, -10) for k in range(2)]
    return [frames, ending_frames(), life]


def _shadow():
    c = Canvas(24, 8)
    c.ellipse(12, 4, 11, 3.5, "grey")
    return c


def palette():
    path = [(200, 170, 118)] + [(104 - 6 * k, 84 - 5 * k, 86 - 4 * k) for k in range(7)]
    grass = [(58, 72, 120)] + [(30 + k, 40 + k, 78 - k) for k in range(7)]
    lamps = [(255, 226, 120)] + [(90 - 4 * k, 60 - 3 * k, 58 - 2 * k) for k in range(7)]
    named = [(f"path{k}", c) for k, c in enumerate(path)] + \
        [(f"grass{k}", c) for k, c in enumerate(grass)] + \
        [(f"lamp{k}", c) for k, c in enumerate(lamps)] + [
        ("night0", (10, 12, 34)), ("night1", (16, 20, 50)), ("night2", (24, 28, 68)),
        ("night3", (36, 38, 90)), ("star", (240, 236, 210)), ("star2", (160, 170, 226)),
        ("paper0", (255, 200, 110)), ("paper1", (244, 150, 70)), ("paper2", (200, 96, 56)),
        ("cap", (120, 40, 44)), ("halo", (70, 50, 80)), ("halo2", (110, 70, 84)),
        ("hill0", (20, 24, 46)), ("hill1", (28, 32, 60)), ("dusk0", (96, 64, 96)),
        ("dusk1", (150, 96, 100)), ("dusk2", (210, 140, 110)), ("ink", (14, 10, 20)),
    ]
    return StagePalette(named)


def sky(pal):
    """256x256 texture for the perspective layer (the top 96 screen rows, nearest at the top):
    the night sky, stars, and sky lanterns drifting in it with rings of light round them."""
    W = H = 256
    img = Image.new("RGBA", (W, H), pal.rgb["night1"] + (255,))
    d = ImageDraw.Draw(img)
    c = lambda n: pal.rgb[n] + (255,)  # noqa: E731
    rnd = random.Random(37)
    for i in range(40):  # faint bands of cloud
        x, y = rnd.randrange(W), rnd.randrange(H)
        for ox in (-W, 0, W):
            for oy in (-H, 0, H):
                d.ellipse([x + ox - 24, y + oy - 5, x + ox + 24, y + oy + 5],
                          fill=c("night2" if i % 3 else "night0"))
    for i in range(160):
        d.point((rnd.randrange(W), rnd.randrange(H)), fill=c("star" if i % 3 else "star2"))
    for i in range(22):  # the sky lanterns: a ring of light, the paper, its cap
        x, y = rnd.randrange(W), rnd.randrange(H)
        for ox in (-W, 0, W):
            for oy in (-H, 0, H):
                cx, cy = x + ox, y + oy
                d.ellipse([cx - 11, cy - 11, cx + 11, cy + 11], fill=c("halo"))
                d.ellipse([cx - 8, cy - 8, cx + 8, cy + 8], fill=c("halo2"))
                d.rectangle([cx - 4, cy - 6, cx + 4, cy + 6], fill=c("paper1"))
                d.rectangle([cx - 2, cy - 4, cx + 2, cy + 5], fill=c("paper0"))
                d.rectangle([cx - 4, cy - 7, cx + 4, cy - 6], fill=c("cap"))
                d.line([(cx - 4, cy + 6), (cx + 4, cy + 6)], fill=c("paper2"))
    return img


def hills(pal):
    """512x256: what lies below the sky (rows 96-239 show): the last dusk over far hills, the
    meadow at night and a path running to the horizon, with lamps at its sides, all in bands of
    depth (equal steps along the ground, finer toward the horizon)."""
    W, H = 512, 256
    img = Image.new("RGBA", (W, H), pal.rgb["night3"] + (255,))
    d = ImageDraw.Draw(img)
    c = lambda n: pal.rgb[n] + (255,)  # noqa: E731
    for i, n in enumerate(["night3", "dusk0", "dusk1", "dusk2"]):
        d.rectangle([0, 96 + i * 3, W - 1, 98 + i * 3], fill=c(n))
    hy = 110
    ridge = [(x, hy - 4 - 5 * math.sin(x / 37.0) - 3 * math.sin(x / 13.0 + 1))
             for x in range(0, W + 1, 4)]
    d.polygon([(0, hy + 2)] + ridge + [(W, hy + 2)], fill=c("hill0"))
    d.rectangle([0, hy, W - 1, hy + 2], fill=c("hill1"))
    last_band = None
    for y in range(hy + 3, H):
        k = (y - hy) / (240 - hy)
        band = int(500 / (y - hy + 2)) % BANDS
        d.line([(0, y), (W - 1, y)], fill=c(f"grass{band}"))
        half = 4 + k * 100
        d.line([(160 - half, y), (160 + half, y)], fill=c(f"path{band}"))
        d.point((160 - half - 1, y), fill=c("ink"))
        d.point((160 + half + 1, y), fill=c("ink"))
        if band != last_band:  # a lamp at both verges where a band of depth starts
            r = max(1, int(1 + 4 * k))
            post = max(2, int(3 + 26 * k))
            for side in (-1, 1):
                x = 160 + side * (half + 6 + 20 * k)
                d.line([(x, y), (x, y - post)], fill=c("ink"), width=max(1, int(2 * k) + 1))
                d.ellipse([x - r, y - post - 2 * r, x + r, y - post], fill=c(f"lamp{band}"))
            last_band = band
    return img


# ---------------------------------------------------------------- the ending
ENDING_WORDS = (("WordHome", "THE LIGHT IS HOME"), ("WordFinal", "FINAL SCORE"),
                ("WordDemo", "ZEPHRIN ENGINE DEMO"), ("WordTools", "MADE WITH ITS OWN TOOLS"),
                ("WordBy", "ART  MUSIC  SCRIPTS"), ("WordTeam", "BY THE ZEPHRIN ENGINE TEAM"),
                ("WordThanks", "THANK YOU FOR PLAYING"))


def ending_frames():
    return [(name, hud.ink_word(text), 0, 0) for name, text in ENDING_WORDS]


def ending_palette():
    named = [
        ("n0", (12, 14, 38)), ("n1", (20, 24, 56)), ("n2", (30, 34, 76)), ("n3", (44, 46, 98)),
        ("n4", (66, 60, 118)), ("star", (240, 236, 210)), ("star2", (160, 170, 226)),
        ("hill0", (22, 30, 50)), ("hill1", (30, 40, 62)), ("roof0", (58, 40, 48)),
        ("roof1", (80, 54, 58)), ("wall0", (96, 84, 96)), ("wall1", (124, 110, 118)),
        ("win", (40, 34, 46)), ("door", (54, 36, 34)), ("path", (92, 72, 70)),
        ("path2", (70, 56, 58)), ("moon", (250, 240, 200)), ("moon2", (220, 210, 170)),
        ("ink", (14, 10, 20)), ("cord", (36, 26, 30)),
    ]
    return StagePalette(named)


# where the village's lanterns hang (screen positions), lit one by one as Juno comes home
ENDING_LAMPS = [(40, 118), (78, 112), (118, 122), (200, 116), (242, 110), (282, 120),
                (160, 96)]


def ending_picture(pal):
    """512x256 (320x240 shows): the village at night under a moon, its houses along a path,
    cords strung between the eaves where its lanterns hang, dark until Juno comes home."""
    W, H = 512, 256
    img = Image.new("RGBA", (W, H), pal.rgb["n0"] + (255,))
    d = ImageDraw.Draw(img)
    c = lambda n: pal.rgb[n] + (255,)  # noqa: E731
    for i, n in enumerate(["n0", "n1", "n2", "n3", "n4"]):
        d.rectangle([0, i * 22, W - 1, i * 22 + 21], fill=c(n))
    d.rectangle([0, 110, W - 1, H - 1], fill=c("n4"))
    rnd = random.Random(53)
    for i in range(70):
        d.point((rnd.randrange(W), rnd.randrange(0, 90)), fill=c("star" if i % 3 else "star2"))
    d.ellipse([268, 14, 294, 40], fill=c("moon2"))
    d.ellipse([270, 14, 294, 38], fill=c("moon"))
    d.polygon([(0, 140)] + [(x, 124 + 10 * math.sin(x / 50.0)) for x in range(0, W + 1, 8)]
              + [(W, H), (0, H)], fill=c("hill1"))
    d.rectangle([0, 170, W - 1, H - 1], fill=c("hill0"))
    d.polygon([(120, 240), (150, 170), (170, 170), (200, 240)], fill=c("path"))
    d.line([(150, 170), (120, 240)], fill=c("path2"))
    d.line([(170, 170), (200, 240)], fill=c("path2"))
    for x0, w, h in ((14, 56, 40), (84, 44, 34), (206, 50, 38), (262, 48, 44)):
        top = 172 - h
        d.rectangle([x0, top, x0 + w, 172], fill=c("wall0"))
        d.rectangle([x0 + 2, top + 2, x0 + w - 2, 172], fill=c("wall1"))
        d.polygon([(x0 - 6, top + 1), (x0 + w // 2, top - 18), (x0 + w + 6, top + 1)],
                  fill=c("roof0"))
        d.line([(x0 - 6, top + 1), (x0 + w // 2, top - 18)], fill=c("roof1"), width=2)
        d.rectangle([x0 + 8, top + 10, x0 + 16, top + 18], fill=c("win"))
        d.rectangle([x0 + w - 16, top + 10, x0 + w - 8, top + 18], fill=c("win"))
        d.rectangle([x0 + w // 2 - 5, 156, x0 + w // 2 + 5, 172], fill=c("door"))
    pts = sorted(ENDING_LAMPS)
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):  # the cords the lanterns hang from
        d.line([(x0, y0 - 11), ((x0 + x1) // 2, max(y0, y1) - 4), (x1, y1 - 11)],
               fill=c("cord"))
    return img
