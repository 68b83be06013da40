#!/usr/bin/python3
"""Writes the replays of a new player: press Start (or pick a stage in the title menu), then
hold Right and jump now and then (A for 12 frames, every 90 frames). Every act must be got
through that way; tests/demo checks the states these reach.

Run: /usr/bin/python3 games/demo/replays/make_replays.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
JUMP_EVERY, JUMP_HOLD = 90, 12
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "art"))
from game import SKY_END, SKY_GROUPS, SKY_SPEED  # noqa: E402

FIRST_LOAD, TRY = 274, 1245  # Fernhollow 1 loads at tick 274 after Start; a lost try's length


def hold_right(start, end):
    """Right from `start`, with a jump every JUMP_EVERY frames until `end`."""
    lines = [f"{start} R"]
    for t in range(start + JUMP_EVERY, end, JUMP_EVERY):
        lines += [f"{t} RA", f"{t + JUMP_HOLD} R"]
    return lines


def first_timer(end):
    """A first-time player: runs right for 3 s (a jump every 90 frames), stops for 1 s and steps
    back left for 1 s, again and again, from frame 1 (started with --stage)."""
    lines = ["0 -"]
    for t in range(1, end - 300, 300):
        lines += [f"{t} R", f"{t + 90} RA", f"{t + 102} R", f"{t + 180} -", f"{t + 240} L"]
    return lines + [f"{end} -"]


def lives_lost_at_the_first_bristlebug():
    """Start on the title, then three tries in Fernhollow 1 that end at its first bristlebug:
    run into it (the hit burns away her seeds but the last one), stand, go back into it (the
    last one goes out), step back left and wait, then walk into it with none. Each try takes TRY frames from its stage load
    (tick FIRST_LOAD for the first); the third ends the game, and Start on the game-over screen
    continues."""
    lines = list(TITLE_START)
    for n in range(3):
        load = FIRST_LOAD + n * TRY
        if n:
            lines.append(f"{load} -")
        for after, keys in ((66, "R"), (271, "-"), (626, "R"), (691, "-"), (731, "L"),
                            (806, "-"), (1026, "R")):
            lines.append(f"{load + after} {keys}")
    return lines + [f"{FIRST_LOAD + 3 * TRY} -", "4200 S", "4202 -"]


def every_flame():
    """The lantern sky played from its first frame (--stage SPECIAL:0): the ball steered to each
    group of flames in turn (between the two of a pair) and a jump 14 frames before each high
    group arrives, the flames' lanes and heights as make_stages.py lays them out."""
    lanes = [2, 3, 4, 3, 2, 1, 0, 1, 2, 4]
    targets = []
    for g in range(SKY_GROUPS):
        lane = lanes[g % len(lanes)]
        dist = (320 + g * 80) * 16
        arrive = -(-(dist - 575) // SKY_SPEED)  # the first frame its distance is under 576
        spot = lane
        if g % 3 == 2:
            spot = (lane + (lane + 1 if lane < 2 else lane - 1)) / 2
        x = 160 + (spot - 2) * 56 * 24 / 35
        targets.append((arrive, min(235, max(85, x)), g % 4 == 3))
    lines, keys, ball = ["0 -"], "-", 160
    for t in range(61, SKY_END):
        goal = next((x for a, x, _ in targets if a > t), 160)
        want = "R" if goal - ball > 2 else "L" if ball - goal > 2 else ""
        if want == "R":
            ball += 3
        elif want == "L":
            ball -= 3
        jump = "A" if any(high and a - 14 <= t < a - 10 for a, _, high in targets) else ""
        new = (want + jump) or "-"
        if new != keys:
            lines.append(f"{t} {new}")
            keys = new
    return lines + [f"{SKY_END} -"]


# Fernhollow 1's hidden sky lantern: Right as the new player to beyond the first plank walk,
# then back left on the low road (rolling through the bristlebug there) into the pit under the
# walk, where it floats; Right again, out of the pit and on to the act's lantern, whose tally
# leads to the lantern sky (loaded at tick SKY_LOAD, its first frame the next one).
SKY_LOAD = 4292


def to_the_sky_lantern():
    lines = TITLE_START + hold_right(300, 1000) + ["1000 -", "1010 L"]
    for t in range(1030, 1500, 30):
        lines += [f"{t} LA", f"{t + 12} L"]
    lines += hold_right(1500, 4200)
    sky = every_flame()
    return lines + [f"{SKY_LOAD + int(line.split()[0])} {line.split()[1]}" for line in sky] + \
        [f"{SKY_LOAD + SKY_END + 400} -"]


# The sky road, Fernhollow 1's upper secret (started with --stage REGULAR:0): the new player onto
# the first plank walk, then back left along it to the high spring at its left end, which throws
# her up to a ledge whose spring throws her onto the sky road at the act's top; Right along it
# without jumping (every one of its seeds), off its end onto the top of the spring stair, and on
# as the new player.
SKY_ROAD = ["0 -"] + hold_right(1, 830) + ["830 L", "1180 R"] + hold_right(1800, 4200)

# The chimney road, the Cinderworks' upper secret (--stage REGULAR:2): the new player onto the
# second plank walk, back left along it to the high spring at its left end, steering right in
# the air onto the catwalk under the roof; Right along it for its seeds and the life lantern, off
# its end onto the main route before the last platforms, and on to the warden as the new player.
CHIMNEY_ROAD = ["0 -"] + hold_right(1, 2400) + ["2400 L", "2700 R"] + hold_right(3350, 6000)

# Juno in the warden's hall from tick 3850, standing still: the last ember of every round falls
# right over her, so she is hit again and again until a hit with no seeds costs the life.
UNDER_THE_EMBERS = ["3850 -"]

TITLE_START = ["0 -", "240 S", "242 -"]  # Start on the title: the first act


def slow_taps(start, end, every=50, hold=8):
    """Right pressed for `hold` frames every `every`: a careful player inching forward."""
    lines = []
    for t in range(start, end, every):
        lines += [f"{t} R", f"{t + hold} -"]
    return lines
TITLE_CINDER = ["0 -", "240 D", "242 -", "250 S", "252 -"]  # the menu's second entry

REPLAYS = {
    "right-fern1.txt": (
        "Fernhollow 1 from the title screen, Start, then Right held with a jump every 90\n"
        "frames; the goal's tally counts the bonuses in, then Fernhollow 2 loads.",
        TITLE_START + hold_right(300, 4100)),
    "right-fern2.txt": (
        "Fernhollow 2 (run with --stage REGULAR:1), Right held with a jump every 90 frames, to\n"
        "its lantern, which leads to the orchard bonus.",
        ["0 -"] + hold_right(1, 5400)),
    "right-cinder.txt": (
        "CINDERWORKS picked in the title menu, Right held with a jump every 90 frames, to its\n"
        "lantern; a stage picked on its own leads back to the title, not to the ending.",
        TITLE_CINDER + hold_right(310, 4500)),
    "whole-game.txt": (
        "The whole game from the title screen: Start, then Right held with a jump every 90\n"
        "frames through every stage (the orchard is played with Right held) to the ending: the\n"
        "title thanks the player.",
        TITLE_START + hold_right(300, 13700) + ["13700 -"]),
    "first-timer.txt": (
        "A first-time player, as a model: runs right for 3 s (a jump every 90 frames), stops for\n"
        "1 s and steps back left for 1 s, again and again; started with --stage REGULAR:0,\n"
        "REGULAR:1 or REGULAR:2 it measures how long each act takes such a player.",
        first_timer(16000)),
    "game-over.txt": (
        "Every life lost at Fernhollow 1's first bristlebug, walked into with no seeds (after\n"
        "two hits have burnt away the few she carried), three times; the game-over screen\n"
        "offers CONTINUE, and Start plays Fernhollow 1 again with three lives.",
        lives_lost_at_the_first_bristlebug()),
    "waypost.txt": (
        "CINDERWORKS from the title menu as in right-cinder.txt up to the warden's hall; there\n"
        "Juno stands still: the last ember of each of the warden's rounds falls over her, each hit\n"
        "burns away ten seeds, and a hit with none costs the life; the next try starts at the\n"
        "waypost before the hall, the last one she passed.",
        TITLE_CINDER + hold_right(310, 3850) + UNDER_THE_EMBERS),
    "spikes.txt": (
        "Fernhollow 2 (run with --stage REGULAR:1) as in right-fern2.txt until just past the\n"
        "spikes on the low road under the first plank walk, then Left held back into them: a\n"
        "hit, ten seeds burnt away.",
        ["0 -"] + hold_right(1, 800) + ["800 L", "1000 -"]),
    "crusher.txt": (
        "CINDERWORKS from the title menu as in right-cinder.txt until between the two crushers\n"
        "after the first waypost, then no key: she stops under the second one's reach as it\n"
        "slams down, a hit.",
        TITLE_CINDER + hold_right(310, 1020) + ["1020 -"]),
    "warned-pit.txt": (
        "Fernhollow 2 (run with --stage REGULAR:1) as in right-fern2.txt down the long slope of\n"
        "the second valley, past the sign, then Left held to brake: too slow to carry over the\n"
        "gap, she falls in and loses a life; the new try starts at the waypost before it.",
        ["0 -"] + hold_right(1, 1975) + ["1995 L", "2025 -"] + slow_taps(2045, 2300)),
    "sky-every-flame.txt": (
        "The lantern sky (run with --stage SPECIAL:0): every flame caught, the ball steered to\n"
        "each group and jumping for the high ones; all of them give a life.",
        every_flame()),
    "sky-lantern.txt": (
        "Fernhollow 1's hidden sky lantern: from the title as the new player to beyond the\n"
        "first plank walk, back left on the low road into the pit under the walk, where it\n"
        "floats; then on to the act's lantern, whose tally leads to the lantern sky, played as\n"
        "in sky-every-flame.txt (a life for every flame), and on to Fernhollow 2.",
        to_the_sky_lantern()),
    "sky-road.txt": (
        "Fernhollow 1's sky road (run with --stage REGULAR:0): the new player onto the first\n"
        "plank walk, then back left along it to the spring at its left end, up by two springs\n"
        "to the plank road at the act's top, Right along it for its seeds, off its end onto the\n"
        "top of the spring stair (a shortcut), and on to the lantern as the new player.",
        SKY_ROAD),
    "chimney-road.txt": (
        "The Cinderworks' chimney road (run with --stage REGULAR:2): the new player onto the\n"
        "second plank walk, then back left along it to the spring at its left end, onto the\n"
        "catwalk under the roof, Right along it for its seeds and the life lantern, off its end\n"
        "onto the main route before the last platforms (a shortcut), and on to the warden.",
        CHIMNEY_ROAD),
    "attract.txt": (
        "The title left alone: after 20 seconds the attract run plays Fernhollow 1 as the new\n"
        "player above would; Start ends it and the title comes back without its film.",
        ["0 -", "2500 S", "2502 -"]),
}


def main():
    for name, (about, lines) in REPLAYS.items():
        head = "".join(f"# {line}\n" for line in about.split("\n"))
        head += "# Made by make_replays.py; tests/demo/demo_game_test.cpp checks where it leads.\n"
        with open(os.path.join(HERE, name), "w") as f:
            f.write(head + "\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
