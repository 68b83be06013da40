"""The demo's lettering: 5x7 glyph drawings (A-Z, 0-9) used for the system font, the HUD
labels, the act title card and the logo."""
from canvas import Canvas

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

ORDER = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"


def glyphs():
    blocks = GLYPHS.strip("\n").split("\n\n")
    out = []
    for block in blocks:
        rows = [r.split() for r in block.strip("\n").split("\n")]
        for g in range(len(rows[0])):
            out.append([row[g] for row in rows])
    assert len(out) == 36
    return dict(zip(ORDER, out))


def trim(rows):
    """Drops empty columns on both sides, for proportional lettering."""
    cols = [x for x in range(len(rows[0])) if any(r[x] == "#" for r in rows)]
    return [r[cols[0]:cols[-1] + 1] for r in rows]


def big_letter(rows, scale=2, fill="hud_white", shade="steel", top="hud_white"):
    """A glyph at `scale`, lit on top and shaded on each cell's lower row, outlined in ink."""
    rows = trim(rows)
    w = len(rows[0]) * scale + 2
    h = len(rows) * scale + 2
    c = Canvas(w, h)
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch != "#":
                continue
            x0, y0 = 1 + x * scale, 1 + y * scale
            col = top if y < 2 else fill
            c.rect(x0, y0, x0 + scale - 1, y0 + scale - 1, col)
            below = y + 1 < len(rows) and rows[y + 1][x] == "#"
            if not below:
                c.rect(x0, y0 + scale - 1, x0 + scale - 1, y0 + scale - 1, shade)
    c.outline()
    return c


def word(text, scale, fill, shade, top, gap=1):
    g = glyphs()
    letters = [big_letter(g[ch], scale, fill, shade, top) if ch != " " else None for ch in text]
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
