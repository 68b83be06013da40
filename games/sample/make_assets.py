#!/usr/bin/python3
# Makes the sample game's configuration ("Data/Game/GameConfig.bin"), system font
# ("Data/Game/SystemText.gif") and master palette ("Data/Palettes/MasterPalette.act"), the font
# from the glyph drawings below. Run with Debian's python3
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


def text(s):
    """A text as the engine's files store it: a length byte, then the characters."""
    b = s.encode("ascii")
    return bytes([len(b)]) + b


def game_config():
    """Title, description, two global variables and the stage lists; no scripts, sounds or
    players. Variable values are 32-bit big-endian; each stage entry is folder, act, display
    name and a mark byte."""
    out = text("Zephrin Sample") + text("")
    out += text("A tiny sample game folder for the headless runner.")
    out += bytes([0])  # object scripts
    out += bytes([2]) + text("Lives") + (3).to_bytes(4, "big") + text("Score") + bytes(4)
    out += bytes([0])  # sound effects
    out += bytes([0])  # players
    lists = [
        [("Title", "1", "TITLE SCREEN")],                                   # PRESENTATION
        [("Meadow", "1", "MEADOW 1"), ("Meadow", "2", "MEADOW 2")],          # REGULAR
        [],                                                                 # BONUS
        [],                                                                 # SPECIAL
    ]
    for entries in lists:
        out += bytes([len(entries)])
        for folder, act, name in entries:
            out += text(folder) + text(act) + text(name) + bytes([0])
    return out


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
    with open(os.path.join(HERE, "Data/Game/GameConfig.bin"), "wb") as f:
        f.write(game_config())


main()
