"""The HUD and the act's title card in the game's paper-and-ink style.

Everything Juno carries is light: the HUD is a hand lantern whose flame and glow grow with the
seeds she carries, the score and the clock are written in ink on a paper tag hung from a cord,
the lives are small paper lanterns on that cord, and the act's name is inked on a sheet of paper
that drops in and is pulled away again. The goal's tally is a paper card on which a row of
lanterns lights as the bonuses are counted in.

Each function returns a list of (frame name, Canvas, pivot x, pivot y) for make_sprites.py.
"""
import math

import fonts
from canvas import Canvas

# 4x6 ink digits for the paper tag and the tally card
SMALL_DIGITS = """
.##. ..#. .##. ###. #..# #### .##. #### .##. .##.
#..# .##. #..# ...# #..# #... #... ...# #..# #..#
#..# ..#. ..#. .##. #### ###. ###. ..#. .##. #..#
#..# ..#. .#.. ...# ...# ...# #..# .#.. #..# .###
#..# ..#. #... ...# ...# ...# #..# .#.. #..# ...#
.##. .### #### ###. ...# ###. .##. .#.. .##. .##.
"""

# the lantern's flame and glow: 0 dark, then brighter with more seeds carried (see HUD.txt)
LAMP_LEVELS = 5


def parse(block):
    rows = [r.split() for r in block.strip("\n").split("\n")]
    return [[row[g] for row in rows] for g in range(len(rows[0]))]


def ink_digit(rows, col="ink_brown", outlined=False, scale=1):
    pad = 1 if outlined else 0
    c = Canvas(len(rows[0]) * scale + 1 + pad, len(rows) * scale + 1 + pad)
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch == "#":
                c.rect(x * scale + pad, y * scale + pad, x * scale + pad + scale - 1,
                       y * scale + pad + scale - 1, col)
    if outlined:
        c.outline()
    return c


def paper_digits(prefix, col, outlined=False, scale=1):
    return [(f"{prefix}{d}", ink_digit(rows, col, outlined, scale), 0, 0)
            for d, rows in enumerate(parse(SMALL_DIGITS))]


def paper(w, h, torn=True):
    """A sheet of paper: a warm face, a lighter top edge, a shaded lower edge, torn sides."""
    c = Canvas(w, h)
    c.rect(1, 1, w - 2, h - 2, "paper")
    c.rect(1, 1, w - 2, 1, "paper_light")
    c.rect(1, h - 3, w - 2, h - 2, "paper_dark")
    if torn:
        for y in range(2, h - 2, 3):  # a rough edge at both sides
            if (y * 7) % 5 < 2:
                c.px(1, y, "clear")
                c.px(w - 2, y + 1, "clear")
    for k in range(0, w * h // 90):  # fibres
        x = 3 + (k * 37) % max(1, w - 6)
        y = 3 + (k * 53) % max(1, h - 6)
        c.px(x, y, "paper_dark")
    c.outline()
    return c


def hand_lantern(level):
    """The HUD's hand lantern, 20x30: a brass cap and ring, a paper body, a flame that grows
    with `level` (0: out, a thread of smoke instead)."""
    c = Canvas(20, 30)
    c.line([(10, 0), (10, 3)], "gold_dark")
    c.ellipse(10, 2, 3, 2, "gold_dark")
    c.rect(5, 4, 14, 6, "gold_mid")
    body = ("paper_dark", "paper", "paper_light", "gold_light", "gold_light")[level]
    c.ellipse(10, 16, 8, 10, body)
    for y in (10, 15, 20):  # the paper's ribs
        half = int(8 * math.sqrt(max(0.0, 1 - ((y - 16) / 10.5) ** 2)))
        c.line([(10 - half + 1, y), (10 + half - 1, y)], "paper_dark" if level == 0 else "gold_mid")
    if level == 0:
        c.px(10, 18, "ink_brown")
        c.px(10, 17, "grey")
    else:
        h = 2 + level
        c.ellipse(10, 19 - h // 2, 1 + level // 2, h, "gold_mid")
        c.ellipse(10, 19 - h // 2 + 1, max(1, level // 2), max(1, h - 2), "white")
    c.rect(6, 26, 13, 28, "gold_mid")
    c.outline()
    return c


def glow(level):
    """The light around the lantern: a disc drawn through the blend table, so the picture shows
    through it; wider with each level."""
    r = (0, 14, 19, 24, 29)[level]
    c = Canvas(2 * r + 2, 2 * r + 2)
    if r:
        c.circle(r, r, r, "glow")
        c.circle(r, r, r * 2 // 3, "gold_light")
    return c


def small_lantern(lit=True):
    """A life: a little paper lantern, 8x12, hung from its top."""
    c = Canvas(9, 12)
    c.line([(4, 0), (4, 1)], "ink_brown")
    c.rect(2, 2, 6, 2, "red_dark")
    c.ellipse(4, 6, 3, 3, "red" if lit else "grey")
    c.line([(2, 6), (6, 6)], "red_dark" if lit else "stone_dark")
    c.px(4, 6, "gold_light" if lit else "stone_dark")
    c.rect(2, 10, 6, 10, "red_dark")
    c.outline()
    return c


def bell(cracked=False):
    """The warden's health: a small iron bell, 11x11, glowing from inside while it holds."""
    c = Canvas(11, 11)
    c.poly([(2, 9), (3, 2), (7, 2), (8, 9)], "steel_dark")
    c.ellipse(5, 2, 2, 1, "steel_dark")
    c.rect(1, 9, 9, 9, "steel")
    c.rect(4, 5, 6, 8, "ember_light" if not cracked else "stone_dark")
    c.outline()
    return c


def moth_mark():
    """The snuffwing's health: a small moth, 13x9, its wings lit from inside while it holds."""
    c = Canvas(13, 9)
    c.poly([(6, 4), (0, 0), (1, 7)], "bug")
    c.poly([(6, 4), (12, 0), (11, 7)], "bug")
    c.px(3, 3, "ember_light")
    c.px(9, 3, "ember_light")
    c.rect(6, 2, 6, 8, "stone_light")
    c.outline()
    return c


def hourglass():
    c = Canvas(7, 9)
    c.rect(0, 0, 6, 0, "ink_brown")
    c.rect(0, 8, 6, 8, "ink_brown")
    c.poly([(1, 1), (5, 1), (3, 4)], "ink_brown")
    c.poly([(3, 4), (1, 7), (5, 7)], "ink_brown")
    c.px(3, 2, "paper")
    return c


def ink_letter(rows, scale=2):
    """A glyph written in ink: strokes of `scale` pixels, a little heavier at the bottom."""
    rows = fonts.trim(rows)
    w = len(rows[0]) * scale + 1
    h = len(rows) * scale + 1
    c = Canvas(w, h)
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch == "#":
                x0, y0 = x * scale, y * scale
                c.rect(x0, y0, x0 + scale - 1, y0 + scale - 1, "ink_brown")
                below = y + 1 < len(rows) and rows[y + 1][x] == "#"
                if not below:
                    c.rect(x0, y0 + scale, x0 + scale - 1, y0 + scale, "ink")
    return c


def ink_word(text, scale=1, gap=1):
    g = fonts.glyphs()
    letters = [ink_letter(g[ch], scale) if ch != " " else None for ch in text]
    w = sum((l.w if l else 3 * scale) + gap for l in letters)
    h = max(l.h for l in letters if l)
    c = Canvas(w, h)
    x = 0
    for l in letters:
        if l:
            c.paste(l, x, 0)
            x += l.w + gap
        else:
            x += 3 * scale + gap
    return c


def brush_stroke(w):
    """An ink brush stroke under the act's name: thick in the middle, thin at the ends."""
    c = Canvas(w, 6)
    for x in range(w):
        t = x / (w - 1)
        thick = 1 + int(3 * math.sin(math.pi * t))
        y = 2 + int(1.5 * math.sin(t * 5))
        c.line([(x, y - thick // 2), (x, y + (thick - 1) // 2)], "ink_brown")
    return c


def hud_frames():
    frames = []
    frames += [(f"Lamp{k}", hand_lantern(k), 0, 0) for k in range(LAMP_LEVELS)]
    for k in range(LAMP_LEVELS):
        g = glow(k)
        frames.append((f"Glow{k}", g, -(g.w // 2), -(g.h // 2)))
    frames += paper_digits("Num", "ink_brown")
    frames += paper_digits("Light", "gold_light", outlined=True, scale=2)
    frames.append(("Tag", paper(62, 30), 0, 0))
    cord = Canvas(64, 3)
    cord.line([(0, 1), (63, 1)], "ink_brown")
    frames.append(("Cord", cord, 0, 0))
    frames.append(("LifeLit", small_lantern(True), 0, 0))
    frames.append(("Hourglass", hourglass(), 0, 0))
    colon = Canvas(2, 7)
    colon.px(0, 1, "ink_brown")
    colon.px(0, 4, "ink_brown")
    frames.append(("InkColon", colon, 0, 0))
    plus = Canvas(5, 7)
    plus.line([(0, 3), (4, 3)], "ink_brown")
    plus.line([(2, 1), (2, 5)], "ink_brown")
    frames.append(("InkPlus", plus, 0, 0))
    return frames


def card_frames():
    """The act's title card: the paper sheet, the brush stroke, and letters A-Z, 0-9 in ink in
    DrawActName's order; then the tally card, its words, and the row of lanterns it lights."""
    g = fonts.glyphs()
    frames = [(f"Ink{ch}", ink_letter(g[ch], 2), 0, 0) for ch in fonts.ORDER]
    frames.append(("Sheet", paper(200, 58), 0, 0))
    frames.append(("Stroke", brush_stroke(150), 0, 0))
    frames.append(("ActWord", ink_word("ACT"), 0, 0))
    frames.append(("TallyCard", paper(168, 60), 0, 0))
    frames.append(("WayHome", ink_word("THE WAY HOME"), 0, 0))
    frames.append(("WordLight", ink_word("LIGHT"), 0, 0))
    frames.append(("WordTime", ink_word("TIME"), 0, 0))
    frames.append(("WordPaused", ink_word("PAUSED", 2), 0, 0))
    frames.append(("LifeDark", small_lantern(False), 0, 0))
    frames.append(("DemoStrip", paper(96, 30), 0, 0))
    frames.append(("WordDemo", ink_word("DEMO", 2), 0, 0))
    frames.append(("WordPress", ink_word("PRESS START"), 0, 0))
    frames.append(("WordSteer", ink_word("STEER WITH LEFT AND RIGHT"), 0, 0))
    frames.append(("WordCatch", ink_word("CATCH THE ROLLING SEEDS"), 0, 0))
    frames.append(("WordCaught", ink_word("SEEDS CAUGHT"), 0, 0))
    frames.append(("WordOf", ink_word("OF"), 0, 0))
    frames.append(("Bell", bell(), 0, 0))
    frames.append(("MothMark", moth_mark(), 0, 0))
    return frames
