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

import courses  # noqa: E402
import styles  # noqa: E402
import world as Wd  # noqa: E402
from canvas import OUT  # noqa: E402

STAGES = os.path.join(OUT, "stages")

from game import BONUS_SEED_GROUPS, SHARED, SKY_GROUPS  # noqa: E402
import lantern_sky  # noqa: E402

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
    w, c = courses.fern_act1(lambda w: common_objects(w, music=0, cycle=0))
    courses.decorate(w, ["flower", "daisy", "tuft", "rock", "mushroom"])
    front_tufts(w, 8, 22)
    return w, "FERNHOLLOW-1"


def fern_act2():
    w, c = courses.fern_act2(lambda w: common_objects(w, music=0, cycle=0))
    courses.decorate(w, ["daisy", "rock", "mushroom", "flower", "tuft"])
    front_tufts(w, 4, 14, 40)
    return w, "FERNHOLLOW-2"


FOUNDRY = 4  # a MovingPlatform's PropertyValue plus this draws the foundry's iron girder


def cinder_act1():
    w, c, arena = courses.cinder_act1(lambda w: common_objects(w, music=1, cycle=1), FOUNDRY)
    courses.decorate(w, ["vent", "pipe", "crystal"])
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
    far_rows = Wd.cut_picture(bg[0], ts)
    near_rows = Wd.cut_picture(bg[1], ts)
    made = []
    for n, (w, title) in enumerate(acts, 1):
        main, front = Wd.cut(w, style, ts)
        made.append((n, w, title, main, front))
    names = ts.save(STAGES, folder)
    save_gpl(pal, folder)
    chunks = count_chunks([far_rows, near_rows] + [m for _, _, _, m, _ in made]
                          + [f for *_, f in made])
    print(f"{folder}: {chunks} chunks")
    assert chunks <= 512, f"{folder}: {chunks} chunks of 8 x 8 tiles, the engine holds 512"
    types = set(SHARED)
    for n, w, title, main, front in made:
        layers = []
        if n == 1:
            # far: clouds drift, mountains crawl, the lake's rows spread apart toward the shore
            top = styles.BG_TOP
            bands = f"{64 + top}:0.0625:0.125,40:0.125"
            bands += "," + ",".join(f"4:{0.15 + 0.03 * i:.2f}" for i in range(12))
            bands += ",104:0.55"
            # near: the treetops or girders, then faster and faster down into the wood or the
            # foundry's depths
            near = f"{styles.NEAR_TOP + 30}:0.6,40:0.65,60:0.7,124:0.75"
            # up and down: 7/64 and 12/64 of the camera's movement, so that at the act's usual
            # height (a camera 576 pixels down) both show the shore where the far plane's water
            # ends, and from the act's bottom (1,040) the near plane has risen over the water
            layers.append(("Sky", far_rows, {"width": 4, "height": 3, "bands": bands},
                           (0.5, 0.109375)))
            layers.append(("Shore", near_rows, {"width": 4, "height": 4, "bands": near},
                           (0.6, 0.1875)))
        layers.append(("Main", main, None, None))
        if any(any(r) for r in front):
            layers.append(("Front", front, {"solid": "none"}, None))
        Wd.write_tmx(os.path.join(STAGES, f"{folder}-act{n}.tmx"), f"{folder}.tsx",
                     len(ts.tiles), w.wt, w.ht, layers, w.objects, {"title": title}, types)
    return ts, names


def count_chunks(layers):
    """The distinct 8 x 8 blocks of tiles in these layers (rows of tile ids), the empty one
    included: what the stage build packs into the folder's chunks."""
    seen = {tuple([0] * 64)}
    for rows in layers:
        for cy in range(0, len(rows), 8):
            for cx in range(0, len(rows[0]), 8):
                seen.add(tuple(rows[y][x] if y < len(rows) and x < len(rows[0]) else 0
                               for y in range(cy, cy + 8) for x in range(cx, cx + 8)))
    return len(seen)


def save_gpl(pal, folder):
    with open(os.path.join(STAGES, f"{folder}-colours.gpl"), "w") as f:
        f.write(f"GIMP Palette\nName: {folder} tiles\nColumns: 16\n#\n")
        for i, n in enumerate(pal.names):
            r, g, b = pal.rgb[n]
            f.write(f"{r:3d} {g:3d} {b:3d}\t{n} (entry {129 + i})\n")


def build_picture_stage(folder, pal, layer_pictures, objects, title, types, main_size=(32, 16)):
    """A stage whose only pictures are background layers (title and bonus stages). None of
    them has a player of its own: a script draws the ball or Juno, and the map says so
    (noPlayer), so the build does not warn about it."""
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
                 wt, ht, layers, objects, {"title": title, "noPlayer": True}, types)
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


def sky_objects():
    """The ball first (entity 32, which the flames look at), then the act's helpers, then the
    flames: PropertyValue = departure group << 3 | lane; every fourth group floats high."""
    objs = [("SkyStage", 160, 120, 0), ("StageSetup", 160, 120, 2), ("HUD", 160, 120, 0),
            ("TitleCard", 160, 120, 0), ("SkyCard", 160, 120, 0)]
    lanes = [2, 3, 4, 3, 2, 1, 0, 1, 2, 4]
    for g in range(SKY_GROUPS):
        lane = lanes[g % len(lanes)]
        objs.append(("SkyFlame", 160, 120, g << 3 | lane))
        if g % 3 == 2:  # a pair side by side: caught together from between them
            pair = lane + 1 if lane < 2 else lane - 1
            objs.append(("SkyFlame", 160, 120, g << 3 | pair))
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
        bonus_objects(), "ORCHARD-BONUS", set(SHARED) | {"BonusStage", "BonusSeed"})
    report.append(("Orchard", len(ts.tiles)))
    sp = lantern_sky.palette()
    ts, _ = build_picture_stage(
        "Sky", sp,
        [("Hills", lantern_sky.hills(sp), {"width": 4, "height": 2}, (0.0, 0.0)),
         ("Sky", lantern_sky.sky(sp), {"kind": "perspective", "width": 2, "height": 2,
                                   "scrollY": 3.0}, None)],
        sky_objects(), "LANTERN-SKY", set(SHARED) | {"SkyStage", "SkyFlame", "SkyCard"})
    report.append(("Sky", len(ts.tiles)))
    ep = lantern_sky.ending_palette()
    ts, _ = build_picture_stage(
        "Ending", ep, [("Village", lantern_sky.ending_picture(ep), {"width": 4, "height": 2},
                        (0.0, 0.0))],
        [("Ending", 160, 120, 0), ("EndingJuno", 160, 120, 0)], "HOME", {"Ending", "EndingJuno"})
    report.append(("Ending", len(ts.tiles)))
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
