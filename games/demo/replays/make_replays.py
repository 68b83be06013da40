#!/usr/bin/python3
"""Writes the replays of a new player: press Start (or pick a stage in the title menu), then
hold Right and jump now and then (A for 12 frames, every 90 frames). Every act must be got
through that way; tests/demo checks the states these reach.

Run: /usr/bin/python3 games/demo/replays/make_replays.py
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
JUMP_EVERY, JUMP_HOLD = 90, 12


def hold_right(start, end):
    """Right from `start`, with a jump every JUMP_EVERY frames until `end`."""
    lines = [f"{start} R"]
    for t in range(start + JUMP_EVERY, end, JUMP_EVERY):
        lines += [f"{t} RA", f"{t + JUMP_HOLD} R"]
    return lines


TITLE_START = ["0 -", "240 S", "242 -"]  # Start on the title: the first act
TITLE_CINDER = ["0 -", "240 D", "242 -", "250 S", "252 -"]  # the menu's second entry

REPLAYS = {
    "right-fern1.txt": (
        "Fernhollow 1 from the title screen, Start, then Right held with a jump every 90\n"
        "frames; the goal's tally counts the bonuses in, then Fernhollow 2 loads.",
        TITLE_START + hold_right(300, 4100)),
    "right-fern2.txt": (
        "Fernhollow 2 (run with --stage REGULAR:1), Right held with a jump every 90 frames, to\n"
        "its lantern, which leads to the orchard bonus.",
        ["0 -"] + hold_right(1, 3600)),
    "right-cinder.txt": (
        "CINDERWORKS picked in the title menu, Right held with a jump every 90 frames, to its\n"
        "lantern; a stage picked on its own leads back to the title, not to the ending.",
        TITLE_CINDER + hold_right(310, 4400)),
    "whole-game.txt": (
        "The whole game from the title screen: Start, then Right held with a jump every 90\n"
        "frames through every stage (the orchard is played with Right held) to the ending: the\n"
        "title thanks the player.",
        TITLE_START + hold_right(300, 12500) + ["12500 -"]),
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
