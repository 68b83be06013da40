"""The regular acts' layouts, built from set pieces along a course that runs left to right.

Every piece starts and ends on whole chunks (8 tiles, 128 pixels) and at heights that are
multiples of 32 pixels, so that the many stretches of the same shape cut into the same chunks:
a stage folder holds at most 512 chunks of 8 x 8 tiles for all its acts and backgrounds.

Every piece can be got through by holding Right and jumping now and then: climbs rise at most
4 pixels a tile, a higher step has a spring at its foot (a spring throws a runner who meets its
side 228 pixels up; PropertyValue 1 throws 386), pits have a floor and a spring out, and a wall
is at most 40 pixels high (a jump clears 90).
"""
import math

import world as Wd

T = Wd.T
CHUNK = 8  # tiles


class Course:
    """The running line of one act: `x` (tiles) and `y` (pixels) where the next piece starts."""

    def __init__(self, w, x, y):
        self.w, self.x, self.y = w, x, y
        self.later = []  # placements on ground not drawn yet: made by finish()

    def finish(self):
        """Places what stands on the ground, once all of it is drawn, and cuts the act to the
        course's length."""
        self.w.floor_pits()
        for place in self.later:
            place()
        self.w.crop(self.x)

    def px(self, dx_tiles=0):
        return (self.x + dx_tiles) * T

    # --- ground
    def flat(self, n):
        self.y = self.w.ground(self.x, self.y, [(n, 0)])
        self.x += n

    def slope(self, n, rise):
        """n tiles rising `rise` pixels a tile (negative = up, at most 4)."""
        self.y = self.w.ground(self.x, self.y, [(n, rise)])
        self.x += n

    def hill(self):
        """Two chunks: up 32 pixels and down again, with a short top."""
        self.slope(8, -4)
        self.slope(8, 4)

    def pit(self, n=8, platforms=False, water=False):
        """A gap with a floor and a spring out; moving platforms across it when asked; a pond
        over its floor when asked (the floor lies 80 pixels down, the water's surface 40)."""
        x0 = self.px()
        self.w.ground(self.x, self.y, [(n, None)])
        if water:
            self.w.obj("Water", x0 + n * T // 2, self.y + 40, n)
        if platforms:
            for i, off in enumerate(range(3 * T, n * T - 2 * T, 7 * T)):
                self.w.obj("MovingPlatform", x0 + off + 24, self.y + 8, (i % 2) + self.platform_look)
        self.x += n

    platform_look = 0

    def wall(self, height=32, n=8):
        """A low wall to jump: the ground steps up `height` pixels for n tiles, then down."""
        self.y -= height
        self.flat(n)
        self.y += height
        self.flat(8)

    def loop(self):
        """A loop on 3 chunks of flat ground, seeds round its inside."""
        self.w.ground(self.x, self.y, [(24, 0)])
        cxt = self.x + 12
        self.w.loop(cxt, self.y)
        for i in range(8):
            a = math.pi * (0.5 + i / 8 * 2)
            self.w.obj("Seed", cxt * T + 56 * math.cos(a), self.y - 72 + 56 * math.sin(a))
        self.x += 24

    def stairs(self, steps, step=128, width=16):
        """A climb by springs: each step stands `step` pixels higher, a spring before its foot."""
        for _ in range(steps):
            self.flat(width)
            self.w.obj("Spring", self.px() - 40, self.y)
            self.w.seeds_line(self.px() - 40, self.y - step - 40, 3, dx=0, dy=-28)
            self.y -= step
        self.flat(width)

    def drop(self, height):
        """A cliff down: the next ground starts `height` pixels lower."""
        self.y += height

    def walkway(self, rise=240, length=48, lead=3):
        """An upper route: a high spring on the ground throws a runner onto a long plank walk
        `rise` pixels up, which the lower route runs beneath; seeds along it."""
        self.w.obj("Spring", self.px(lead), self.y, 1)
        self.plank_row(self.x + lead + 4, self.y - rise, length)
        self.w.seeds_line(self.px(lead + 10), self.y - rise - 20, 12, dx=40)
        return self.x + lead + 4, self.y - rise

    def plank_row(self, xt, y, n):
        yt = int(y) // T
        self.w.plank(xt, yt, n)

    def checkpoint(self):
        x = self.px(4)
        self.later.append(lambda: self.w.on_ground("Waypost", x))

    # --- things along the way
    def enemy(self, kind, dx_tiles=4, lift=None):
        """An enemy on the ground ahead, and a column of seeds before it, so a runner always has
        seeds to lose rather than a life."""
        x = self.px(dx_tiles)
        lifts = {"Bristlebug": 12, "Glowfin": 64, "Wisp": 56, "Hopcap": 14}
        lift = lifts[kind] if lift is None else lift

        def place():
            self.w.seeds_column(x - 64)
            self.w.on_ground(kind, x, lift)
        self.later.append(place)

    def spikes(self, dx_tiles=4):
        """A row of spikes on the ground ahead, a column of seeds before it (as for an enemy)."""
        x = self.px(dx_tiles)

        def place():
            self.w.seeds_column(x - 64)
            self.w.on_ground("Spikes", x)
        self.later.append(place)

    def crusher(self, dx_tiles=4, late=0):
        """A crusher stamping on the road ahead, `late` frames into its beat; a column of seeds
        before it."""
        x = self.px(dx_tiles)

        def place():
            self.w.seeds_column(x - 72)
            self.w.on_ground("Crusher", x, 0, late)
        self.later.append(place)

    def chasm(self, n=3, down=32):
        """A real pit at the end of a chunk of ground: no floor and no spring, falling in costs a
        life; a sign stands before it.
        The far side lies `down` pixels lower, so a runner at speed carries over it even
        without a jump."""
        x = self.px(-4)
        self.later.append(lambda: self.w.on_ground("PitSign", x))
        self.flat(CHUNK - n)  # the gap ends on a whole chunk
        self.w.ground(self.x, self.y, [(n, None)])
        self.w.pits.pop()  # no floor: floor_pits leaves it open
        self.x += n
        self.y += down

    def seeds(self, n=5, dx_tiles=2):
        x = self.px(dx_tiles)
        self.later.append(lambda: self.w.seeds_on_ground(x, n, dx=24))

    def arc(self, n=5, dx_tiles=2, height=40):
        x = self.px(dx_tiles)
        self.later.append(lambda: self.w.seeds_arc(x, self.w.ground_y(x) - 48, n, height=height))


def secret_route(w, walk_x, walk_y, spring_dx, ledge, road, seeds, life=None):
    """A secret in the act's upper rows, for a player who walks back left along a plank walk:
    the walk goes on to the left past the spring that threw her onto it (over the road below,
    out of reach of a runner there), and at its left end a high spring, with a column of seeds
    over it, throws her up. `ledge` (y, left and right tile) catches her, when not None, and its
    own spring at its left end throws her higher; `road` (y, left and right tile) is the long
    plank road at the top, with `seeds` (tile, count) rows of seeds along it and a life lantern
    at tile `life`. Its right end is over the main route again, so she drops back down ahead
    of where she left it: a shortcut, and never a place to be stuck, since every plank is open
    underneath and at both ends. Returns the high spring's x."""
    left = walk_x + spring_dx - 2
    w.plank(left, walk_y // T, walk_x - left)
    x = (left + 2) * T
    w.obj("Spring", x, walk_y, 1)
    w.seeds_line(x, walk_y - 48, 5, dx=0, dy=-40)
    if ledge:
        y, x0, x1 = ledge
        w.plank(x0, y // T, x1 - x0)
        w.obj("Spring", (x0 + 2) * T, y)
        w.seeds_line((x0 + 2) * T, y - 48, 3, dx=0, dy=-40)
    y, x0, x1 = road
    w.plank(x0, y // T, x1 - x0)
    for xt, n in seeds:
        w.seeds_line(xt * T, y - 20, n, dx=32)
    if life is not None:
        w.obj("LifeLantern", life * T, y - 40)
    return x


def decorate(w, kinds, pick=(2, 5)):
    """Decorations at fixed places in every chunk (tile columns `pick` of its 8) where the ground
    is flat on a tile edge, the kind cycling with the chunk's height: the same stretch of ground
    cuts into the same chunks wherever it is."""
    for cx in range(w.wt // CHUNK):
        for j, col in enumerate(pick):
            x = (cx * CHUNK + col) * T + 8
            gy = w.ground_y(x)
            if gy >= w.h or gy % 16 or w.ground_y(x - 8) != gy or w.ground_y(x + 7) != gy:
                continue
            w.decos.append((kinds[(j + int(gy) // 128) % len(kinds)], x, int(gy) - 1))


def fern_act1(common):
    """Fernhollow 1: a meadow that climbs and falls over the whole map height: an upper plank
    walk, a spring stair up the hill, platforms over a pit, a long run down to the lake shore
    with the second loop, and back up by chained springs."""
    w = Wd.World(200 * CHUNK, 80)  # cut to the course's length at the end
    c = Course(w, 0, 704)
    w.obj("Player", 64, c.y - 24)
    common(w)
    c.flat(24)
    c.seeds(6, 6)
    c.hill()
    c.arc(5, 2)
    c.flat(8)
    c.enemy("Bristlebug", 4)
    c.flat(8)
    c.slope(16, 8)  # down to 832
    c.flat(8)
    c.hill()
    c.slope(16, 8)  # down to 960
    c.flat(8)
    c.loop()
    c.flat(8)
    c.checkpoint()
    c.flat(8)
    # the fork: the high spring onto the plank walk, or the low road with its pit and bugs
    wx, wy = c.walkway(rise=240, length=56)
    c.flat(16)
    # well before the pit, whose spring out would throw a player into it
    c.enemy("Hopcap", -4)
    c.pit(8)
    c.flat(16)
    c.enemy("Bristlebug", 6)
    c.flat(16)
    c.hill()
    c.flat(8)
    # a stair of springs up the hill: 4 steps of 128 pixels, from 960 to 448
    c.stairs(4, 128, 16)
    c.enemy("Glowfin", 4)
    c.flat(8)
    c.checkpoint()
    c.flat(8)
    c.pit(24, platforms=True)
    c.flat(8)
    c.enemy("Hopcap", 4)
    c.flat(8)
    c.arc(6, 1, 50)
    c.wall(32)
    c.flat(8)
    # the long run down to the shore: 672 pixels over 6 chunks
    c.slope(16, 8)
    c.slope(16, 12)
    c.slope(16, 16)
    c.flat(8)
    c.enemy("Wisp", 4)
    c.flat(8)
    c.loop()
    c.flat(8)
    c.checkpoint()
    c.flat(8)
    # no enemy here: a runner leaves the loop at full speed (one met a bristlebug 0.2 s after it
    # came into view); seeds instead
    c.arc(5, 1, 40)
    c.flat(8)
    # chained springs up the cliff: 3 steps of 128 pixels
    c.stairs(3, 128, 16)
    c.enemy("Hopcap", 4)
    c.flat(8)
    c.slope(16, -4)
    c.flat(8)
    c.enemy("Glowfin", 4)
    c.flat(8)
    # the ridge walk: a second plank walk over a row of pits, then down and over the hills
    c.walkway(rise=240, length=64)
    c.flat(8)
    c.pit(8)
    c.flat(8)
    c.enemy("Bristlebug", 4)
    c.pit(8)
    c.flat(16)
    c.checkpoint()
    c.flat(8)
    c.hill()
    c.enemy("Hopcap", 4)
    c.hill()
    c.slope(16, 8)
    c.flat(8)
    c.pit(24, platforms=True)
    c.flat(8)
    c.enemy("Wisp", 4)
    c.flat(8)
    c.arc(6, 1, 50)
    c.wall(32)
    c.flat(8)
    c.enemy("Bristlebug", 4)
    c.flat(8)
    c.stairs(2, 128, 16)
    c.flat(8)
    c.seeds(6, 1)
    c.flat(8)
    c.enemy("Bristlebug", 4)
    # open ground before the lantern, so that it stands clear of every enemy
    c.flat(32)
    c.finish()
    w.on_ground("Lantern", c.px(-12))
    w.obj("SkyLantern", 2880, 1016)  # hidden in the pit under the first walk: the lantern sky
    # the sky road: from the first walk's left end up by two springs to a plank road along the
    # top of the act, with a cache of seeds, that ends over the spring stair's top: it skips
    # the low road and the stair
    secret_route(w, wx, wy, -12, (368, 124, 164), (160, 88, 296),
                 [(150, 10), (200, 10), (250, 10)])
    return w, c


def fern_act2(common):
    """Fernhollow 2: the high road first (plank walks over a deep valley), down into the valley
    by the waterfall slopes, a loop at its floor, the spring tower out of it, and a covered run
    under a long ceiling to the lantern."""
    w = Wd.World(200 * CHUNK, 80)
    c = Course(w, 0, 576)
    w.obj("Player", 48, c.y - 18)
    common(w)
    c.flat(24)
    c.seeds(5, 6)
    c.slope(8, -4)
    c.flat(8)
    c.enemy("Bristlebug", 4)
    c.flat(8)
    c.slope(8, 4)
    c.flat(8)
    c.pit(16, platforms=True)
    c.flat(8)
    c.enemy("Hopcap", 4)
    c.flat(8)
    c.slope(16, 8)  # 576 -> 704
    c.loop()
    c.flat(8)
    c.checkpoint()
    c.flat(8)
    c.walkway(rise=240, length=56)
    c.flat(16)
    c.enemy("Glowfin", 4)
    c.pit(8)
    c.flat(16)
    c.enemy("Bristlebug", 4)
    c.flat(16)
    c.wall(32)
    c.spikes(4)
    c.flat(16)
    # down into the valley: 416 pixels
    c.slope(16, 12)
    c.slope(16, 14)
    c.flat(8)
    c.enemy("Wisp", 4)
    c.flat(8)
    c.loop()
    c.flat(8)
    c.checkpoint()
    c.flat(8)
    c.enemy("Hopcap", 4)
    c.flat(8)
    # a pond in the valley floor's pit, under the spring tower
    c.pit(8, water=True)
    c.flat(8)
    # the spring tower: 5 steps of 128 pixels, 1120 -> 480; seeds at its top, no enemy (a
    # bristlebug there met a slow climber with her light spent on the way up, again and again)
    c.stairs(5, 128, 16)
    c.arc(5, 1, 40)
    c.flat(8)
    c.pit(24, platforms=True)
    c.flat(8)
    c.checkpoint()
    c.flat(8)
    # the second valley: down by the long slope to the gap with no floor (a sign before it), a
    # walk over it, and out by springs
    c.slope(16, 12)
    c.slope(16, 12)
    c.flat(8)
    c.chasm(5, 64)
    c.flat(8)
    c.crusher(4)
    c.flat(16)
    c.enemy("Hopcap", 4)
    # the walkway's spring well clear of the hopcap (one hopped over it and a walking player
    # was thrown into it)
    c.flat(16)
    c.walkway(rise=240, length=64)
    c.flat(8)
    c.pit(8)
    c.flat(8)
    c.enemy("Bristlebug", 4)
    c.flat(8)
    c.pit(8)
    c.flat(16)
    c.enemy("Glowfin", 4)
    c.flat(8)
    c.stairs(3, 128, 16)
    c.checkpoint()
    c.flat(8)
    c.hill()
    c.enemy("Hopcap", 4)
    c.hill()
    c.flat(8)
    c.pit(24, platforms=True)
    c.flat(8)
    c.slope(16, 6)
    # the covered run: a long ceiling 72 pixels over the road
    c.flat(8)
    top = c.y
    x0 = c.x
    c.enemy("Bristlebug", 6)
    c.flat(32)
    w.block(x0 + 4, (top - 72) // T - 5, c.x - 4, (top - 72) // T)
    # a lump of earth over the road, not a slab cut off straight: its underside is drawn as
    # packed earth and stones (the style), with roots hanging from it
    for i, xt in enumerate(range(x0 + 5, c.x - 4, 2)):
        if i % 3 != 2:
            w.decos.append(("roots", xt * T + 3 + (i * 5) % 9, (top - 72) // T * T))
    c.enemy("Glowfin", 4)
    c.flat(8)
    c.seeds(6, 1)
    c.flat(8)
    # a walker, not a hopcap, on the open ground before the glade: a hopcap hopping after a
    # player who steps back and forth kept a first-timer from the lantern
    c.enemy("Bristlebug", 4)
    c.flat(16)
    c.checkpoint()
    c.flat(8)
    # light to take into the fight: a row of seeds and an arc over it
    c.seeds(5, 1)
    c.arc(5, 1, 50)
    c.flat(8)
    # the dusk glade: the snuffwing's arena, 384 pixels of flat floor (the camera shows its
    # middle 320 while the moth fights) with the lantern near its right wall
    arena = c.x
    c.flat(24)
    w.obj("Snuffwing", (arena + 12) * T, c.y - 128)
    c.finish()
    w.on_ground("Lantern", c.px(-4), 0, prop=3)
    return w, c


def cinder_act1(common, foundry):
    """The Cinderworks: girders over the lava, a loop, a spring shaft up the furnace wall, the
    conveyor walk high above the floor, and the furnace hall where the warden waits."""
    w = Wd.World(200 * CHUNK, 80)
    c = Course(w, 0, 704)
    c.platform_look = foundry
    w.obj("Player", 64, c.y - 24)
    common(w)
    c.flat(24)
    c.seeds(5, 6)
    c.hill()
    c.flat(8)
    c.enemy("Bristlebug", 4)
    c.flat(8)
    c.pit(16, platforms=True)
    c.flat(8)
    c.slope(16, 8)  # 704 -> 832
    c.flat(8)
    c.loop()
    c.flat(8)
    c.checkpoint()
    c.flat(8)
    c.enemy("Hopcap", 4)
    c.flat(8)
    # the stamping floor: two crushers half a beat apart
    c.crusher(4)
    c.crusher(12, 75)
    c.flat(16)
    c.walkway(rise=240, length=56)
    c.flat(16)
    c.enemy("Bristlebug", 4)
    c.pit(8)
    c.flat(16)
    c.enemy("Glowfin", 4)
    c.flat(16)
    c.wall(32)
    c.spikes(4)
    c.flat(16)
    # down to the furnace floor: 288 pixels
    c.slope(16, 10)
    c.slope(8, 16)
    c.flat(8)
    c.enemy("Wisp", 4)
    c.flat(8)
    c.loop()
    c.flat(8)
    c.checkpoint()
    c.flat(8)
    c.enemy("Hopcap", 4)
    c.flat(8)
    # the shaft up the furnace wall: 5 steps of 128 pixels, 1120 -> 480
    c.stairs(5, 128, 16)
    c.flat(8)
    c.pit(24, platforms=True)
    c.flat(8)
    c.enemy("Bristlebug", 4)
    c.flat(8)
    c.slope(16, 12)
    c.slope(16, 12)  # 480 -> 864
    c.flat(8)
    c.enemy("Hopcap", 4)
    # the walkway's spring well clear of the hopcap (one hopped over it and a walking player
    # was thrown into it)
    c.flat(16)
    walk = c.walkway(rise=240, length=64)
    c.flat(8)
    c.pit(8)
    c.flat(8)
    c.enemy("Bristlebug", 4)
    c.flat(8)
    c.pit(8)
    c.flat(16)
    c.checkpoint()
    c.flat(8)
    c.enemy("Glowfin", 4)
    c.wall(32)
    c.flat(8)
    c.hill()
    c.enemy("Wisp", 4)
    c.hill()
    c.flat(8)
    c.stairs(2, 128, 16)
    c.pit(24, platforms=True)
    c.flat(8)
    c.enemy("Hopcap", 4)
    c.flat(8)
    c.slope(16, 16)  # 608 -> 864
    c.flat(8)
    c.checkpoint()
    c.flat(8)
    # before the hall, light to take into the fight: two rows of seeds on the ground, each
    # shorter than the ground between them (they overlapped, 8 pixels apart), and two arcs over
    # them for a jump
    c.seeds(5, 1)
    c.arc(5, 1, 50)
    c.flat(8)
    c.seeds(5, 1)
    c.arc(5, 1, 50)
    c.flat(8)
    # the furnace hall: the warden's arena, 384 pixels of flat floor (the camera shows the
    # middle 320 of it while the warden fights, and keeps Juno in view) with the lantern near
    # its right wall
    arena = c.x
    c.flat(24)
    # the warden perches over the middle of the hall, low enough to stay clear of the HUD; the
    # hall closes behind Juno
    w.obj("Warden", (arena + 12) * T, c.y - 138)
    c.finish()
    w.on_ground("Lantern", c.px(-4), 0, prop=2)
    # the chimney road: from the second walk's left end one high spring throws her onto a
    # catwalk under the foundry's roof, with seeds and a life, that ends over the two springs
    # before the last platforms: it skips the walk, the wall and the hills
    secret_route(w, walk[0], walk[1], -26, None, (272, 470, 665),
                 [(530, 10), (580, 10), (630, 5)], life=650)
    return w, c, arena
