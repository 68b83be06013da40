"""Juno, the red panda courier: every animation frame, drawn facing right.

Frames are 48x48 with the player's origin at (24, 24); the feet stand on row 42 (origin + 18).
Rolling frames are 32x32 with the origin at their centre (the ball's centre, 5 pixels lower than
the standing origin, which is what the rolling hitbox's bottom of 13 against 18 gives).
"""
import math

from canvas import Canvas

FEET = 42


def leg(c, hip, foot, col="limb", foot_col="limb"):
    c.line([hip, foot], col, width=4)
    c.ellipse(foot[0] + 1.5, foot[1] - 1, 3, 2, foot_col)


def arm(c, shoulder, hand, col="limb"):
    c.line([shoulder, hand], col, width=3)
    c.circle(hand[0], hand[1], 1.5, col)


def tail(c, base, angle, curl, length=4):
    """A ringed tail: a chain of blobs from the hip, bending by `curl` degrees per blob."""
    x, y = base
    a = math.radians(angle)
    pts = []
    for i in range(length):
        pts.append((x, y))
        x += 3.6 * math.cos(a)
        y += 3.6 * math.sin(a)
        a += math.radians(curl)
    for i, (px, py) in enumerate(pts):
        r = 4.2 if i < length - 1 else 3.6
        c.circle(px, py, r, "fur_light" if i % 2 == 0 else "fur_dark")


def head(c, cx, cy, look="ahead", eye="open", tilt=0):
    # ears
    c.circle(cx - 7, cy - 7 + tilt, 3.5, "fur_dark")
    c.circle(cx - 7, cy - 7 + tilt, 1.8, "cream")
    c.circle(cx + 3, cy - 9, 3.5, "fur_dark")
    c.circle(cx + 3, cy - 9, 1.8, "cream")
    # skull
    c.ellipse(cx, cy, 9, 8, "fur")
    c.ellipse(cx - 1, cy - 3, 6, 3, "fur_light")
    # cheek and muzzle mask
    c.ellipse(cx + 5, cy + 3, 5, 3.5, "cream")
    c.ellipse(cx - 3, cy + 4, 3, 2, "cream")
    c.ellipse(cx + 1, cy - 6, 2, 1, "cream")  # brow
    # nose
    ny = cy + (1 if look != "up" else -1)
    c.ellipse(cx + 9, ny, 1.6, 1.3, "eye")
    # eye
    ex, ey = cx + 4, cy - 1
    if look == "up":
        ey -= 2
    if eye == "open":
        c.ellipse(ex, ey, 1.6, 2.2, "eye")
        c.px(ex + 1, ey - 1, "white")
    elif eye == "closed":
        c.line([(ex - 2, ey + 1), (ex + 1, ey + 1)], "eye")
    elif eye == "hurt":
        c.line([(ex - 2, ey - 2), (ex + 1, ey + 1)], "eye")
        c.line([(ex - 2, ey + 1), (ex + 1, ey - 2)], "eye")
    elif eye == "happy":
        c.line([(ex - 2, ey), (ex - 1, ey - 1), (ex, ey - 1), (ex + 1, ey)], "eye")
    # tear mark under the eye
    c.line([(ex - 1, ey + 3), (ex - 2, ey + 6)], "fur_dark")
    if eye == "hurt":
        c.ellipse(cx + 7, cy + 5, 1.5, 1.2, "pink")


def body(c, cx, cy, rx=7, ry=8):
    c.ellipse(cx, cy, rx, ry, "fur")
    c.ellipse(cx + 1, cy + 3, rx - 2, ry - 4, "limb_light")  # dark belly, like the real animal


def scarf(c, nx, ny, flap):
    c.ellipse(nx, ny, 6, 2.2, "scarf")
    ends = [(nx - 5, ny), (nx - 10, ny - 2 + flap), (nx - 13, ny + 1 + flap),
            (nx - 9, ny + 3), (nx - 5, ny + 2)]
    c.poly(ends, "scarf")
    c.line([(nx - 6, ny + 1), (nx - 11, ny + 1 + flap)], "scarf_dark")


def standing(c, bob=0, blink=False, arm_sw=0, leg_spread=0, tail_a=200, tail_curl=-25,
             look="ahead", head_dx=0, head_dy=0, eye=None, flap=0):
    hip = (22, 33 + bob)
    tail(c, (17, 34 + bob), tail_a, tail_curl)
    leg(c, (hip[0] - 1, hip[1]), (20 - leg_spread, FEET - 1))
    body(c, 24, 29 + bob)
    leg(c, (hip[0] + 3, hip[1]), (27 + leg_spread, FEET - 1), "limb_light")
    arm(c, (26, 26 + bob), (30 + arm_sw, 32 + bob))
    scarf(c, 25, 22 + bob, flap)
    head(c, 26 + head_dx, 14 + bob + head_dy, look=look,
         eye=eye or ("closed" if blink else "open"))


def walking(c, phase, speed=1.0):
    """phase 0-1 over one stride; speed stretches the stride for running."""
    s = math.sin(phase * 2 * math.pi)
    co = math.cos(phase * 2 * math.pi)
    stride = 6 * speed
    bob = round(-abs(co) * (1 + speed)) + 1
    lean = round(2 * (speed - 1))
    hip = (22 + lean, 33 + bob)
    tail(c, (16 + lean, 33 + bob), 190 - 10 * speed + 6 * s, -20 + 6 * co)
    fb = (22 + lean - stride * s, FEET - 1 - max(0, 3 * speed * co))
    ff = (22 + lean + stride * s, FEET - 1 - max(0, -3 * speed * co))
    leg(c, hip, fb)
    body(c, 24 + lean, 29 + bob)
    leg(c, (hip[0] + 2, hip[1]), ff, "limb_light")
    arm(c, (26 + lean, 26 + bob), (28 + lean - 4 * s * speed, 32 + bob - abs(s) * speed))
    scarf(c, 25 + lean, 22 + bob, round(2 * s * speed) - round(speed))
    head(c, 26 + lean + round(speed - 1), 14 + bob)


def scarf_streaming(c, nx, ny, phase):
    """The scarf at a run: both ends stream out behind, a wave running along them (phase 0-1)."""
    c.ellipse(nx, ny, 6, 2.2, "scarf")
    for end, (dy, lag, width) in enumerate(((-1, 0.0, 3), (1.5, 0.35, 2))):
        pts = []
        for k in range(6):
            x = nx - 4 - 2.4 * k
            y = ny + dy + k * 0.35 + 2.2 * (k / 5) * math.sin(2 * math.pi * (phase + lag) - k * 0.9)
            pts.append((x, y))
        c.line(pts, "scarf" if end == 0 else "scarf_dark", width=width)


def running(c, step):
    """The run, eight frames: the legs take two strides (as fast as the four-frame run did, so the
    engine's ground-speed rates are unchanged) while the tail swishes and the scarf ripples once."""
    speed = 1.8
    phase = (step % 4) / 4
    slow = step / 8
    s = math.sin(phase * 2 * math.pi)
    co = math.cos(phase * 2 * math.pi)
    stride = 6 * speed
    bob = round(-abs(co) * (1 + speed)) + 1
    lean = round(2 * (speed - 1))
    hip = (22 + lean, 33 + bob)
    sw = math.sin(slow * 2 * math.pi)
    tail(c, (16 + lean, 33 + bob), 176 + 14 * sw, -16 + 9 * math.cos(slow * 2 * math.pi))
    fb = (22 + lean - stride * s, FEET - 1 - max(0, 3 * speed * co))
    ff = (22 + lean + stride * s, FEET - 1 - max(0, -3 * speed * co))
    leg(c, hip, fb)
    body(c, 24 + lean, 29 + bob)
    leg(c, (hip[0] + 2, hip[1]), ff, "limb_light")
    arm(c, (26 + lean, 26 + bob), (28 + lean - 4 * s * speed, 32 + bob - abs(s) * speed))
    scarf_streaming(c, 25 + lean, 22 + bob, slow)
    head(c, 26 + lean + round(speed - 1), 14 + bob)


def running_fast(c, phase):
    """Legs blur into a wheel at top speed."""
    bob = 1 if phase in (1, 3) else 0
    lean = 3
    tail(c, (16 + lean, 32 + bob), 180, -8)
    cx, cy = 23 + lean, FEET - 6
    c.circle(cx, cy, 6, "limb")
    c.circle(cx, cy, 3, "limb_light")
    a = phase * math.pi / 2
    for k in range(3):
        aa = a + k * 2 * math.pi / 3
        c.line([(cx, cy), (cx + 5 * math.cos(aa), cy + 5 * math.sin(aa))], "limb_light")
    body(c, 24 + lean, 28 + bob)
    arm(c, (27 + lean, 26 + bob), (22 + lean, 30 + bob))
    scarf(c, 26 + lean, 22 + bob, -3 + (phase % 2) * 2)
    head(c, 28 + lean, 14 + bob)


def skidding(c, phase):
    tail(c, (16, 32), 230, 20)
    leg(c, (21, 33), (15, FEET - 1))
    body(c, 21, 30, 7, 8)
    leg(c, (24, 33), (32, FEET - 1), "limb_light")
    arm(c, (19, 27), (13, 24))
    scarf(c, 22, 23, 2)
    head(c, 20, 16, eye="closed" if phase else "open")
    # dust puffs by the front foot
    c.circle(36 + phase, FEET - 3, 2, "cream_dark")
    c.circle(40 + 2 * phase, FEET - 5, 1.5, "cream_dark")


def pushing(c, phase):
    lean = 5
    tail(c, (14, 34), 200, -15)
    leg(c, (20, 34), (12 + phase, FEET - 1))
    body(c, 22 + lean // 2, 30, 8, 7)
    leg(c, (23, 34), (18 - phase, FEET - 1), "limb_light")
    arm(c, (28, 27), (37, 26))
    arm(c, (27, 29), (37, 31), "limb_light")
    scarf(c, 27, 23, 1)
    head(c, 31, 17, eye="closed")


def crouching(c):
    tail(c, (15, 38), 190, -25, 5)
    leg(c, (21, 38), (19, FEET - 1))
    body(c, 24, 35, 8, 6)
    leg(c, (25, 38), (28, FEET - 1), "limb_light")
    arm(c, (27, 34), (31, 39))
    scarf(c, 26, 29, 1)
    head(c, 28, 24, look="down")


def looking_up(c):
    standing(c, look="up", head_dx=-1, head_dy=-1)


def hurt(c, phase):
    tail(c, (18, 30), 120, 30)
    leg(c, (21, 33), (13, 38))
    body(c, 23, 29)
    leg(c, (25, 33), (33, 38), "limb_light")
    arm(c, (21, 25), (14, 17 - phase))
    arm(c, (27, 25), (34, 17 + phase))
    scarf(c, 24, 22, -3)
    head(c, 24, 13, eye="hurt")


def spring_up(c, phase):
    tail(c, (20, 38), 100, 10)
    leg(c, (22, 34), (21, 44))
    body(c, 24, 28)
    leg(c, (25, 34), (27, 43), "limb_light")
    arm(c, (25, 24), (29, 8 - phase))
    arm(c, (22, 24), (19, 9 + phase), "limb_light")
    scarf(c, 24, 21, 4)
    head(c, 25, 13, look="up", eye="happy")


def balancing(c, phase):
    tail(c, (16, 31), 160 + 20 * phase, -30)
    leg(c, (21, 33), (20, FEET - 1))
    body(c, 23, 29)
    leg(c, (25, 33), (31, FEET - 5), "limb_light")
    arm(c, (22, 25), (12, 20 + 3 * phase))
    arm(c, (27, 25), (36, 18 - 3 * phase), "limb_light")
    scarf(c, 24, 22, 2 * phase)
    head(c, 25, 14, eye="hurt" if phase else "open")


def victory(c, phase):
    standing(c, eye="happy", bob=-phase)
    arm(c, (26, 25 - phase), (31, 12 - phase))


def ball(phase):
    """32x32 rolling ball, turned by phase eighths."""
    c = Canvas(32, 32)
    c.circle(16, 16, 12, "fur")
    c.circle(16, 16, 8, "fur_dark")
    c.circle(16, 16, 4.5, "fur_light")
    a0 = phase * 45
    for k in range(3):
        a = math.radians(a0 + k * 120)
        c.circle(16 + 9 * math.cos(a), 16 + 9 * math.sin(a), 2.5, "fur_light")
    a = math.radians(a0 + 60)
    c.circle(16 + 9 * math.cos(a), 16 + 9 * math.sin(a), 2.6, "scarf")
    c.circle(16 + 4 * math.cos(a + 2.5), 16 + 4 * math.sin(a + 2.5), 1.6, "cream")
    c.outline()
    return c


def life_icon():
    c = Canvas(22, 22)
    head(c, 10, 12)
    c.outline()
    return c


def frame(fn, *args, **kw):
    c = Canvas(48, 48)
    fn(c, *args, **kw)
    c.outline()
    return c


# Animation number -> (name, speed, loop frame, frames); speeds 5, 6, 8 and 10 are the bases the
# engine derives its ground-speed rates from (walk: speed - 20, run: speed, roll: speed - 48).
def animations():
    A = {}
    A[0] = ("Stand", 6, 0, [frame(standing)] * 5 + [frame(standing, blink=True)]
            + [frame(standing)] * 3 + [frame(standing, bob=1), frame(standing, bob=1, blink=True)])
    A[1] = ("LookUp", 1, 0, [frame(looking_up)])
    A[2] = ("Crouch", 1, 0, [frame(crouching)])
    A[3] = ("Skid", 24, 0, [frame(skidding, 0), frame(skidding, 1)])
    A[4] = ("Push", 16, 0, [frame(pushing, p) for p in (0, 1, 2, 1)])
    A[5] = ("Walk", 80, 0, [frame(walking, i / 8) for i in range(8)])
    A[6] = ("Run", 100, 0, [frame(running, i) for i in range(8)])
    A[7] = ("Hurt", 20, 0, [frame(hurt, 0), frame(hurt, 2)])
    A[8] = ("Dash", 100, 0, [frame(running_fast, p) for p in range(4)])
    A[9] = ("Spring", 12, 0, [frame(spring_up, 0), frame(spring_up, 2)])
    A[10] = ("Roll", 108, 0, [ball(p) for p in range(0, 8, 2)])
    A[11] = ("Balance", 14, 0, [frame(balancing, 0), frame(balancing, 1)])
    A[12] = ("Defeated", 1, 0, [frame(hurt, 1)])
    A[13] = ("Victory", 10, 1, [frame(victory, 0), frame(victory, 1), frame(victory, 0)])
    A[14] = ("Idle", 4, 0, [frame(standing, eye="happy", tail_a=230, tail_curl=-35)])
    A[15] = ("LifeIcon", 1, 0, [life_icon()])
    return A


# Hitboxes: 0 standing, 1 rolling, 2 crouching, 3 running, 4 dashing (and skidding, pushing).
# Each has eight variants; 2, 3, 6 and 7 are the box turned a quarter (feet on a wall).
# (left, top, right, bottom)
# Variant 0 (in the air, on flat ground, against objects) reaches as far as the picture does:
# the ball's edge, the nose and the stride of each pose, so a wall stops the picture where it
# touches, not a narrower core that let it sink 6 pixels into pit walls. The other variants keep
# the narrow core the slopes, walls and loops were tuned with.
def _hb(l, t, r, b, reach):
    upright, turned = (l, t, r, b), (t, l, b, r)
    return [(-reach, t, reach, b), upright, turned, turned, upright, upright, turned, turned]


HITBOXES = [_hb(-7, -18, 7, 18, 13), _hb(-7, -13, 7, 13, 13), _hb(-7, -6, 7, 18, 15),
            _hb(-7, -18, 7, 18, 16), _hb(-7, -18, 7, 18, 18)]
RUN_ANIMATIONS = {6}
DASH_ANIMATIONS = {3, 4, 8}
CROUCH_ANIMATIONS = {2}
