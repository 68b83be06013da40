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
    hud = sheet("HUD", sheets)
    for i, lab in enumerate(("LabelSCORE", "LabelTIME", "LabelSEEDS")):
        p = places["HUD"][lab]
        frame.alpha_composite(hud.crop((p["x"], p["y"], p["x"] + p["w"], p["y"] + p["h"])),
                              (12, 10 + i * 14))
    juno = sheet("Juno", sheets)
    anim = json.load(open(os.path.join(ASSETS, "juno-animations.json")))
    f = anim["animations"][5]["frames"][1]
    for name, x, y in objs:
        if name == "Player":
            frame.alpha_composite(juno.crop((f["x"], f["y"], f["x"] + 48, f["y"] + 48)),
                                  (x - camx - 24 + 40, y - camy - 24))
    frame = frame.convert("RGB")
    if "--x2" in sys.argv:
        frame = frame.resize((640, 480), Image.NEAREST)
    frame.save(out)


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
