#!/usr/bin/python3
"""Runs every generator of the demo game in the order they depend on each other, writing
everything below assets/ (and zephrin.json, game.json) as it is kept in git.

Run from anywhere: /usr/bin/python3 games/demo/make_all.py [--tool PATH/zephrin-tool]
The tool (default: build/release/zephrin-tool of the repository) joins the intro film's frames.
Each generator seeds its own random numbers, so two runs write the same bytes.
"""
import argparse
import os
import subprocess
import sys
import time

DEMO = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(DEMO))

# make_sprites writes sprites.json, which make_scripts and make_project read.
STEPS = [
    ["art/make_sprites.py"],
    ["art/make_stages.py"],
    ["art/make_intro.py", "{tool}"],
    ["audio/make_audio.py"],
    ["scripts/make_scripts.py"],
    ["art/make_project.py"],
    ["replays/make_replays.py"],
]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tool", default=os.path.join(ROOT, "build", "release", "zephrin-tool"))
    args = parser.parse_args()
    if not os.path.exists(args.tool):
        sys.exit(f"make_all.py: no {args.tool} (build it, or name it with --tool)")
    for step in STEPS:
        cmd = [sys.executable, os.path.join(DEMO, step[0])]
        cmd += [a.format(tool=os.path.abspath(args.tool)) for a in step[1:]]
        start = time.monotonic()
        subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL)
        print(f"{step[0]}: {time.monotonic() - start:.1f} s", flush=True)


if __name__ == "__main__":
    main()
