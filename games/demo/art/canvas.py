"""Small drawing helpers over PIL palette images, in the demo's master palette."""
import math
import os

from PIL import Image, ImageDraw

import palette as P

HERE = os.path.dirname(os.path.abspath(__file__))
DEMO = os.path.dirname(HERE)
OUT = os.path.join(DEMO, "assets")


def flat_palette():
    out = []
    for c in P.master_palette():
        out.extend(c)
    return out


class Canvas:
    """A picture of master-palette indexes; 0 is transparent."""

    def __init__(self, w, h):
        self.img = Image.new("P", (w, h), 0)
        self.img.putpalette(flat_palette())
        self.d = ImageDraw.Draw(self.img)
        self.w, self.h = w, h

    def ellipse(self, cx, cy, rx, ry, col):
        self.d.ellipse([cx - rx, cy - ry, cx + rx, cy + ry], fill=P.index(col))

    def circle(self, cx, cy, r, col):
        self.ellipse(cx, cy, r, r, col)

    def rect(self, x0, y0, x1, y1, col):
        self.d.rectangle([x0, y0, x1, y1], fill=P.index(col))

    def poly(self, pts, col):
        self.d.polygon([(round(x), round(y)) for x, y in pts], fill=P.index(col))

    def line(self, pts, col, width=1):
        self.d.line([(round(x), round(y)) for x, y in pts], fill=P.index(col), width=width)

    def px(self, x, y, col):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.img.putpixel((int(x), int(y)), P.index(col))

    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.img.getpixel((x, y))
        return 0

    def outline(self, col="ink", diagonal=False):
        """Every empty pixel next to a drawn one becomes the outline colour."""
        src = self.img.copy()
        ink = P.index(col)
        nbrs = [(1, 0), (-1, 0), (0, 1), (0, -1)]
        if diagonal:
            nbrs += [(1, 1), (-1, -1), (1, -1), (-1, 1)]
        px = src.load()
        dst = self.img.load()
        for y in range(self.h):
            for x in range(self.w):
                if px[x, y] != 0:
                    continue
                for dx, dy in nbrs:
                    xx, yy = x + dx, y + dy
                    if 0 <= xx < self.w and 0 <= yy < self.h and px[xx, yy] != 0:
                        dst[x, y] = ink
                        break

    def paste(self, other, x, y):
        """Copies the drawn (non-zero) pixels of another canvas."""
        sp = other.img.load()
        dp = self.img.load()
        for yy in range(other.h):
            for xx in range(other.w):
                v = sp[xx, yy]
                if v and 0 <= x + xx < self.w and 0 <= y + yy < self.h:
                    dp[x + xx, y + yy] = v

    def mirrored(self):
        c = Canvas(self.w, self.h)
        c.img = self.img.transpose(Image.FLIP_LEFT_RIGHT)
        c.d = ImageDraw.Draw(c.img)
        return c

    def rotated(self, quarter_turns):
        c = Canvas(self.w, self.h)
        c.img = self.img.rotate(-90 * quarter_turns)
        c.d = ImageDraw.Draw(c.img)
        return c

    def rgba(self):
        pal = P.master_palette()
        out = Image.new("RGBA", (self.w, self.h), (0, 0, 0, 0))
        sp = self.img.load()
        op = out.load()
        for y in range(self.h):
            for x in range(self.w):
                v = sp[x, y]
                if v:
                    op[x, y] = pal[v] + (255,)
        return out


def save_png(img, *parts):
    path = os.path.join(OUT, *parts)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, optimize=True)
    return path


class SheetPacker:
    """Packs frames into rows of one sheet and remembers where each landed."""

    def __init__(self, width):
        self.width = width
        self.x = self.y = self.row_h = 0
        self.items = []  # (name, canvas, x, y)

    def add(self, name, canvas):
        if self.x + canvas.w > self.width:
            self.x, self.y, self.row_h = 0, self.y + self.row_h, 0
        self.items.append((name, canvas, self.x, self.y))
        rect = (self.x, self.y, canvas.w, canvas.h)
        self.x += canvas.w
        self.row_h = max(self.row_h, canvas.h)
        return rect

    def sheet(self):
        h = self.y + self.row_h
        sheet = Canvas(self.width, h)
        for _, c, x, y in self.items:
            sheet.paste(c, x, y)
        return sheet

    def rects(self):
        return {name: (x, y, c.w, c.h) for name, c, x, y in self.items}


def arc_points(cx, cy, r, a0, a1, n):
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / (n - 1))),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / (n - 1)))) for i in range(n)]
