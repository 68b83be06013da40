#!/usr/bin/python3
# Makes the sample game's system font ("Data/Game/SystemText.gif") and master palette
# ("Data/Palettes/MasterPalette.act") from the glyph drawings below. Run with Debian's python3
# (it needs PIL from python3-pil): /usr/bin/python3 games/sample/make_assets.py
import os
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))

# 5 x 7 drawings of the 36 glyphs, in glyph order: A-Z then 0-9.
GLYPHS = """
.###. ####. .#### ####. ##### ##### .#### #...# ###.. ..### #...# #.... #...#
#...# #...# #.... #...# #.... #.... #.... #...# .#... ...#. #..#. #.... ##.##
#...# #...# #.... #...# #.... #.... #.... #...# .#... ...#. #.#.. #.... #.#.#
##### ####. #.... #...# ####. ####. #.### ##### .#... ...#. ##... #.... #...#
#...# #...# #.... #...# #.... #.... #...# #...# .#... ...#. #.#.. #.... #...#
#...# #...# #.... #...# #.... #.... #...# #...# .#... #..#. #..#. #.... #...#
#...# ####. .#### ####. ##### #.... .###. #...# ###.. .##.. #...# ##### #...#

#...# .###. ####. .###. ####. .#### ##### #...# #...# #...# #...# #...# #####
##..# #...# #...# #...# #...# #.... ..#.. #...# #...# #...# .#.#. .#.#. ....#
#.#.# #...# #...# #...# #...# #.... ..#.. #...# #...# #...# ..#.. ..#.. ...#.
#..## #...# ####. #...# ####. .###. ..#.. #...# .#.#. #.#.# ..#.. ..#.. ..#..
#...# #...# #.... #.#.# #.#.. ....# ..#.. #...# .#.#. #.#.# .#.#. ..#.. .#...
#...# #...# #.... #..#. #..#. ....# ..#.. #...# ..#.. ##.## #...# ..#.. #....
#...# .###. #.... .##.# #...# ####. ..#.. .###. ..#.. #...# #...# ..#.. #####

.###. ..#.. .###. .###. ...#. ##### .###. ##### .###. .###.
#..## .##.. #...# #...# ..##. #.... #.... ....# #...# #...#
#.#.# ..#.. ....# ....# .#.#. ####. #.... ...#. #...# #...#
##..# ..#.. ..##. ..##. #..#. ....# ####. ..#.. .###. .####
#...# ..#.. .#... ....# ##### ....# #...# .#... #...# ....#
#...# ..#.. #.... #...# ...#. #...# #...# .#... #...# ...#.
.###. .###. ##### .###. ...#. .###. .###. .#... .###. .##..
"""


def parse_glyphs():
    blocks = [b for b in GLYPHS.strip("\n").split("\n\n")]
    glyphs = []
    for block in blocks:
        rows = [r.split() for r in block.strip("\n").split("\n")]
        for g in range(len(rows[0])):
            glyphs.append([row[g] for row in rows])
    assert len(glyphs) == 36, len(glyphs)
    return glyphs


def main():
    glyphs = parse_glyphs()
    # Two columns of 8 x 8 cells: normal (colour 1) at x 0, highlighted (colour 2) at x 8.
    sheet = Image.new("P", (16, 8 * len(glyphs)), 0)
    for g, rows in enumerate(glyphs):
        for y, row in enumerate(rows):
            for x, ch in enumerate(row):
                if ch == "#":
                    sheet.putpixel((1 + x, g * 8 + y), 1)
                    sheet.putpixel((9 + x, g * 8 + y), 2)
    palette = [0] * 768
    palette[3:6] = [240, 240, 232]   # 1: text
    palette[6:9] = [255, 200, 40]    # 2: highlighted text
    palette[240 * 3:241 * 3] = [24, 40, 72]  # 240: menu background
    sheet.putpalette(palette)
    os.makedirs(os.path.join(HERE, "Data/Game"), exist_ok=True)
    os.makedirs(os.path.join(HERE, "Data/Palettes"), exist_ok=True)
    # The engine reads GIFs with a full 256-colour table.
    sheet.save(os.path.join(HERE, "Data/Game/SystemText.gif"), optimize=False)
    with open(os.path.join(HERE, "Data/Palettes/MasterPalette.act"), "wb") as f:
        f.write(bytes(palette))


main()
