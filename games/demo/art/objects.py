"""Object sprites: seeds, enemies, spring, platform, goal lantern, effects, HUD and title card.

Each function returns a list of (frame name, Canvas, pivot x, pivot y); the pivot is the offset
from the object's position to the frame's top-left corner, as the scripts' SpriteFrame calls use.
"""
import math

from canvas import Canvas


def centred(c):
    return (-(c.w // 2), -(c.h // 2))


def seed_frames():
    """The amber lantern seed: a glowing droplet that turns (4 frames) and its sparkle (3)."""
    out = []
    for k, w in enumerate((6, 4, 1.5, 4)):
        c = Canvas(16, 16)
        c.ellipse(8, 9, w, 5, "gold_mid")
        c.poly([(8 - w * 0.6, 6), (8, 1), (8 + w * 0.6, 6)], "gold_mid")
        if w > 2:
            c.ellipse(8, 9, w - 1.5, 3.5, "gold")
            c.ellipse(8 - w / 3, 8, max(1, w / 3), 1.5, "gold_light")
        c.px(8, 13, "gold_dark")
        c.outline()
        out.append((f"Seed{k}", c) + centred(c))
    for k in range(3):
        c = Canvas(16, 16)
        r = 2 + 2 * k
        for a in range(0, 360, 90):
            x = 8 + r * math.cos(math.radians(a + 45 * k))
            y = 8 + r * math.sin(math.radians(a + 45 * k))
            c.line([(8, 8), (x, y)], "gold_light" if k < 2 else "gold")
        c.circle(8, 8, 2 - k * 0.6, "white")
        out.append((f"Sparkle{k}", c) + centred(c))
    return out


def bristlebug_frames():
    """A purple beetle with a ridge of pale spikes: 2 walking frames, 32x24."""
    out = []
    for k in range(2):
        c = Canvas(32, 24)
        for i in range(3):  # legs
            x = 9 + i * 7
            d = 2 if (i + k) % 2 else -1
            c.line([(x, 17), (x + d, 22)], "bug_dark", width=2)
        c.ellipse(16, 14, 12, 7, "bug")
        c.ellipse(14, 11, 8, 3, "bug_light")
        for i in range(5):  # spike ridge
            x = 7 + i * 4.5
            c.poly([(x - 2.5, 9), (x, 1 + (i % 2)), (x + 2.5, 9)], "spike")
            c.line([(x, 3 + (i % 2)), (x, 8)], "spike_dark")
        c.ellipse(26, 15, 4, 4, "bug_dark")  # head
        c.circle(28, 14, 1.5, "white")
        c.px(29, 14, "eye")
        c.line([(29, 11), (31, 7 + k)], "bug_dark")
        c.outline()
        out.append((f"Bug{k}", c, -16, -12))
    return out


def glowfin_frames():
    """A floating jelly-fish with a lantern glow: 2 frames, 24x28."""
    out = []
    for k in range(2):
        c = Canvas(24, 28)
        for i in range(4):  # trailing fronds
            x = 6 + i * 4
            pts = [(x + (1 if (i + k) % 2 else -1) * math.sin(j) * 1.5, 13 + j * 3) for j in range(5)]
            c.line(pts, "jelly_dark", width=2)
        c.ellipse(12, 10, 10 - k, 8 + k, "jelly")
        c.ellipse(10, 7, 5, 3, "jelly_light")
        c.circle(12, 11, 2.5, "gold")
        c.px(12, 10, "gold_light")
        c.circle(8, 11, 1.2, "eye")
        c.circle(16, 11, 1.2, "eye")
        c.outline()
        out.append((f"Glowfin{k}", c, -12, -10))
    return out


def poof_frames():
    out = []
    for k in range(4):
        c = Canvas(32, 32)
        r = 4 + k * 3
        for a in range(0, 360, 60):
            x = 16 + r * math.cos(math.radians(a + 30 * k))
            y = 16 + r * math.sin(math.radians(a + 30 * k))
            c.circle(x, y, 4 - k * 0.7, "white" if k < 2 else "cream_dark")
        if k < 2:
            c.circle(16, 16, 5 - 2 * k, "gold_light")
        c.outline()
        out.append((f"Poof{k}", c, -16, -16))
    return out


def spring_frames():
    """Red spring pad on a steel coil; frame 0 at rest, 1 sprung. 32x24, origin at the base."""
    out = []
    for k, h in enumerate((8, 16)):
        c = Canvas(32, 24)
        base = 23
        c.rect(4, base - 4, 27, base, "steel_dark")
        c.rect(5, base - 4, 26, base - 3, "steel")
        for i in range(3):
            y = base - 5 - i * (h - 2) / 3
            c.line([(9, y), (22, y - (h - 2) / 6)], "steel_light", width=2)
        top = base - 4 - h
        c.rect(3, top, 28, top + 3, "red")
        c.rect(4, top, 27, top, "red_light")
        c.outline()
        out.append((f"Spring{k}", c, -16, -23))
    return out


def platform_frames():
    """A floating mossy stone slab and the foundry's iron girder, 64x20, origin at the middle of
    their top edge."""
    c = Canvas(64, 20)
    c.rect(1, 3, 62, 14, "stone")
    c.rect(1, 3, 62, 5, "stone_light")
    c.rect(1, 12, 62, 14, "stone_dark")
    for x in range(6, 60, 14):
        c.line([(x, 6), (x + 3, 11)], "stone_dark")
    for x in range(2, 62, 5):  # moss on top, and soft rounded tufts under the slab (thin dark
        # lines hanging from it read as spikes)
        c.ellipse(x, 3, 3, 2, "moss_light" if x % 2 else "moss")
        if x % 3 == 0:
            c.ellipse(x, 15, 2, 1 + (x * 7) % 2, "moss")
    c.outline()
    # the foundry's: a riveted iron girder with a glowing heat vent underneath
    g = Canvas(64, 20)
    g.rect(1, 3, 62, 13, "steel_dark")
    g.rect(1, 3, 62, 5, "steel")
    g.rect(2, 3, 61, 3, "steel_light")
    for x in range(4, 62, 8):  # cross bracing and rivets
        g.line([(x, 6), (x + 4, 12)], "grey")
        g.line([(x + 4, 6), (x, 12)], "grey")
        g.rect(x, 4, x, 4, "steel_light")
    g.rect(1, 12, 62, 13, "steel")
    for x in range(6, 60, 12):  # the vents' glow
        g.rect(x, 14, x + 5, 15, "ember")
        g.rect(x + 1, 16, x + 4, 17, "ember_light")
    g.outline()
    return [("Platform", c, -32, -3), ("PlatformFoundry", g, -32, -3)]


def paper_lantern(c, cx, cy, rx, ry, lit, flicker=0):
    """A round paper lantern with a red cap and foot; lit, the paper glows from inside."""
    body = ("paper_dark", "gold_light", "white")[lit + flicker if lit else 0]
    c.ellipse(cx, cy, rx, ry, body)
    if lit:
        c.ellipse(cx, cy + 1, rx * 0.55, ry * 0.6, "gold" if flicker else "gold_light")
    for k in (-2, -1, 1, 2):  # the paper's ribs
        y = cy + k * ry / 3
        half = rx * math.sqrt(max(0.0, 1 - (k / 3) ** 2))
        c.line([(cx - half + 1, y), (cx + half - 1, y)], "gold_mid" if lit else "stone_dark")
    c.rect(cx - rx * 0.5, cy - ry - 1, cx + rx * 0.5, cy - ry + 1, "red_dark" if not lit else "red")
    c.rect(cx - rx * 0.5, cy + ry - 1, cx + rx * 0.5, cy + ry + 1, "red_dark" if not lit else "red")


def lantern_frames():
    """The goal, the lantern that lights the way home: a big paper lantern hung from a wooden
    frame; frame 0 dark, 1-2 lit (flicker), then its glow (drawn through the blend table).
    40x72, origin at the middle of its foot."""
    out = []
    for k in range(3):
        c = Canvas(40, 72)
        for x in (4, 35):  # the frame's two posts and their feet
            c.rect(x - 2, 6, x + 1, 70, "limb")
            c.rect(x - 1, 6, x - 1, 70, "limb_light")
            c.rect(x - 4, 68, x + 3, 71, "stone")
        c.rect(0, 4, 39, 7, "limb")
        c.rect(0, 4, 39, 4, "limb_light")
        c.line([(20, 8), (20, 13)], "ink")
        paper_lantern(c, 20, 30, 11, 15, k > 0, k == 2)
        c.line([(20, 47), (20, 52)], "red")  # the tassel
        c.line([(19, 52), (21, 52)], "red_dark")
        c.outline()
        out.append((f"Lantern{k}", c, -20, -71))
    g = Canvas(72, 72)
    g.circle(36, 36, 35, "glow")
    g.circle(36, 36, 22, "gold_light")
    out.append(("LanternGlow", g, -36, -41 - 36))
    return out


def shadow_frames():
    """An ellipse that only gives the tint its shape."""
    c = Canvas(24, 8)
    c.ellipse(12, 4, 11, 3.5, "grey")
    return [("Shadow", c, -12, -4)]


def wisp_frames():
    """A gentle ghost-light drawn through the blend table (half transparent)."""
    out = []
    for k in range(2):
        c = Canvas(24, 32)
        c.ellipse(12, 12, 10, 11, "ghost_dark")
        c.ellipse(12, 11, 8, 9, "ghost")
        for i in range(3):
            x = 5 + i * 7
            c.poly([(x - 3, 20), (x + 3, 20), (x + (1 if k else -1) * 2, 30 - i % 2 * 3)], "ghost_dark")
        c.circle(9, 10, 1.5, "card_blue")
        c.circle(15, 10, 1.5, "card_blue")
        out.append((f"Wisp{k}", c, -12, -16))
    return out


# 8x11 HUD digits and 8x8 block letters in yellow with an ink outline
DIGITS = """
.###. ..#.. .###. .###. ...#. ##### .###. ##### .###. .###.
#...# .##.. #...# #...# ..##. #.... #.... #...# #...# #...#
#..## ..#.. ....# ....# .#.#. ####. ####. ...#. #...# #...#
#.#.# ..#.. ..##. ..##. #..#. ....# #...# ..#.. .###. .####
##..# ..#.. .#... ....# ##### ....# #...# ..#.. #...# ....#
#...# ..#.. #.... #...# ...#. #...# #...# ..#.. #...# ...#.
.###. .###. ##### .###. ...#. .###. .###. ..#.. .###. .##..
"""


def parse_glyph_rows(block):
    rows = [r.split() for r in block.strip("\n").split("\n")]
    return [[row[g] for row in rows] for g in range(len(rows[0]))]


def glyph_canvas(rows, scale, fill, shade, pad=1):
    w = len(rows[0]) * scale + 2 * pad
    h = len(rows) * scale + 2 * pad
    c = Canvas(w, h)
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch == "#":
                c.rect(pad + x * scale, pad + y * scale, pad + x * scale + scale - 1,
                       pad + y * scale + scale - 1, fill)
                if scale > 1:
                    c.rect(pad + x * scale, pad + y * scale + scale - 1,
                           pad + x * scale + scale - 1, pad + y * scale + scale - 1, shade)
    c.outline()
    return c


def hud_digit_frames():
    out = []
    for d, rows in enumerate(parse_glyph_rows(DIGITS)):
        c = glyph_canvas(rows, 1, "hud_white", "hud_white")
        out.append((f"Digit{d}", c, 0, 0))
    return out


def hud_label(text, letters):
    glyphs = [letters[ch] for ch in text]
    w = sum(len(g[0]) + 1 for g in glyphs) + 1
    c = Canvas(w + 2, 9)
    x = 1
    for g in glyphs:
        for y, row in enumerate(g):
            for gx, ch in enumerate(row):
                if ch == "#":
                    c.px(x + gx, 1 + y, "hud_yellow")
        x += len(g[0]) + 1
    c.outline()
    return c


def hopcap_frames():
    """The hopcap: a round grey pebble under a mossy cap, on two stubby orange feet; frame 0
    crouched, frame 1 stretched in a hop. 28x28, origin at the middle."""
    out = []
    for k in range(2):
        c = Canvas(28, 28)
        stretch = 2 * k
        for fx in (9, 19):  # feet
            c.ellipse(fx, 24 + stretch // 2, 3, 2, "gold_mid")
            c.line([(fx, 19), (fx, 23 + stretch // 2)], "gold_dark", width=2)
        c.ellipse(14, 16 - stretch // 2, 9, 7 + stretch // 2, "stone")
        c.ellipse(12, 14 - stretch // 2, 5, 3, "stone_light")
        c.ellipse(14, 9 - stretch, 11, 5, "moss")  # the cap
        c.ellipse(11, 7 - stretch, 6, 2, "moss_light")
        for sx in (7, 13, 19):
            c.circle(sx, 10 - stretch, 1, "gold")
        c.circle(10, 17 - stretch // 2, 1.5, "white")
        c.circle(18, 17 - stretch // 2, 1.5, "white")
        c.px(10, 17 - stretch // 2, "eye")
        c.px(18, 17 - stretch // 2, "eye")
        c.outline()
        out.append((f"Hop{k}", c, -14, -14))
    return out


def waypost_frames():
    """The waypost: a shepherd's crook of wood with a small paper lantern hung from its hook;
    frame 0 dark, 1 and 2 lit (flicker), then its glow (drawn through the blend table). 24x48,
    origin at the foot of the pole."""
    out = []
    for k in range(3):
        c = Canvas(24, 48)
        c.rect(5, 8, 6, 46, "limb")
        c.rect(5, 8, 5, 46, "limb_light")
        c.line([(6, 8), (8, 4), (13, 2), (17, 4), (18, 7)], "limb", width=2)
        c.line([(18, 8), (18, 10)], "ink")
        paper_lantern(c, 18, 17, 5, 6, k > 0, k == 2)
        c.rect(2, 45, 9, 47, "stone")
        c.outline()
        out.append((f"Post{k}", c, -6, -48))
    g = Canvas(40, 40)
    g.circle(20, 20, 19, "glow")
    g.circle(20, 20, 11, "gold_light")
    out.append(("PostGlow", g, 12 - 20, -31 - 20))
    return out


def warden_frames():
    """The bellwarden, the foundry's keeper: a cast-iron bell on a heat haze, a glowing grate for
    a mouth, a round gauge for an eye and two small bellows at its sides. Frames 0-1 its glow
    flickering, 2 flashing white when hit. 64x56, origin at the middle. Then its ember: 12x12."""
    out = []
    for k in range(3):
        c = Canvas(64, 56)
        hot = "white" if k == 2 else ("ember" if k == 0 else "ember_light")
        iron = "steel_light" if k == 2 else "steel_dark"
        for side in (-1, 1):  # bellows, pleated
            bx = 32 + side * 25
            c.ellipse(bx, 30, 6, 9, "stone_dark")
            for j in range(3):
                c.line([(bx - 5, 24 + j * 5), (bx + 5, 24 + j * 5)], "stone")
        c.poly([(14, 46), (20, 12), (44, 12), (50, 46)], iron)  # the bell
        c.ellipse(32, 12, 12, 6, iron)
        c.rect(29, 2, 35, 7, "steel")  # the handle on top
        c.rect(12, 44, 52, 48, "steel")  # the rim
        c.rect(12, 44, 52, 44, "steel_light")
        c.rect(22, 32, 42, 42, "ink")  # the grate
        for gx in range(24, 42, 4):
            c.rect(gx, 33, gx + 1, 41, hot)
        c.circle(32, 22, 6, "steel_light")  # the gauge
        c.circle(32, 22, 4, "cream" if k < 2 else "white")
        c.line([(32, 22), (35 - 2 * k, 19)], "red_dark")
        for hx in range(18, 48, 6):  # the heat haze under it
            c.line([(hx, 50), (hx + 2, 54)], "ember" if k < 2 else "white")
        c.outline()
        out.append((f"Warden{k}", c, -32, -28))
    for k in range(2):
        c = Canvas(12, 12)
        c.circle(6, 6, 4.5, "ember")
        c.circle(6 - k, 5, 2.5, "ember_light")
        c.outline()
        out.append((f"Ember{k}", c, -6, -6))
    return out


def snuffwing_frames():
    """The snuffwing, Fernhollow's dusk moth: a grey-violet moth with a tin candle-snuffer for a
    hat, which puts out lights; each wing shows a dark eye-spot like an unlit lantern. Frames 0-2
    its wings up, level and down, 3 flashing white when hit, 4 lying spent. 80x56, origin at the
    middle. Then its wing dust: 10x10, two frames."""
    out = []
    for k in range(5):
        c = Canvas(80, 56)
        hit = k == 3
        spent = k == 4
        wing = "white" if hit else "bug_dark"
        wing_light = "white" if hit else "bug"
        lift = (-12, 0, 10, 0, 12)[k]
        for side in (-1, 1):
            root = (40 + side * 6, 26)
            tip = (40 + side * 38, 26 + lift - 10)
            back = (40 + side * 30, 26 + lift + 12)
            c.poly([root, tip, back], wing)  # the fore wing
            c.poly([(40 + side * 5, 30), (40 + side * 24, 30 + lift // 2 + 8),
                    (40 + side * 12, 44 + lift // 3)], wing_light)  # the hind wing
            sx = 40 + side * 24
            sy = 26 + lift * 0.6 - 1
            c.ellipse(sx, sy, 5, 6, "paper_dark" if not hit else "steel_light")  # the eye-spot
            c.ellipse(sx, sy, 3, 4, "ink")
            c.line([(sx - 2, sy - 5), (sx + 2, sy - 5)], "stone_light")
        c.ellipse(40, 32, 6, 13 if not spent else 10, "stone" if not hit else "white")  # body
        for j in range(4):
            c.line([(35, 26 + j * 5), (45, 26 + j * 5)], "stone_dark")
        c.circle(40, 18, 5, "stone_light")  # head
        c.circle(38, 18, 1.5, "red_light" if not spent else "stone_dark")
        c.circle(42, 18, 1.5, "red_light" if not spent else "stone_dark")
        c.poly([(34, 14), (40, 3), (46, 14)], "steel" if not hit else "white")  # the snuffer
        c.line([(40, 3), (40, 1)], "steel_dark")
        for side in (-1, 1):  # feathery feelers
            c.line([(40 + side * 3, 13), (40 + side * 12, 4)], "ink_brown")
            for j in range(3):
                c.px(40 + side * (5 + 3 * j), 10 - 2 * j, "stone_light")
        c.outline()
        out.append((f"Snuff{k}", c, -40, -28))
    for k in range(2):
        c = Canvas(10, 10)
        c.circle(5, 5, 3.5 - k, "bug_light")
        c.circle(4 + k, 4, 1.5, "ghost")
        c.outline("bug_dark")
        out.append((f"Dust{k}", c, -5, -5))
    return out


def hazard_frames():
    """Hazards: a row of iron spikes on a red base plate (48x16, origin at the middle of the
    base's underside: they stand up from the ground, pale points with dark edges and red teeth
    at the foot, so they never read as the ledges' fringe); the crusher, a stamping block of
    banded stone with an iron jaw of teeth underneath (48x48, origin at the middle), frame 1
    its warning glow; a chain link (8x16); the pit sign, a board on a post with a red stripe and
    a black drop arrow (32x40, origin at the foot of the post)."""
    out = []
    c = Canvas(48, 16)
    c.rect(0, 12, 47, 15, "red_dark")
    c.rect(0, 12, 47, 12, "red")
    for i in range(4):
        x0 = 2 + i * 11
        c.poly([(x0, 12), (x0 + 5, 0), (x0 + 10, 12)], "spike")
        c.poly([(x0 + 5, 0), (x0 + 10, 12), (x0 + 5, 12)], "spike_dark")
    c.outline()
    out.append(("Spikes", c, -24, -16))
    for k in range(2):
        c = Canvas(48, 48)
        c.rect(2, 2, 45, 37, "stone" if k == 0 else "stone_light")
        c.rect(2, 2, 45, 5, "stone_light")
        for y in (12, 26):
            c.rect(2, y, 45, y + 3, "steel_dark")
        c.rect(2, 37, 45, 40, "steel_dark")
        for i in range(6):
            x0 = 3 + i * 7
            c.poly([(x0, 40), (x0 + 3, 46), (x0 + 6, 40)], "steel_light")
        glow = "ember" if k else "ink"
        c.rect(14, 17, 18, 21, glow)  # its two slit eyes
        c.rect(29, 17, 33, 21, glow)
        c.outline()
        out.append((f"Crusher{k}", c, -24, -24))
    c = Canvas(8, 16)
    c.ellipse(4, 4, 3, 4, "steel_dark")
    c.ellipse(4, 4, 1, 2, "clear")
    c.rect(3, 8, 5, 15, "steel")
    c.outline()
    out.append(("Chain", c, -4, 0))
    c = Canvas(32, 40)
    c.rect(14, 16, 17, 39, "limb")
    c.rect(1, 1, 30, 21, "paper")
    c.rect(1, 1, 30, 4, "red")
    c.poly([(11, 7), (20, 7), (20, 12), (24, 12), (15.5, 19), (7, 12), (11, 12)], "ink")
    c.outline()
    out.append(("PitSign", c, -16, -40))
    for k in range(2):  # a pond's surface: a light rippling line, a tile wide
        c = Canvas(16, 3)
        for x in range(16):
            c.px(x, 1 + (1 if (x // 4 + k) % 2 else 0) - 1, "jelly_light" if (x + 2 * k) % 8 < 5 else "ghost")
        c.rect(0, 2, 15, 2, "jelly")
        out.append((f"Ripple{k}", c, 0, -1))
    return out
