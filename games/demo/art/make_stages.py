#!/usr/bin/python3
"""Draws the demo's stages and writes their tilesets, collision pictures and Tiled maps.

Writes, below games/demo/assets/stages/:
  NAME-tiles.png, NAME-solid-a.png, NAME-solid-b.png, NAME.tsx   one set per stage folder
  NAME-act*.tmx                                                 one Tiled map per act
  NAME-colours.gpl                                              the stage's tile palette order
Run with Debian's python3 (PIL): /usr/bin/python3 games/demo/art/make_stages.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import styles  # noqa: E402
import world as Wd  # noqa: E402
from canvas import OUT  # noqa: E402

STAGES = os.path.join(OUT, "stages")

from game import BONUS_SEED_GROUPS, SHARED  # noqa: E402

# The things every regular act has: they switch themselves on and stay running. They stand
# near the top left corner, where the camera is when a stage loads, so that they run in the
# very first frame (the title card darkens it, the HUD is drawn); objects farther away wait
# until the camera comes near.
def common_objects(w, music=0, cycle=0):
    x, y = 160, 120
    w.obj("StageSetup", x, y, music)
    w.obj("HUD", x, y)
    w.obj("TitleCard", x, y)
    w.obj("PaletteCycle", x, y, cycle)


def flat_decos(w, x0t, x1t, kinds, every=3):
    """Decorations on flat ground whose surface lies on a tile edge."""
    for i, tx in enumerate(range(x0t, x1t, every)):
        x = tx * 16 + 8
        gy = w.ground_y(x)
        if gy % 16 == 0 and w.ground_y(x - 8) == gy and w.ground_y(x + 7) == gy:
            w.decos.append((kinds[i % len(kinds)], x, int(gy) - 1))


def front_tufts(w, x0t, x1t, seed=0):
    for tx in range(x0t, x1t):
        gy = w.ground_y(tx * 16 + 8)
        if gy % 16 == 0 and w.ground_y(tx * 16) == gy and w.ground_y(tx * 16 + 15) == gy:
            w.front[(tx, int(gy) // 16 - 1)] = styles.front_grass(seed + tx)


def fern_act1():
    w = Wd.World(256, 48)
    G = 560
    # Every climb rises at most 4 pixels a tile (14 degrees): steeper, the slope's pull beats
    # the running push, and a player who stopped on it (after a hit, a landing) cannot go on.
    y = w.ground(0, G, [(24, 0), (8, -4), (6, 0), (4, 8), (4, 0), (16, -4), (4, 0), (6, 16),
                        (10, 0)])
    # x = 82 tiles here; the loop stands on this floor
    y = w.ground(82, y, [(24, 0)])
    w.loop(94, y)
    y = w.ground(106, y, [(6, 0), (8, -4), (4, 0), (6, None), (8, 0), (2, 8), (10, 0)])
    # low tunnel with a ceiling to roll under, a wall to jump over
    w.block(150, 24, 162, 31)
    y = w.ground(150, y, [(20, 0)])
    w.block(172, 31, 174, 36)
    y = w.ground(170, y, [(10, 0), (12, -4), (6, 0), (4, 16), (14, 0), (8, 0), (12, 0), (20, 0)])
    # planks to jump through, over the pit and above the road
    w.plank(124, 31, 6)
    w.plank(60, 29, 6)
    w.plank(68, 25, 5)
    w.plank(196, 27, 6)
    w.plank(204, 23, 6)
    # objects
    w.floor_pits()
    w.obj("Player", 64, G - 24)
    common_objects(w, music=0, cycle=0)
    w.seeds_line(120, G - 24, 6)
    w.seeds_arc(300, G - 56, 5, height=30)
    w.seeds_column(360)
    w.on_ground("Bristlebug", 560, 12)
    w.on_ground("Spring", 700)
    w.seeds_line(960, 29 * 16 - 20, 5, dx=18)
    w.seeds_line(1092, 25 * 16 - 20, 4, dx=18)
    w.seeds_on_ground(1270, 4)
    w.on_ground("Glowfin", 960, 70)
    for i in range(8):  # seeds around the loop
        import math
        a = math.pi * (0.5 + i / 8 * 2)
        w.obj("Seed", 94 * 16 + 56 * math.cos(a), y - 72 + 56 * math.sin(a))
    w.on_ground("Wisp", 1700, 48)
    w.seeds_column(1700)
    w.on_ground("Bristlebug", 1900, 12)
    w.obj("MovingPlatform", 130 * 16, 31 * 16 + 40, 0)
    w.seeds_line(124 * 16 + 8, 31 * 16 - 20, 6, dx=16)
    w.seeds_column(2000)
    w.on_ground("Bristlebug", 2200, 12)
    w.seeds_on_ground(2420, 6, dx=20)
    w.on_ground("Spring", 3220)
    w.seeds_line(3150, 27 * 16 - 20, 5, dx=18)
    w.seeds_line(3280, 23 * 16 - 20, 5, dx=18)
    w.on_ground("Glowfin", 3000, 50)
    w.seeds_column(3200)
    w.on_ground("Bristlebug", 3400, 12)
    w.seeds_column(3360)
    w.on_ground("Bristlebug", 3560, 12)
    w.on_ground("Lantern", 3980)
    flat_decos(w, 0, 256, ["flower", "daisy", "tuft", "mushroom", "daisy"], every=3)
    front_tufts(w, 8, 22)
    front_tufts(w, 230, 250)
    return w, "FERNHOLLOW-1"


def fern_act2():
    """Hills, a second loop, pits with moving platforms and a long covered run."""
    w = Wd.World(288, 48)
    G = 600
    y = w.ground(0, G, [(14, 0), (8, 4), (8, 0), (12, -4), (3, 0), (8, -4), (6, 0), (6, 8),
                        (8, 4), (10, 0)])  # to tile 83
    y = w.ground(83, y, [(8, -4), (1, 0), (8, -4), (6, 0), (4, 16), (4, 16),
                         (14, 0)])  # to tile 128
    loop_y = y
    y = w.ground(128, y, [(24, 0)])
    w.loop(140, loop_y)
    y = w.ground(152, y, [(8, 0), (8, None), (6, 0), (6, None), (8, 0), (16, -4), (6, 0),
                          (8, 8), (8, 0), (8, -4), (8, 4), (52, 0)])  # to tile 288
    w.block(236, 30, 262, 35)  # a long ceiling over the covered run
    w.plank(160, 40, 8)
    w.plank(174, 39, 6)
    w.plank(100, 29, 6)
    w.floor_pits()
    w.obj("Player", 48, G - 18)
    common_objects(w, music=0, cycle=0)
    w.seeds_line(100, G - 24, 5)
    w.seeds_column(320)
    w.on_ground("Bristlebug", 520, 12)
    w.on_ground("Glowfin", 860, 64)
    w.on_ground("Spring", 1560)
    w.seeds_line(100 * 16 + 8, 29 * 16 - 20, 6, dx=16)
    w.seeds_column(1620)
    w.on_ground("Bristlebug", 1820, 12)
    w.obj("MovingPlatform", 164 * 16, 42 * 16, 1)
    w.obj("MovingPlatform", 177 * 16, 42 * 16, 0)
    w.seeds_arc(160 * 16, 40 * 16 - 24, 6, dx=20)
    w.on_ground("Glowfin", 3000, 60)
    w.on_ground("Wisp", 3300, 60)
    w.seeds_column(3360)
    w.on_ground("Bristlebug", 3560, 12)
    w.seeds_column(3700)
    w.on_ground("Bristlebug", 3900, 12)
    w.seeds_on_ground(3700, 8, dx=20)
    w.seeds_on_ground(4000, 8, dx=20)
    w.on_ground("Lantern", 4500, 0, prop=1)
    flat_decos(w, 0, 288, ["daisy", "mushroom", "flower", "tuft"], every=4)
    front_tufts(w, 4, 14, 40)
    front_tufts(w, 268, 286, 80)
    return w, "FERNHOLLOW-2"


def cinder_act1():
    w = Wd.World(240, 48)
    G = 576
    y = w.ground(0, G, [(20, 0), (4, 8), (8, 0), (8, -4), (4, 0), (6, None), (6, 0), (2, 16),
                        (4, 8), (10, 0)])
    y = w.ground(72, y, [(24, 0)])
    w.loop(84, y, ri=64)
    y = w.ground(96, y, [(16, -4), (8, None), (4, 0), (4, 16), (6, 4), (10, 0),
                         (12, -4), (4, 0), (6, None), (8, 0), (6, 8), (60, 0)])
    w.block(170, 28, 176, 36, Wd.BLOCK)
    w.block(186, 36, 198, 38, Wd.BLOCK)
    w.plank(44, 31, 6)
    w.plank(112, 32, 8)
    w.plank(160, 35, 6)
    w.floor_pits()
    w.obj("Player", 64, G - 24)
    common_objects(w, music=1, cycle=1)
    w.seeds_line(110, G - 24, 5)
    w.seeds_column(360)
    w.on_ground("Bristlebug", 560, 12)
    w.obj("MovingPlatform", 44 * 16 + 48, 31 * 16 + 64, 1)
    w.on_ground("Glowfin", 1000, 60)
    w.on_ground("Spring", 1200)
    w.seeds_line(112 * 16 + 8, 32 * 16 - 20, 8, dx=16)
    w.obj("MovingPlatform", 120 * 16, 35 * 16, 0)
    w.seeds_column(1800)
    w.on_ground("Bristlebug", 2000, 12)
    w.on_ground("Wisp", 2250, 60)
    w.obj("MovingPlatform", 163 * 16, 33 * 16, 2)
    w.on_ground("Glowfin", 2600, 50)
    w.seeds_column(2800)
    w.on_ground("Bristlebug", 3000, 12)
    w.seeds_column(3100)
    w.on_ground("Bristlebug", 3300, 12)
    w.seeds_on_ground(3050, 8, dx=22)
    w.on_ground("Lantern", 3700, 0)
    flat_decos(w, 0, 240, ["vent", "crystal"], every=5)
    return w, "CINDERWORKS-1"


def build_regular(folder, pal, style, bg, acts):
    for w, _ in acts:  # walls at both ends keep the player inside the act
        w.block(0, 0, 1, w.ht, Wd.BLOCK)
        w.block(w.wt - 1, 0, w.wt, w.ht, Wd.BLOCK)
    for w, title in acts:  # the ground must reach the right end (the goal stands there)
        assert max(w.surface) >= w.w - 1, (title, max(w.surface), w.w)
        for typ, x, y, _ in w.objects:
            assert 0 <= x < w.w and 0 <= y < w.h, (title, typ, x, y)
    ts = Wd.Tileset(pal)
    bg_rows = Wd.cut_picture(bg, ts)
    made = []
    for n, (w, title) in enumerate(acts, 1):
        main, front = Wd.cut(w, style, ts)
        made.append((n, w, title, main, front))
    names = ts.save(STAGES, folder)
    save_gpl(pal, folder)
    types = set(SHARED)
    for n, w, title, main, front in made:
        layers = []
        if n == 1:
            # clouds drift, mountains crawl, the lake's rows spread apart toward the shore
            bands = "64:0.0625:0.125,40:0.125"
            bands += "," + ",".join(f"4:{0.15 + 0.03 * i:.2f}" for i in range(12))
            bands += ",104:0.55"
            layers.append(("Sky", bg_rows, {"width": 4, "height": 2, "bands": bands},
                           (0.5, 0.0)))
        layers.append(("Main", main, None, None))
        if any(any(r) for r in front):
            layers.append(("Front", front, {"solid": "none"}, None))
        Wd.write_tmx(os.path.join(STAGES, f"{folder}-act{n}.tmx"), f"{folder}.tsx",
                     len(ts.tiles), w.wt, w.ht, layers, w.objects, {"title": title}, types)
    return ts, names


def save_gpl(pal, folder):
    with open(os.path.join(STAGES, f"{folder}-colours.gpl"), "w") as f:
        f.write(f"GIMP Palette\nName: {folder} tiles\nColumns: 16\n#\n")
        for i, n in enumerate(pal.names):
            r, g, b = pal.rgb[n]
            f.write(f"{r:3d} {g:3d} {b:3d}\t{n} (entry {129 + i})\n")


def build_picture_stage(folder, pal, layer_pictures, objects, title, types, main_size=(32, 16)):
    """A stage whose only pictures are background layers (title and bonus stages)."""
    ts = Wd.Tileset(pal)
    layers = []
    for name, img, props, par in layer_pictures:
        layers.append((name, Wd.cut_picture(img, ts), props, par))
    names = ts.save(STAGES, folder)
    save_gpl(pal, folder)
    wt, ht = main_size
    main = [[0] * wt for _ in range(ht)]
    layers.append(("Main", main, None, None))
    Wd.write_tmx(os.path.join(STAGES, f"{folder}-act1.tmx"), f"{folder}.tsx", len(ts.tiles),
                 wt, ht, layers, objects, {"title": title}, types)
    return ts, names


def bonus_objects():
    """The ball first (entity 32, which the seeds look at), then the act's helpers, then the
    seeds: PropertyValue = departure group << 3 | lane."""
    objs = [("BonusStage", 160, 120, 0), ("StageSetup", 160, 120, 2), ("HUD", 160, 120, 0),
            ("TitleCard", 160, 120, 0)]
    lanes = [2, 1, 0, 1, 2, 3, 4, 3]
    for g in range(BONUS_SEED_GROUPS):
        lane = lanes[g % len(lanes)]
        objs.append(("BonusSeed", 160, 120, g << 3 | lane))
        if g % 3 == 2:
            objs.append(("BonusSeed", 160, 120, g << 3 | (4 - lane)))
    return objs


def main():
    os.makedirs(STAGES, exist_ok=True)
    report = []
    fp = styles.fern_palette()
    ts, _ = build_regular("Fern", fp, styles.fern_style(fp), styles.fern_background(fp),
                          [fern_act1(), fern_act2()])
    report.append(("Fern", len(ts.tiles)))
    cp = styles.cinder_palette()
    ts, _ = build_regular("Cinder", cp, styles.cinder_style(cp), styles.cinder_background(cp),
                          [cinder_act1()])
    report.append(("Cinder", len(ts.tiles)))
    op = styles.orchard_palette()
    ts, _ = build_picture_stage(
        "Orchard", op,
        [("Avenue", styles.orchard_avenue(op), {"width": 4, "height": 2}, (0.0, 0.0)),
         ("Canopy", styles.orchard_canopy(op), {"kind": "perspective", "width": 2, "height": 2,
                                                "scrollY": 2.0}, None)],
        bonus_objects(), "ORCHARD-1", set(SHARED) | {"BonusStage", "BonusSeed"})
    report.append(("Orchard", len(ts.tiles)))
    tp = styles.title_palette()
    ts, _ = build_picture_stage(
        "Title", tp, [("Night", styles.title_picture(tp), {"width": 4, "height": 2},
                       (0.0, 0.0))],
        [("TitleIntro", 160, 120, 0), ("TitleScreen", 160, 120, 0), ("TitleMenu", 160, 120, 0)],
        "TITLE", {"TitleIntro", "TitleScreen", "TitleMenu"})
    report.append(("Title", len(ts.tiles)))
    for name, n in report:
        print(f"{name}: {n} tiles")


if __name__ == "__main__":
    main()
