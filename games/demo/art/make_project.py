#!/usr/bin/python3
"""Writes the demo's project files for `zephrin-tool build`: the manifest (zephrin.json) and the
game configuration (game.json), from the names in game.py.

Run: /usr/bin/python3 games/demo/art/make_project.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import game  # noqa: E402

DEMO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

STAGE_LISTS = {
    "presentation": [{"folder": "Title", "act": "1", "name": "TITLE SCREEN"},
                     {"folder": "Ending", "act": "1", "name": "ENDING"}],
    "regular": [{"folder": "Fern", "act": "1", "name": "FERNHOLLOW 1"},
                {"folder": "Fern", "act": "2", "name": "FERNHOLLOW 2"},
                {"folder": "Cinder", "act": "1", "name": "CINDERWORKS"}],
    "special": [{"folder": "Sky", "act": "1", "name": "LANTERN SKY"}],
    "bonus": [{"folder": "Orchard", "act": "1", "name": "ORCHARD BONUS"}],
}


def config():
    return {
        "title": game.TITLE,
        "description": game.DESCRIPTION,
        "scripts": [s + ".txt" for s in game.SHARED],
        "globals": [{"name": n, "value": v} for n, v in game.GLOBALS],
        "sounds": game.SOUNDS,
        "players": [{"animation": "Juno.ani", "script": "Juno.txt", "name": "JUNO"}],
        "stages": STAGE_LISTS,
    }


def stage(folder, acts, shared, scripts=(), colours=None):
    entry = {
        "folder": folder,
        "acts": {a: f"assets/stages/{folder}-act{a}.tmx" for a in acts},
        "sharedScripts": shared,
        "collision": [f"assets/stages/{folder}-solid-a.png", f"assets/stages/{folder}-solid-b.png"],
        "backgrounds": f"assets/stages/{folder}-act1.tmx",
    }
    if scripts:
        entry["scripts"] = list(scripts)
    return entry


def manifest():
    anim = json.load(open(os.path.join(DEMO, "assets", "juno-animations.json")))
    sheets = [n[:-4] for n in anim["sheets"]] + ["Objects", "HUD", "Title", "MenuFont", "LanternSky"]
    return {
        "output": "build",
        # the game's own controls, for the README of a player's bundle (export linux/windows)
        "controls": "arrow keys move, A, S or D jump (and roll), Enter starts and pauses",
        "palette": "assets/Data/Palettes/MasterPalette.act",
        "config": "game.json",
        "folders": {"assets/Scripts": "Scripts", "assets/Data/Game": "Game",
                    "assets/Music": "Music", "assets/SoundFX": "SoundFX",
                    "assets/Video": "Sprites"},
        "sprites": [{"sheet": f"{s}.gif", "pictures": [f"assets/Sprites/{s}.png"],
                     "colours": "1-95"} for s in sheets],
        "animations": [{"file": "Juno.ani", "source": "assets/juno-animations.json"}],
        "stages": [
            stage("Title", ["1"], False, ["TitleIntro.txt", "TitleScreen.txt", "TitleMenu.txt"]),
            stage("Fern", ["1", "2"], True),
            stage("Cinder", ["1"], True),
            stage("Orchard", ["1"], True, ["BonusStage.txt", "BonusSeed.txt"]),
            stage("Ending", ["1"], False, ["Ending.txt", "EndingJuno.txt"]),
            stage("Sky", ["1"], True, ["SkyStage.txt", "SkyFlame.txt", "SkyCard.txt"]),
        ],
        "pack": True,
    }


def main():
    with open(os.path.join(DEMO, "game.json"), "w") as f:
        json.dump(config(), f, indent=2)
        f.write("\n")
    with open(os.path.join(DEMO, "zephrin.json"), "w") as f:
        json.dump(manifest(), f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
