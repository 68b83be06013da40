#!/usr/bin/python3
"""Mock screenshots: draws an act from its Tiled map and the sprite sheets, the way the engine
lays it out (background bands with parallax, Main, objects, Front, HUD), to judge the art.

  preview.py STAGE ACT CAMX CAMY OUT.png [--whole]
"""
import json
import os
import re
import sys

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(os.path.dirname(HERE), "assets")

SPRITES = {
    "Seed": ("Objects", "Seed0"), "Bristlebug": ("Objects", "Bug0"),
    "Glowfin": ("Objects", "Glowfin0"), "Spring": ("Objects", "Spring0"),
    "MovingPlatform": ("Objects", "Platform"), "Lantern": ("Objects", "Lantern0"),
    "Wisp": ("Objects", "Wisp0"),
}


def load_map(stage, act):
    text = open(os.path.join(ASSETS, "stages", f"{stage}-act{act}.tmx")).read()
    layers = []
    for m in re.finditer(r'<layer id="\d+" name="(\w+)" width="(\d+)" height="(\d+)"(.*?)</layer>',
                         text, re.S):
        name, w, h, body = m.group(1), int(m.group(2)), int(m.group(3)), m.group(4)
        data = body[body.index('encoding="csv">') + 15:body.index("</data>")]
        vals = [int(v) for v in data.replace("\n", "").split(",") if v.strip()]
        rows = [vals[i * w:(i + 1) * w] for i in range(h)]
        par = re.search(r'parallaxx="([\d.]+)"', body)
        bands = re.search(r'name="bands" value="([^"]+)"', body)
        layers.append((name, rows, float(par.group(1)) if par else 1.0,
                       bands.group(1) if bands else None))
    objs = [(m.group(1), int(m.group(2)), int(m.group(3)))
            for m in re.finditer(r'type="(\w+)" x="(-?\d+)" y="(-?\d+)"', text)]
    return layers, objs


def tiles(stage):
    img = Image.open(os.path.join(ASSETS, "stages", f"{stage}-tiles.png")).convert("RGBA")
    cols = img.size[0] // 16
    out = [None]
    for i in range((img.size[1] // 16) * cols):
        out.append(img.crop(((i % cols) * 16, (i // cols) * 16, (i % cols) * 16 + 16,
                             (i // cols) * 16 + 16)))
    return out


def layer_image(rows, tl):
    h, w = len(rows), len(rows[0])
    img = Image.new("RGBA", (w * 16, h * 16), (0, 0, 0, 0))
    for y, row in enumerate(rows):
        for x, gid in enumerate(row):
            if gid:
                img.alpha_composite(tl[gid], (x * 16, y * 16))
    return img


def band_parallax(bands, row):
    y = 0
    last = 1.0
    for b in bands.split(","):
        parts = b.split(":")
        n, p = int(parts[0]), float(parts[1])
        last = p
        if row < y + n:
            return p
        y += n
    return last


def main():
    stage, act, camx, camy, out = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
    layers, objs = load_map(stage, act)
    tl = tiles(stage)
    if act != "1":
        bg_layers = [l for l in load_map(stage, "1")[0] if l[0] not in ("Main", "Front")]
        layers = bg_layers + layers
    frame = Image.new("RGBA", (320, 240), (0, 0, 0, 255))
    sheets = {}
    places = json.load(open(os.path.join(ASSETS, "sprites.json")))
    for name, rows, par, bands in layers:
        img = layer_image(rows, tl)
        if name in ("Main", "Front"):
            if name == "Front":
                draw_objects(frame, objs, camx, camy, sheets, places)
            frame.alpha_composite(img.crop((camx, camy, camx + 320, camy + 240)))
            continue
        W, H = img.size
        for y in range(240):
            p = band_parallax(bands, y) if bands else par
            sx = int(camx * p) % W
            row = img.crop((0, y % H, W, y % H + 1))
            strip = Image.new("RGBA", (W * 2, 1))
            strip.paste(row, (0, 0))
            strip.paste(row, (W, 0))
            frame.alpha_composite(strip.crop((sx, 0, sx + 320, 1)), (0, y))
    if not any(l[0] == "Front" for l in layers):
        draw_objects(frame, objs, camx, camy, sheets, places)
    draw_hud(frame, sheet("HUD", sheets), places["HUD"])
    # Juno standing where the map starts her, in one frame of her idle animation
    anim = json.load(open(os.path.join(ASSETS, "juno-animations.json")))
    f = anim["animations"][5]["frames"][1]
    juno = sheet(os.path.splitext(anim["sheets"][f["sheet"]])[0], sheets)
    for name, x, y in objs:
        if name == "Player":
            frame.alpha_composite(
                juno.crop((f["x"], f["y"], f["x"] + f["width"], f["y"] + f["height"])),
                (x - camx + f["pivotX"], y - camy + f["pivotY"]))
    frame = frame.convert("RGB")
    if "--x2" in sys.argv:
        frame = frame.resize((640, 480), Image.NEAREST)
    frame.save(out)


# What the mock HUD shows: a lantern for a dozen seeds, a score, a clock and three lives.
MOCK_SEEDS, MOCK_SCORE, MOCK_MINUTES, MOCK_SECONDS, MOCK_LIVES = 12, 1200, 1, 23, 3


def draw_hud(frame, hud, places):
    """The HUD where HUD.txt draws it: the hand lantern at the top left with the seeds in its
    glow, the paper tag with the score and the clock at the top right, the lives on its cord."""
    def put(name, x, y, ink=False):
        p = places[name]
        img = hud.crop((p["x"], p["y"], p["x"] + p["w"], p["y"] + p["h"]))
        if ink:  # the engine blends it half and half with what is under it
            img.putalpha(img.getchannel("A").point(lambda a: a // 2))
        frame.alpha_composite(img, (x + p["pivot_x"], y + p["pivot_y"]))

    def numbers(prefix, x, y, value, digits, spacing, all_digits):
        # right to left from x, as the engine's DrawNumbers
        while digits > 0:
            put(f"{prefix}{value % 10}", x, y)
            value //= 10
            x -= spacing
            digits -= 1
            if not all_digits and value == 0:
                break

    level = 1 + (MOCK_SEEDS >= 10) + (MOCK_SEEDS >= 30) + (MOCK_SEEDS >= 60)
    put(f"Glow{level}", 18, 20, ink=True)
    put(f"Lamp{level}", 8, 5)
    numbers("Light", 54, 14, MOCK_SEEDS, 3, 9, False)
    put("Tag", 254, 4)
    numbers("Num", 305, 9, MOCK_SCORE, 7, 5, False)
    put("Hourglass", 260, 19)
    numbers("Num", 284, 20, MOCK_MINUTES, 1, 5, True)
    put("InkColon", 290, 20)
    numbers("Num", 300, 20, MOCK_SECONDS, 2, 5, True)
    put("Cord", 252, 34)
    for i in range(min(MOCK_LIVES, 5)):
        put("LifeLit", 256 + 11 * i, 35)


def sheet(name, cache):
    if name not in cache:
        cache[name] = Image.open(os.path.join(ASSETS, "Sprites", name + ".png")).convert("RGBA")
    return cache[name]


def draw_objects(frame, objs, camx, camy, sheets, places):
    for name, x, y in objs:
        if name not in SPRITES:
            continue
        sh, fr = SPRITES[name]
        p = places[sh][fr]
        img = sheet(sh, sheets).crop((p["x"], p["y"], p["x"] + p["w"], p["y"] + p["h"]))
        frame.alpha_composite(img, (x - camx + p["pivot_x"], y - camy + p["pivot_y"])) \
            if -64 < x - camx < 384 and -64 < y - camy < 304 else None


if __name__ == "__main__":
    main()
