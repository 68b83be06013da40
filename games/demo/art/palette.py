"""The demo's master palette: entries 0-127 shared by every stage.

Entries 0-63 are sprite colours (hero, enemies, items, HUD, fonts), 64-95 a dark ramp that the
shadow tint table picks from, 96-127 stage colours (each stage may replace them), and 240 the
built-in menus' background. Tiles and backgrounds bring their own colours (entries 128-255).
"""

# name -> (index, (r, g, b))
COLOURS = {
    "clear": (0, (0, 0, 0)),
    "ink": (1, (26, 18, 36)),  # the outline colour of every sprite
    # Juno, the red panda courier
    "fur_dark": (2, (132, 40, 26)),
    "fur": (3, (200, 78, 36)),
    "fur_light": (4, (240, 132, 64)),
    "cream": (5, (252, 232, 196)),
    "cream_dark": (6, (214, 178, 138)),
    "limb": (7, (62, 34, 30)),
    "limb_light": (8, (104, 58, 44)),
    "scarf": (9, (36, 176, 164)),
    "scarf_dark": (10, (20, 108, 112)),
    "white": (11, (255, 255, 255)),
    "eye": (12, (28, 22, 40)),
    "pink": (13, (238, 120, 136)),
    # amber seeds, goal lantern, sparkles
    "gold": (14, (255, 214, 72)),
    "gold_mid": (15, (236, 150, 28)),
    "gold_dark": (16, (150, 84, 18)),
    "gold_light": (17, (255, 250, 196)),
    # the bristlebug (spiky beetle)
    "bug_dark": (18, (70, 44, 128)),
    "bug": (19, (120, 84, 196)),
    "bug_light": (20, (178, 150, 238)),
    "spike": (21, (222, 222, 232)),
    "spike_dark": (22, (132, 132, 156)),
    # the glowfin (floating jelly-fish)
    "jelly": (23, (60, 150, 226)),
    "jelly_light": (24, (140, 214, 252)),
    "jelly_dark": (25, (28, 82, 164)),
    # spring
    "red": (26, (222, 50, 60)),
    "red_dark": (27, (140, 26, 40)),
    "red_light": (28, (255, 130, 120)),
    "steel_dark": (29, (96, 100, 122)),
    "steel": (30, (160, 166, 184)),
    "steel_light": (31, (222, 226, 238)),
    # moving platform (mossy stone)
    "stone_dark": (32, (84, 74, 88)),
    "stone": (33, (136, 122, 132)),
    "stone_light": (34, (186, 172, 176)),
    # HUD and title card
    "hud_white": (35, (250, 250, 244)),
    "hud_yellow": (36, (255, 206, 56)),
    "hud_orange": (37, (232, 112, 28)),
    "hud_navy": (38, (32, 44, 104)),
    "card_red": (39, (204, 40, 56)),
    "card_blue": (40, (44, 84, 188)),
    "card_sky": (41, (70, 132, 234)),
    "moss": (42, (70, 150, 62)),
    "moss_light": (43, (132, 204, 84)),
    "moss_dark": (44, (34, 90, 44)),
    "grey": (45, (120, 120, 132)),
    "ghost": (46, (200, 236, 255)),
    "ghost_dark": (47, (120, 170, 220)),
    "ember": (48, (255, 96, 40)),
    "ember_light": (49, (255, 180, 80)),
    # paper and ink: the HUD's tag, the title card, the tally
    "paper": (50, (232, 216, 178)),
    "paper_dark": (51, (188, 160, 118)),
    "paper_light": (52, (248, 238, 212)),
    "ink_brown": (53, (58, 36, 34)),
    "glow": (54, (255, 228, 140)),
}

WATER_FIRST = 56  # 8 shades of pond water, darkest first: the water tint table maps onto them
WATER_COUNT = 8
RAMP_FIRST = 64  # 32 shades, darkest first: the shadow tint table maps onto them
RAMP_COUNT = 32
MENU_BACKGROUND = 240


def ramp_colour(j):
    v = j * 255 // (RAMP_COUNT - 1)
    return (v * 84 // 100, v * 84 // 100, v)


def water_colour(j):
    """A shade of the pond's green-blue water, seen through: darkest first."""
    v = 72 + j * 183 // (WATER_COUNT - 1)
    return (v * 30 // 100, v * 70 // 100, v)


def rgb(name):
    return COLOURS[name][1]


def index(name):
    return COLOURS[name][0]


def master_palette():
    """768 bytes: the whole MasterPalette.act."""
    pal = [(0, 0, 0)] * 256
    for i, c in COLOURS.values():
        pal[i] = c
    for j in range(RAMP_COUNT):
        pal[RAMP_FIRST + j] = ramp_colour(j)
    for j in range(WATER_COUNT):
        pal[WATER_FIRST + j] = water_colour(j)
    # 96-127 hold a neutral default that stages replace with their own colours
    for j in range(32):
        pal[96 + j] = (40 + j * 6, 40 + j * 6, 48 + j * 6)
    # The built-in menus draw on entry 240 before any stage has set 128-255.
    pal[MENU_BACKGROUND] = (24, 36, 72)
    return pal


def sprite_rgba(name):
    r, g, b = rgb(name)
    return (r, g, b, 255)
