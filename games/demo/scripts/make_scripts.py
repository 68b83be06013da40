#!/usr/bin/python3
"""Turns the readable object scripts in this folder into the game's script files.

The sources use placeholders that the art generators decide:
  %F SHEET FRAME%   the frame's SpriteFrame operands: pivot x, pivot y, width, height, x, y
                    (from assets/sprites.json)
  %SFX NAME%        the global sound effect slot of NAME (the game configuration's order)
  %TYPE NAME%       the object type number of a shared script in the regular stages
  %INTRO_FRAMES%, %BONUS_END%, %BONUS_RESULT%, %BONUS_SEEDS%, %SKY_...%   numbers the intro
                    film, the bonus and the lantern sky's layouts fix
and are saved with CR LF line ends, which the engine's script reader needs, to
assets/Scripts/. Run: /usr/bin/python3 games/demo/scripts/make_scripts.py
"""
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DEMO = os.path.dirname(HERE)
ASSETS = os.path.join(DEMO, "assets")
sys.path.insert(0, os.path.join(DEMO, "art"))

from game import (BONUS_END, BONUS_RESULT, BONUS_SEEDS, INTRO_FRAMES, SHARED, SKY_END,  # noqa: E402
                  SKY_FLAMES, SKY_RESULT, SKY_SPEED, SOUNDS)


def main():
    frames = json.load(open(os.path.join(ASSETS, "sprites.json")))
    values = {"INTRO_FRAMES": str(INTRO_FRAMES), "BONUS_END": str(BONUS_END),
              "BONUS_RESULT": str(BONUS_RESULT), "BONUS_SEEDS": str(BONUS_SEEDS),
              "SKY_END": str(SKY_END), "SKY_FLAMES": str(SKY_FLAMES),
              "SKY_RESULT": str(SKY_RESULT), "SKY_SPEED": str(SKY_SPEED)}

    def sub(m):
        parts = m.group(1).split()
        if parts[0] == "F":
            f = frames[parts[1]][parts[2]]
            return f"{f['pivot_x']}, {f['pivot_y']}, {f['w']}, {f['h']}, {f['x']}, {f['y']}"
        if parts[0] == "SFX":
            return str(SOUNDS.index(parts[1] + ".wav"))
        if parts[0] == "TYPE":
            return str(2 + SHARED.index(parts[1]))
        return values[parts[0]]

    out_dir = os.path.join(ASSETS, "Scripts")
    os.makedirs(out_dir, exist_ok=True)
    for name in sorted(os.listdir(HERE)):
        if not name.endswith(".txt"):
            continue
        text = open(os.path.join(HERE, name)).read()
        text = re.sub(r"%([A-Za-z_]+(?: [A-Za-z0-9_]+)*)%", sub, text)
        assert "%" not in text, name
        with open(os.path.join(out_dir, name), "wb") as f:
            f.write(text.replace("\r\n", "\n").replace("\n", "\r\n").encode("ascii"))


if __name__ == "__main__":
    main()
