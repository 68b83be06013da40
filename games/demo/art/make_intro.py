#!/usr/bin/python3
"""Draws the intro film: 48 pictures of 320x240 in which a lantern seed falls over the night
valley, lands and lights up, and Juno walks in to pick it up. Each picture is a GIF with its
own colours in entries 0-127 (the video format's rule), and `zephrin-tool make-video` joins
them into assets/Video/Intro.zv.

Run: /usr/bin/python3 games/demo/art/make_intro.py [path/to/zephrin-tool]
"""
import math
import os
import random
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from PIL import Image, ImageDraw  # noqa: E402

import fonts  # noqa: E402
import hero  # noqa: E402
from canvas import OUT, Canvas  # noqa: E402
from game import INTRO_FRAMES  # noqa: E402


def sky(d, t):
    for y in range(240):
        k = y / 240
        d.line([(0, y), (319, y)], fill=(int(10 + 30 * k), int(12 + 30 * k), int(40 + 60 * k)))
    rnd = random.Random(2)
    for i in range(80):
        x, y = rnd.randrange(320), rnd.randrange(150)
        tw = (i + t) % 7 == 0
        d.point((x, y), fill=(255, 255, 220) if not tw else (120, 130, 180))


def hills(d):
    pts = [(0, 240)] + [(x, 170 + 14 * math.sin(x / 45.0)) for x in range(0, 321, 4)] + [(320, 240)]
    d.polygon(pts, fill=(26, 44, 62))
    pts = [(0, 240)] + [(x, 196 + 8 * math.sin(x / 25.0 + 1)) for x in range(0, 321, 4)] + [(320, 240)]
    d.polygon(pts, fill=(18, 30, 46))


def glow(d, x, y, r, strength):
    for k in range(r, 0, -2):
        a = strength * (1 - k / r)
        col = (int(80 + 175 * a), int(50 + 150 * a), int(20 + 60 * a))
        d.ellipse([x - k, y - k, x + k, y + k], fill=col)
    d.ellipse([x - 3, y - 4, x + 3, y + 3], fill=(255, 240, 150))


def juno(frame_canvas, scale):
    img = frame_canvas.rgba()
    return img.resize((img.width * scale, img.height * scale), Image.NEAREST)


def caption(text):
    c = fonts.word(text, 2, "hud_white", "steel", "hud_white")
    return c.rgba()


def picture(t):
    img = Image.new("RGB", (320, 240))
    d = ImageDraw.Draw(img)
    sky(d, t)
    hills(d)
    seed_land = (200, 178)
    if t < 16:  # falling with a trail
        k = t / 16
        x = 60 + (seed_land[0] - 60) * k
        y = -10 + (seed_land[1] + 10) * k * k
        for j in range(6):
            kk = max(0, k - j * 0.03)
            d.point((60 + (seed_land[0] - 60) * kk, -10 + (seed_land[1] + 10) * kk * kk),
                    fill=(255, 200, 120))
        glow(d, x, y, 8, 0.6)
    else:
        strength = min(1.0, (t - 16) / 8)
        glow(d, seed_land[0], seed_land[1], int(10 + 26 * strength), strength)
        if t < 26:  # a thick ring of light spreading over the ground, thinning as it goes
            r = (t - 16) * 9 + 6
            width = max(3, 8 - (t - 16) // 2)
            box = [seed_land[0] - r, seed_land[1] - r // 2, seed_land[0] + r,
                   seed_land[1] + r // 2]
            d.ellipse(box, outline=(236, 150, 60), width=width)
            inner = [box[0] + 1, box[1] + 1, box[2] - 1, box[3] - 1]
            d.ellipse(inner, outline=(255, 230, 150), width=max(2, width - 2))
    if t >= 22:  # Juno walks in from the left and stops beside the light
        walk = hero.animations()[5][3]
        stand = hero.animations()[0][3][0]
        x = min(110, -60 + (t - 22) * 9)
        f = walk[(t // 2) % 8] if x < 110 else stand
        if t >= 40:
            f = hero.animations()[13][3][1]
        sprite = juno(f, 2)
        img.paste(sprite, (int(x), 200 - 84), sprite)
    if t >= 34:
        cap = caption("A ZEPHRIN ENGINE DEMO")
        img.paste(cap, (160 - cap.width // 2, 24), cap)
    return img


def main():
    tool = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(OUT)))),
        "build", "release", "zephrin-tool")
    frames_dir = os.path.join(OUT, "intro")  # not kept in git: remade from this file
    os.makedirs(frames_dir, exist_ok=True)
    paths = []
    for t in range(INTRO_FRAMES):
        img = picture(t).quantize(colors=127, method=Image.MEDIANCUT, dither=Image.NONE)
        pal = img.getpalette()[:127 * 3]
        # shift to entries 1-127: entry 0 is shown black whatever it holds
        shifted = Image.eval(img, lambda v: v + 1)
        shifted.putpalette([0, 0, 0] + pal + [0, 0, 0] * (256 - 128))
        path = os.path.join(frames_dir, f"frame{t:03d}.gif")
        shifted.save(path, optimize=False)
        paths.append(path)
    video = os.path.join(OUT, "Video", "Intro.zv")
    os.makedirs(os.path.dirname(video), exist_ok=True)
    if os.path.exists(tool):
        subprocess.run([tool, "make-video", video] + paths, check=True)
    else:
        print(f"no {tool}: frames written, video not joined", file=sys.stderr)


if __name__ == "__main__":
    main()
