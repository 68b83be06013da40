"""Stage building: a level is drawn whole (solid shapes per collision plane, then textured), cut
into 16x16 cells and deduplicated into one tileset per stage, with matching collision pictures
for collision planes A and B and Tiled maps (TMX) that place the tiles and the objects.

The first tile of every tileset is a swatch holding the stage's colours in a fixed order: the
tools number tile colours in the order they first meet them, so the swatch pins each colour to
its palette entry (129 + position), which the palette-cycling scripts rely on.
"""
import math
import os
import zlib  # noqa: F401  (kept for readers who switch the TMX encoding)

from PIL import Image, ImageDraw

T = 16
NONE, TERRAIN, RING_A, RING_B, RING_AB, PLANK, BLOCK, DECO = range(8)


class StagePalette:
    """Up to 127 named colours for entries 129-255, in swatch order."""

    def __init__(self, named):
        assert len(named) <= 127, len(named)
        # the tools give each distinct colour one entry: a repeated colour would shift the rest
        assert len({c for _, c in named}) == len(named), "stage colours must differ"
        self.names = [n for n, _ in named]
        self.rgb = dict(named)
        self.order = {n: i for i, (n, _) in enumerate(named)}

    def entry(self, name):
        return 129 + self.order[name]

    def swatch(self):
        img = Image.new("RGBA", (T, T), (0, 0, 0, 0))
        for i, n in enumerate(self.names):
            img.putpixel((i % T, i // T), self.rgb[n] + (255,))
        return img


class Tileset:
    """Deduplicated tiles of one stage: pictures, two collision pictures, tile properties."""

    def __init__(self, pal):
        self.pal = pal
        self.tiles = []  # (rgba tile, collision A tile, collision B tile, props)
        self.index = {}
        blank = Image.new("RGBA", (T, T), (0, 0, 0, 0))
        self.tiles.append((pal.swatch(), blank, blank, {"note": "swatch"}))

    def add(self, vis, colA, colB, props=None):
        """Returns the Tiled tile id (1-based gid within this one tileset) or 0 for empty."""
        props = props or {}
        if vis.getbbox() is None and colA.getbbox() is None and colB.getbbox() is None:
            return 0
        key = (vis.tobytes(), colA.tobytes(), colB.tobytes(), tuple(sorted(props.items())))
        if key not in self.index:
            self.index[key] = len(self.tiles)
            self.tiles.append((vis, colA, colB, props))
        return self.index[key] + 1

    def save(self, folder, name, columns=16):
        rows = (len(self.tiles) + columns - 1) // columns
        pics = [Image.new("RGBA", (columns * T, rows * T), (0, 0, 0, 0)) for _ in range(3)]
        for i, tile in enumerate(self.tiles):
            x, y = (i % columns) * T, (i // columns) * T
            for k in range(3):
                pics[k].paste(tile[k], (x, y))
        os.makedirs(folder, exist_ok=True)
        names = [f"{name}-tiles.png", f"{name}-solid-a.png", f"{name}-solid-b.png"]
        for pic, n in zip(pics, names):
            pic.save(os.path.join(folder, n), optimize=True)
        self.columns = columns
        self.picture_size = pics[0].size
        tsx = [f'<?xml version="1.0" encoding="UTF-8"?>',
               f'<tileset version="1.8" tiledversion="1.8.2" name="{name}" tilewidth="16" '
               f'tileheight="16" tilecount="{len(self.tiles)}" columns="{columns}">',
               f' <image source="{names[0]}" width="{pics[0].size[0]}" '
               f'height="{pics[0].size[1]}"/>']
        for i, tile in enumerate(self.tiles):
            props = {k: v for k, v in tile[3].items() if k != "note"}
            if not props:
                continue
            tsx.append(f' <tile id="{i}">')
            tsx.append('  <properties>')
            for k, v in sorted(props.items()):
                typ = ' type="int"' if isinstance(v, int) else ""
                tsx.append(f'   <property name="{k}"{typ} value="{v}"/>')
            tsx.append('  </properties>')
            tsx.append(' </tile>')
        tsx.append('</tileset>')
        with open(os.path.join(folder, f"{name}.tsx"), "w") as f:
            f.write("\n".join(tsx) + "\n")
        return names


class World:
    """One act drawn whole: shapes per kind, turned into textured tiles by a Style."""

    def __init__(self, wt, ht):
        self.wt, self.ht = wt, ht
        self.w, self.h = wt * T, ht * T
        self.kind = Image.new("L", (self.w, self.h), NONE)
        self.d = ImageDraw.Draw(self.kind)
        self.front = {}  # (cx, cy) -> decoration drawn in front of the objects
        self.decos = []  # (kind, x, y): decorations drawn behind, in empty cells
        self.objects = []  # (type, x, y, property value)
        self.surface = {}  # x -> ground height, for placing things on the ground
        self.loops = []  # (cx, cy, ri): loop centres, for the surface angles of their tiles
        self.pits = []  # (x0, x1, edge height): the gaps that ground() leaves

    def crop(self, wt):
        """Cuts the act to its first wt tiles (a whole number of chunks)."""
        assert wt % 8 == 0 and wt <= self.wt, wt
        self.wt, self.w = wt, wt * T
        self.kind = self.kind.crop((0, 0, self.w, self.h))
        self.d = ImageDraw.Draw(self.kind)
        self.surface = {x: y for x, y in self.surface.items() if x < self.w}

    # --- shapes
    def ground(self, x0t, y0, segments, bottom=None):
        """Terrain from tile column x0t at pixel height y0: segments of (tiles, rise per tile
        in pixels, negative = up) ; a rise of None leaves a pit. Returns the end height."""
        bottom = bottom or self.h
        x, y = x0t * T, y0
        for n, rise in segments:
            if rise is None:
                self.pits.append((x, x + n * T, y))
                x += n * T
                continue
            # a climb to the right steeper than 4 pixels a tile pulls back harder than running
            # pushes: a player who stopped on it could not go on
            assert rise >= -4, f"climb of {rise} pixels a tile at tile {x // T}"
            x1, y1 = x + n * T, y + n * rise
            self.d.polygon([(x, y), (x1, y1), (x1, bottom), (x, bottom)], fill=TERRAIN)
            for xx in range(x, x1):
                self.surface[xx] = y + (y1 - y) * (xx - x) / (x1 - x)
            x, y = x1, y1
        return y

    def floor_pits(self, depth=80, kind=TERRAIN):
        """Gives every pit a floor `depth` pixels below its edge (less where the act ends
        sooner) and a spring at its right end, which throws a player who fell in back out:
        a missed jump costs time, not a life."""
        for x0, x1, y in self.pits:
            floor = min(int(y) + depth, self.h - 16)
            self.d.rectangle([x0, floor, x1 - 1, self.h - 1], fill=kind)
            for xx in range(x0, x1):
                self.surface[xx] = floor
            self.obj("Spring", x1 - 20, floor)

    def block(self, x0t, y0t, x1t, y1t, kind=TERRAIN):
        self.d.rectangle([x0t * T, y0t * T, x1t * T - 1, y1t * T - 1], fill=kind)

    def plank(self, x0t, yt, n):
        self.d.rectangle([x0t * T, yt * T, (x0t + n) * T - 1, yt * T + 7], fill=PLANK)

    def loop(self, cxt, floor_y, ri=72, thick=40):
        """A full loop standing on the floor at floor_y, centred on tile column cxt.
        The left half collides on plane B only, the right half on plane A only, the top and
        the floor under it on both; switches at the sides and the top change the plane."""
        cx, cy = cxt * T, floor_y - ri
        ro = ri + thick
        self.loops.append((cx, cy, ri))
        px = self.kind.load()
        for y in range(cy - ro - 1, floor_y + 1):
            for x in range(cx - ro - 1, cx + ro + 2):
                r = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if ri <= r <= ro and 0 <= x < self.w and 0 <= y < self.h:
                    if abs(x + 0.5 - cx) < 32 and y < cy:
                        px[x, y] = RING_AB
                    else:
                        px[x, y] = RING_B if x < cx else RING_A
        # the entry switch also speeds a slow runner up to loop speed; one more push at the
        # foot of the loop for a runner who fell back down its wall
        self.objects.append(("PlaneSwitch", cx - ro - 24, floor_y - 24, 4))
        self.objects.append(("PlaneSwitch", cx, floor_y - 24, 8))
        self.objects.append(("PlaneSwitch", cx, cy - ri + 20, 2))
        self.objects.append(("PlaneSwitch", cx + ro + 24, floor_y - 24, 2))

    def obj(self, typ, x, y, prop=0):
        if typ == "Seed" and any(o[0] == "Seed" and abs(o[1] - x) < 12 and abs(o[2] - y) < 12
                                 for o in self.objects[-64:]):
            return  # one seed where two rows meet, not a pair on top of each other
        self.objects.append((typ, int(x), int(y), prop))

    def ground_y(self, x):
        return self.surface.get(int(x), self.h)

    def on_ground(self, typ, x, lift=0, prop=0):
        self.obj(typ, x, self.ground_y(x) - lift, prop)

    def seeds_line(self, x0, y0, n, dx=24, dy=0):
        for i in range(n):
            self.obj("Seed", x0 + i * dx, y0 + i * dy)

    def seeds_arc(self, x0, y0, n, dx=20, height=40):
        for i in range(n):
            t = i / max(1, n - 1)
            self.obj("Seed", x0 + i * dx, y0 - height * 4 * t * (1 - t))

    def seeds_column(self, x, n=4, lift=20, dy=28):
        """A column of seeds from the ground up to jump height: a runner passing it catches
        one whether running or jumping."""
        for i in range(n):
            self.obj("Seed", x, self.ground_y(x) - lift - i * dy)

    def seeds_on_ground(self, x0, n, dx=24, lift=20):
        for i in range(n):
            self.obj("Seed", x0 + i * dx, self.ground_y(x0 + i * dx) - lift)


def solid_a(k):
    return k in (TERRAIN, RING_A, RING_AB, PLANK, BLOCK)


def solid_b(k):
    return k in (TERRAIN, RING_B, RING_AB, PLANK, BLOCK)


def cut(world, style, tileset):
    """Textures the world cell by cell and returns the Main and Front layers as tile ids."""
    kind = world.kind.load()
    W, H = world.w, world.h

    def k(x, y):
        if 0 <= x < W and 0 <= y < H:
            return kind[x, y]
        return TERRAIN if y >= H else NONE

    deco_map = {}
    for kd, x, y in world.decos:
        deco_map.setdefault((x // T, y // T), []).append((kd, x % T, y % T))

    main = [[0] * world.wt for _ in range(world.ht)]
    front = [[0] * world.wt for _ in range(world.ht)]
    full_fill = None
    for cy in range(world.ht):
        for cx in range(world.wt):
            x0, y0 = cx * T, cy * T
            kinds = {kind[x, y] for y in range(y0, y0 + T, 3) for x in range(x0, x0 + T, 3)}
            deep = kinds == {TERRAIN} and all(
                k(x, y0 - 6) == TERRAIN for x in range(x0, x0 + T, 3)) and all(
                k(x0 - 1, y) == TERRAIN and k(x0 + T, y) == TERRAIN for y in range(y0, y0 + T, 3))
            deep = deep and all(kind[x, y] == TERRAIN for y in range(y0, y0 + T)
                                for x in range(x0, x0 + T))
            # ground that ends in the air just below has an underside drawn in this cell
            deep = deep and all(k(x, y0 + T + 11) != NONE for x in range(x0, x0 + T, 3))
            if deep and full_fill is not None and style.fill_is_periodic:
                main[cy][cx] = full_fill
                continue
            vis = Image.new("RGBA", (T, T), (0, 0, 0, 0))
            ca = Image.new("RGBA", (T, T), (0, 0, 0, 0))
            cb = Image.new("RGBA", (T, T), (0, 0, 0, 0))
            vp, ap, bp = vis.load(), ca.load(), cb.load()
            props = {}
            for y in range(T):
                for x in range(T):
                    kk = kind[x0 + x, y0 + y]
                    if kk == NONE:
                        continue
                    col = style.colour(kk, x0 + x, y0 + y, k)
                    if col:
                        vp[x, y] = tileset.pal.rgb[col] + (255,)
                    if solid_a(kk):
                        ap[x, y] = (0, 0, 0, 255)
                    if solid_b(kk):
                        bp[x, y] = (0, 0, 0, 255)
                    if kk == PLANK:
                        props["solid"] = "top"
                    elif kk in (RING_A, RING_B, RING_AB):
                        # a loop's pieces are its walls and roof: solid from every side
                        props["solid"] = "all"
            a = loop_angle(world, x0, y0)
            if a is not None:
                for side in ("angleTop", "angleBottom", "angleLeft", "angleRight"):
                    props[side] = a
            for kd, dx, dy in deco_map.get((cx, cy), []):
                style.deco(vis, kd, dx, dy, tileset.pal)
            gid = tileset.add(vis, ca, cb, props)
            main[cy][cx] = gid
            if deep and style.fill_is_periodic:
                full_fill = gid
    for (cx, cy), painter in world.front.items():
        if main[cy][cx] == 0:
            vis = Image.new("RGBA", (T, T), (0, 0, 0, 0))
            painter(vis, tileset.pal)
            blank = Image.new("RGBA", (T, T), (0, 0, 0, 0))
            front[cy][cx] = tileset.add(vis, blank, blank)
    return main, front


def loop_angle(world, x0, y0):
    """The surface angle of a cell on the inside of a loop, from the circle itself: the shape of
    one 16x16 piece of a curve says too little about which way the curve runs. All four sides
    get it, since the player meets the inside face whichever mode it is in."""
    for cx, cy, ri in world.loops:
        pts = []
        for y in range(y0, y0 + T):
            for x in range(x0, x0 + T):
                r = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if ri <= r < ri + 1.5 and world.kind.getpixel((x, y)) in (RING_A, RING_B, RING_AB):
                    pts.append(math.atan2(y + 0.5 - cy, x + 0.5 - cx))
        if pts:
            sx = sum(math.cos(p) for p in pts)
            sy = sum(math.sin(p) for p in pts)
            phi = math.degrees(math.atan2(sy, sx))
            return int(round((phi - 90) * 256 / 360)) % 256
    return None


def cut_picture(img, tileset):
    """A background picture (RGBA, multiple of 16 each way) into tile ids."""
    wt, ht = img.size[0] // T, img.size[1] // T
    blank = Image.new("RGBA", (T, T), (0, 0, 0, 0))
    rows = []
    for cy in range(ht):
        row = []
        for cx in range(wt):
            tile = img.crop((cx * T, cy * T, cx * T + T, cy * T + T))
            row.append(tileset.add(tile, blank, blank))
        rows.append(row)
    return rows


def write_tmx(path, tsx_name, tilecount, width, height, layers, objects, props,
              script_types):
    """layers: list of (name, rows, layer properties dict, parallax (x, y) or None)."""
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           f'<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" '
           f'renderorder="right-down" width="{width}" height="{height}" tilewidth="16" '
           f'tileheight="16" infinite="0" nextlayerid="{len(layers) + 2}" '
           f'nextobjectid="{len(objects) + 1}">']
    if props:
        out.append(' <properties>')
        for k, v in props.items():
            if isinstance(v, bool):
                typ, v = ' type="bool"', "true" if v else "false"
            else:
                typ = ' type="int"' if isinstance(v, int) else ""
            out.append(f'  <property name="{k}"{typ} value="{v}"/>')
        out.append(' </properties>')
    out.append(f' <tileset firstgid="1" source="{tsx_name}"/>')
    lid = 1
    for name, rows, lprops, parallax in layers:
        h, w = len(rows), len(rows[0])
        par = ""
        if parallax:
            par = f' parallaxx="{parallax[0]}" parallaxy="{parallax[1]}"'
        out.append(f' <layer id="{lid}" name="{name}" width="{w}" height="{h}"{par}>')
        if lprops:
            out.append('  <properties>')
            for k, v in lprops.items():
                typ = ' type="int"' if isinstance(v, int) else (
                    ' type="float"' if isinstance(v, float) else "")
                out.append(f'   <property name="{k}"{typ} value="{v}"/>')
            out.append('  </properties>')
        out.append('  <data encoding="csv">')
        out.append(",\n".join(",".join(str(v) for v in row) for row in rows))
        out.append('  </data>')
        out.append(' </layer>')
        lid += 1
    out.append(f' <objectgroup id="{lid}" name="Objects">')
    for i, (typ, x, y, prop) in enumerate(objects):
        assert typ == "Player" or typ in script_types, typ
        out.append(f'  <object id="{i + 1}" type="{typ}" x="{x}" y="{y}">')
        if prop:
            out.append('   <properties>')
            out.append(f'    <property name="PropertyValue" type="int" value="{prop}"/>')
            out.append('   </properties>')
        out.append('   <point/>')
        out.append('  </object>')
    out.append(' </objectgroup>')
    out.append('</map>')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")
