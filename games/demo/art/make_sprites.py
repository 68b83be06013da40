#!/usr/bin/python3
"""Draws every sprite sheet of the demo, the system font and the master palette.

Writes, below games/demo/assets/:
  Sprites/JunoA.png, JunoB.png, Objects.png, HUD.png, LanternSky.png, Title.png, MenuFont.png
                                                     RGBA sheets in master-palette colours
  sprites.json                                       where every named frame landed, its pivot
  juno-animations.json                               the hero's animations and hitboxes
  Data/Game/SystemText.gif, Data/Palettes/MasterPalette.act
Run with Debian's python3 (PIL): /usr/bin/python3 games/demo/art/make_sprites.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from PIL import Image  # noqa: E402

import fonts  # noqa: E402
import hero  # noqa: E402
import hud  # noqa: E402
import lantern_sky  # noqa: E402
import objects  # noqa: E402
import palette as P  # noqa: E402
from canvas import OUT, Canvas, SheetPacker, save_png  # noqa: E402


def hero_sheet(frames_out):
    """The hero's frames on up to four 256x256 sheets (animation files keep frame positions in
    single bytes). The rolling frames and the shadow go first, on sheet JunoA."""
    anims = hero.animations()
    order = [10] + [n for n in sorted(anims) if n != 10]
    sheets = [SheetPacker(256)]
    placed = {}  # id(canvas) -> (sheet index, rect)

    def place(name, canvas):
        pk = sheets[-1]
        rect = pk.add(name, canvas)
        if rect[1] + rect[3] > 256:
            pk.items.pop()
            pk.x, pk.y, pk.row_h = pk.prev
            sheets.append(SheetPacker(256))
            return place(name, canvas)
        pk.prev = (pk.x, pk.y, pk.row_h)
        return len(sheets) - 1, rect

    SheetPacker.prev = (0, 0, 0)
    shadow = objects.shadow_frames()[0][1]
    entries_by_anim = {}
    for num in order:
        name, speed, loop, frames = anims[num]
        entries = []
        for f in frames:
            if id(f) not in placed:
                placed[id(f)] = place(f"{name}{len(placed)}", f)
            si, (x, y, w, h) = placed[id(f)]
            if num == 10:
                px, py, hb = -16, -16, 1
            elif num == 15:
                px, py, hb = -(w // 2), -(h // 2), 0
            else:
                px, py, hb = -24, -24, 0
                if num in hero.CROUCH_ANIMATIONS:
                    hb = 2
                elif num in hero.RUN_ANIMATIONS:
                    hb = 3
                elif num in hero.DASH_ANIMATIONS:
                    hb = 4
            entries.append({"sheet": si, "hitbox": hb, "x": x, "y": y, "width": w,
                            "height": h, "pivotX": px, "pivotY": py})
        entries_by_anim[num] = {"speed": speed, "loop": loop, "frames": entries}
        if num == 10:
            ssi, srect = place("Shadow", shadow)
    assert len(sheets) <= 4, len(sheets)
    names = []
    for i, pk in enumerate(sheets):
        n = "Juno" + "ABCD"[i]
        save_png(pk.sheet().rgba(), "Sprites", n + ".png")
        names.append(n + ".gif")
    result = [entries_by_anim[n] for n in sorted(entries_by_anim)]
    # the animation file's JSON form (zephrin-tool anim): animations in number order
    doc = {"sheets": names, "animations": result,
           "hitboxes": [{"variants": [list(v) for v in hb]} for hb in hero.HITBOXES]}
    with open(os.path.join(OUT, "juno-animations.json"), "w") as f:
        json.dump(doc, f, indent=1)
    roll = entries_by_anim[10]["frames"]
    frames_out["JunoA"] = {f"Roll{i}": {"x": f["x"], "y": f["y"], "w": f["width"],
                                       "h": f["height"], "pivot_x": f["pivotX"],
                                       "pivot_y": f["pivotY"]}
                           for i, f in enumerate(roll)}
    frames_out["JunoA"]["Shadow"] = {"x": srect[0], "y": srect[1], "w": srect[2],
                                     "h": srect[3], "pivot_x": -12, "pivot_y": -4}
    return names


def pack(sheet_name, width, groups, frames_out):
    pk = SheetPacker(width)
    pivots = {}
    for group in groups:
        for name, canvas, px, py in group:
            pk.add(name, canvas)
            pivots[name] = (px, py)
    save_png(pk.sheet().rgba(), "Sprites", sheet_name + ".png")
    frames_out[sheet_name] = {n: {"x": r[0], "y": r[1], "w": r[2], "h": r[3],
                                  "pivot_x": pivots[n][0], "pivot_y": pivots[n][1]}
                              for n, r in pk.rects().items()}


def hud_groups():
    return [hud.hud_frames(), hud.card_frames()]


def title_groups():
    top = fonts.word("LANTERN", 4, "gold", "gold_dark", "gold_light", gap=2)
    bottom = fonts.word("TRAIL", 4, "fur_light", "fur_dark", "cream", gap=2)
    press = fonts.word("PRESS START", 1, "hud_white", "steel", "hud_white")
    frames = [("LogoTop", top, -(top.w // 2), 0), ("LogoBottom", bottom, -(bottom.w // 2), 0),
              ("PressStart", press, -(press.w // 2), 0)]
    seed = objects.seed_frames()[0]
    frames.append(("LogoSeed",) + seed[1:])
    return [frames]


def menu_font():
    """The title menu's lettering: the system font's layout (8x8 cells, normal and highlighted
    columns), cream letters and gold highlighted ones with a shade row."""
    g = fonts.glyphs()
    c = Canvas(16, 8 * 36)
    for k, ch in enumerate(fonts.ORDER):
        for y, row in enumerate(g[ch]):
            for x, px in enumerate(row):
                if px == "#":
                    c.px(1 + x, k * 8 + y, "cream" if y < 5 else "cream_dark")
                    c.px(9 + x, k * 8 + y, "gold" if y < 5 else "gold_mid")
    save_png(c.rgba(), "Sprites", "MenuFont.png")


def system_font():
    """8x8 glyph cells in two columns (normal, highlighted), glyph g at row g - 1."""
    g = fonts.glyphs()
    sheet = Image.new("P", (16, 8 * 36), 0)
    for k, ch in enumerate(fonts.ORDER):
        for y, row in enumerate(g[ch]):
            for x, px in enumerate(row):
                if px == "#":
                    sheet.putpixel((1 + x, k * 8 + y), P.index("hud_white"))
                    sheet.putpixel((9 + x, k * 8 + y), P.index("hud_yellow"))
    flat = []
    for c in P.master_palette():
        flat.extend(c)
    sheet.putpalette(flat)
    path = os.path.join(OUT, "Data", "Game", "SystemText.gif")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    sheet.save(path, optimize=False)
    pal = os.path.join(OUT, "Data", "Palettes", "MasterPalette.act")
    os.makedirs(os.path.dirname(pal), exist_ok=True)
    with open(pal, "wb") as f:
        f.write(bytes(flat))
    # the same palette as a GIMP palette, for image editors
    with open(os.path.join(OUT, "MasterPalette.gpl"), "w") as f:
        f.write("GIMP Palette\nName: Lantern Trail master\nColumns: 16\n#\n")
        for i, (r, gg, b) in enumerate(P.master_palette()):
            f.write(f"{r:3d} {gg:3d} {b:3d}\tIndex {i}\n")


def main():
    frames = {}
    hero_names = hero_sheet(frames)
    pack("Objects", 256, [objects.seed_frames(), objects.bristlebug_frames(),
                          objects.glowfin_frames(), objects.poof_frames(),
                          objects.spring_frames(), objects.platform_frames(),
                          objects.lantern_frames(), objects.shadow_frames(),
                          objects.wisp_frames(), objects.hopcap_frames(),
                          objects.waypost_frames(), objects.warden_frames(),
                          objects.snuffwing_frames(), objects.hazard_frames()], frames)
    pack("HUD", 256, hud_groups(), frames)
    pack("Title", 256, title_groups(), frames)
    pack("LanternSky", 256, lantern_sky.sprite_frames(), frames)
    with open(os.path.join(OUT, "sprites.json"), "w") as f:
        json.dump(frames, f, indent=1, sort_keys=True)
    system_font()
    menu_font()


if __name__ == "__main__":
    main()
