#!/usr/bin/env python3
"""The Windows programs under Wine, on an X server (run by scripts/test-windows inside
xvfb-run, with WINEPREFIX set up): the player's window against the headless runner's frames,
keys sent to it with xdotool, F1, real sound through SDL's disk audio driver, the authors'
tool building the tutorial project as the Linux tool does, and an exported game started from
another folder. Prints one line per check; exits 1 at the first failure."""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile

from PIL import Image, ImageChops

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "support"))
import process_group  # noqa: E402
LINUX_TOOL = os.path.join(ROOT, "build/release/zephrin-tool")
WIN_TOOL = os.path.join(ROOT, "build/windows/zephrin-tool.exe")
WIN_PLAYER = os.path.join(ROOT, "build/windows/zephrin.exe")
DEMO = os.path.join(ROOT, "games/demo/build")
WORK = tempfile.mkdtemp(prefix="zephrin-wine-")


def fail(message):
    print("test-windows: " + message, file=sys.stderr)
    sys.exit(1)


def run(args, **kw):
    return subprocess.run(args, check=True, capture_output=True, **kw)


def wine(args, **kw):
    return run(["wine"] + args, **kw)


def headless_frame(data, ticks, replay=None, stage=None):
    png = os.path.join(WORK, "head.png")
    args = [LINUX_TOOL, "run", "--data", data, "--ticks", str(ticks), "--png", png]
    if replay:
        args += ["--input", replay]
    if stage:
        args += ["--stage", stage]
    run(args)
    return Image.open(png).convert("RGB")


def screenshot():
    path = os.path.join(WORK, "shot.png")
    run(["import", "-window", "root", path])
    return Image.open(path).convert("RGB")


def until(read, seconds=20):
    """Calls `read` until it gives a value other than None, for at most `seconds`; that value,
    or None. A picture is waited for this way, not after a pause that a slow machine outlasts."""
    end = time.time() + seconds
    while True:
        value = read()
        if value is not None or time.time() > end:
            return value
        time.sleep(0.1)


def changing(seconds=10):
    """Two screenshots that differ (the game moving), taken as soon as it shows; None when
    the picture stayed the same for `seconds`."""
    first = screenshot()

    def read():
        second = screenshot()
        return (first, second) if ImageChops.difference(first, second).getbbox() else None
    return until(read, seconds)


def settled(unlike, seconds=10):
    """A screenshot that differs from `unlike` and stays the same over half a second (a
    dialog drawn over a stopped game), and the one taken half a second later; None when no such
    picture came within `seconds`."""
    def read():
        first = screenshot()
        if ImageChops.difference(first, unlike).getbbox() is None:
            return None
        time.sleep(0.5)  # the span over which a stopped picture must not change
        second = screenshot()
        return (first, second) if ImageChops.difference(first, second).getbbox() is None else None
    return until(read, seconds)


def find_frame(shot, frame):
    """Where `frame` lies in `shot` pixel for pixel, or None."""
    w, h = frame.size
    rows = [frame.crop((0, y, w, y + 1)).tobytes() for y in range(h)]
    sw, sh = shot.size
    data = shot.tobytes()
    for y in range(sh - h + 1):
        line = data[y * sw * 3:(y + 1) * sw * 3]
        at = line.find(rows[0])
        while at >= 0:
            if at % 3 == 0:
                x = at // 3
                if all(data[((y + k) * sw + x) * 3:((y + k) * sw + x + w) * 3] == rows[k]
                       for k in range(1, h)):
                    return x, y
            at = line.find(rows[0], at + 1)
    return None


class Player:
    """The Windows player under Wine, started in the background."""

    def __init__(self, args, cwd=ROOT, env=None, exe=WIN_PLAYER):
        self.out = os.path.join(WORK, "player-out.txt")
        self.err = os.path.join(WORK, "player-err.txt")
        full_env = dict(os.environ, **(env or {}))
        with open(self.out, "w") as out, open(self.err, "w") as err:
            # stdin from /dev/null: a player started from a background job otherwise shares a
            # terminal it may not read, and Wine's console ends it at once
            self.proc = process_group.popen(["wine", exe] + args, cwd=cwd, env=full_env,
                                            stdin=subprocess.DEVNULL, stdout=out, stderr=err)

    def wait_for(self, text, seconds=60):
        end = time.time() + seconds
        while time.time() < end:
            with open(self.out) as f:
                if text in f.read():
                    return
            if self.proc.poll() is not None:
                break
            time.sleep(0.1)
        with open(self.err) as f:
            fail("the player did not print '%s': %s" % (text, f.read()[-2000:]))

    def window(self, seconds=60):
        """The X window of the player, once it is mapped."""
        end = time.time() + seconds
        while time.time() < end:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "zephrin"],
                                   capture_output=True, text=True).stdout.split()
            if not found:
                found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "."],
                                       capture_output=True, text=True).stdout.split()
            if found:
                return found[-1]
            if self.proc.poll() is not None:
                break
            time.sleep(0.2)
        with open(self.err) as f:
            fail("the player's window did not appear: " + f.read()[-2000:])

    def stop(self):
        process_group.end(self.proc, grace=0)
        subprocess.run(["wineserver", "-w"], capture_output=True, timeout=60)


def check_replay_frame():
    replay = os.path.join(ROOT, "games/demo/replays/first-timer.txt")
    ticks = 400
    frame = headless_frame(DEMO, ticks, replay=replay, stage="REGULAR:0")
    player = Player(["--replay", replay, "--stage", "REGULAR:0", "--freeze-at", str(ticks), DEMO])
    player.wait_for("frozen at tick %d" % ticks)
    where = until(lambda: find_frame(screenshot(), frame))
    player.stop()
    if where is None:
        fail("the player's window under Wine does not show the headless frame of tick %d" % ticks)
    print("replay frozen at tick %d: the window shows the headless frame pixel for pixel (at %s)"
          % (ticks, where))


def check_keys_and_about():
    """Keys typed into the window reach the game (recorded and replayed headless, Juno moves
    right); F1 stops the game with the About dialog over the picture."""
    record = os.path.join(WORK, "keys.txt")
    player = Player(["--record", record, "--stage", "REGULAR:0", DEMO])
    window = player.window()
    time.sleep(2.0)
    subprocess.run(["xdotool", "windowfocus", "--sync", window], capture_output=True)
    run(["xdotool", "keydown", "--window", window, "Right"])
    time.sleep(1.5)
    run(["xdotool", "keyup", "--window", window, "Right"])
    before = changing()
    run(["xdotool", "key", "--window", window, "F1"])
    about = settled(before[1]) if before else None
    player.stop()

    with open(record) as f:
        held = [line.split() for line in f if line.strip() and not line.startswith("#")]
    if not any(len(entry) == 2 and "R" in entry[1] for entry in held):
        fail("the Right key sent with xdotool never reached the game: " + repr(held[:10]))
    state = os.path.join(WORK, "keys.json")
    last = int(held[-1][0]) + 1
    run([LINUX_TOOL, "run", "--data", DEMO, "--stage", "REGULAR:0", "--ticks", str(last),
         "--input", record, "--state", state])
    idle = os.path.join(WORK, "idle.json")
    run([LINUX_TOOL, "run", "--data", DEMO, "--stage", "REGULAR:0", "--ticks", str(last),
         "--state", idle])
    moved = json.load(open(state))["players"][0]["XPos"] >> 16
    still = json.load(open(idle))["players"][0]["XPos"] >> 16
    if moved <= still + 16:
        fail("Juno did not move right with the keys (x %d, without keys %d)" % (moved, still))
    ticks = sum(int(b[0]) - int(a[0]) for a, b in zip(held, held[1:]) if "R" in a[1])
    print("keys from xdotool: Right held for %d ticks, Juno at x %d (without keys %d)"
          % (ticks, moved, still))

    if before is None:
        fail("the stage did not move on its own before F1 (the check below would prove nothing)")
    if about is None:
        fail("after F1 no picture over the game that stays still: no dialog stopped the game")
    print("F1: the game stops with the About dialog drawn over it")


def check_sound():
    """The player's sound through SDL's disk driver: samples that are not all silence; and the
    Windows tool's audio log of a replay is the Linux tool's."""
    raw = os.path.join(WORK, "audio.raw")
    replay = os.path.join(ROOT, "games/demo/replays/first-timer.txt")
    player = Player(["--replay", replay, "--stage", "REGULAR:0", "--exit-after", "240", DEMO],
                    env={"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": raw})
    player.proc.wait(timeout=120)
    player.stop()
    data = open(raw, "rb").read() if os.path.exists(raw) else b""
    loud = sum(1 for i in range(0, len(data) - 1, 2)
               if abs(int.from_bytes(data[i:i + 2], "little", signed=True)) > 64)
    if len(data) < 44100 or loud < 1000:
        fail("the player under Wine made no sound (%d bytes, %d loud samples)" % (len(data), loud))
    logs = []
    for tool, prefix in ((LINUX_TOOL, []), (WIN_TOOL, ["wine"])):
        log = os.path.join(WORK, "audio-%d.txt" % len(logs))
        run(prefix + [tool, "run", "--data", DEMO, "--stage", "REGULAR:0", "--ticks", "600",
                      "--input", replay, "--audio-log", log])
        logs.append(open(log, "rb").read().replace(b"\r\n", b"\n"))
    if logs[0] != logs[1] or not logs[0]:
        fail("the audio log under Wine differs from Linux's")
    print("sound: %d bytes from the disk driver, %d loud samples; audio logs equal (%d lines)"
          % (len(data), loud, logs[0].count(b"\n")))


def tutorial_project(path):
    """The project of docs/tutorial.md, as tests/authoring/tutorial_test.cpp assembles it."""
    text = open(os.path.join(ROOT, "docs/tutorial.md")).read()
    blocks = re.findall(r"```[a-z]*\n([^`]*)```", text)
    names = ["zephrin.json", "palette.gpl", "anim/hero.json", "scripts/Hero.txt",
             "scripts/Coin.txt", "game.json"]
    if len(blocks) != len(names):
        fail("docs/tutorial.md has %d code blocks, not %d" % (len(blocks), len(names)))
    for name, block in zip(names, blocks):
        os.makedirs(os.path.dirname(os.path.join(path, name)), exist_ok=True)
        with open(os.path.join(path, name), "w") as f:
            f.write(block)
    os.makedirs(os.path.join(path, "art"))
    tiles = Image.new("RGBA", (96, 16), (0, 0, 0, 0))
    px = tiles.load()
    for y in range(16):
        for x in range(16):
            px[x, y] = (80, 190, 70, 255) if y < 3 else (140, 90, 50, 255)
            px[16 + x, y] = (140, 90, 50, 255)
            if y >= 15 - x:
                px[32 + x, y] = (140, 90, 50, 255)
            if y >= x:
                px[48 + x, y] = (140, 90, 50, 255)
            if y < 4:
                px[64 + x, y] = (220, 200, 120, 255)
            px[80 + x, y] = (150, 200, 250, 255)
    tiles.save(os.path.join(path, "art/tiles.png"))
    Image.new("RGBA", (16, 24), (232, 96, 48, 255)).save(os.path.join(path, "art/hero.png"))
    Image.new("RGBA", (16, 16), (250, 220, 80, 255)).save(os.path.join(path, "art/coin.png"))
    os.makedirs(os.path.join(path, "maps"))
    with open(os.path.join(path, "maps/coins.tsx"), "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<tileset version="1.8" '
                'tiledversion="1.8.2" name="coins" tilewidth="16" tileheight="16" tilecount="6" '
                'columns="6">\n <image source="../art/tiles.png" width="96" height="16"/>\n <tile '
                'id="4"><properties><property name="solid" value="top"/></properties></tile>\n'
                '</tileset>\n')
    sky, main = [], []
    for y in range(16):
        for x in range(24):
            g = (2 if x in (0, 23) else 1 if y == 12 else 2 if y > 12 else
                 3 if (y == 11 and x == 10) else 4 if (y == 11 and x == 13) else
                 1 if (y == 11 and 10 < x < 13) else 5 if (y == 8 and 16 <= x < 20) else 0)
            sky.append("6")
            main.append(str(g))
    with open(os.path.join(path, "maps/coins.tmx"), "w") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<map version="1.8" tiledversion="1.8.2" '
                'orientation="orthogonal" renderorder="right-down" width="24" height="16" '
                'tilewidth="16" tileheight="16" infinite="0" nextlayerid="4" nextobjectid="4">\n'
                ' <properties><property name="title" value="COIN HILL"/></properties>\n'
                ' <tileset firstgid="1" source="coins.tsx"/>\n'
                ' <layer id="1" name="Sky" width="24" height="16" parallaxx="0.5"><properties>'
                '<property name="bands" value="48:0.25, 48:0.5, 160:0.75"/></properties>'
                '<data encoding="csv">' + ",".join(sky) + '</data></layer>\n'
                ' <layer id="2" name="Main" width="24" height="16"><data encoding="csv">' +
                ",".join(main) + '</data></layer>\n <objectgroup id="3" name="Objects">\n'
                '  <object id="1" type="Player" x="40" y="170"><point/></object>\n'
                '  <object id="2" type="Coin" x="100" y="180"><point/></object>\n'
                '  <object id="3" type="Coin" x="280" y="112"><point/></object>\n'
                ' </objectgroup>\n</map>\n')


def check_tutorial_build():
    results = []
    for tool, prefix in ((LINUX_TOOL, []), (WIN_TOOL, ["wine"])):
        project = os.path.join(WORK, "coins-%d" % len(results))
        tutorial_project(project)
        run(prefix + [tool, "build", project, "--pack"])
        check = subprocess.run(prefix + [tool, "check", "--data", os.path.join(project, "build")],
                               capture_output=True)
        printed = (check.stdout + check.stderr).replace(b"\r\n", b"\n")
        printed = printed.replace(project.encode(), b"PROJECT")
        pack = open(os.path.join(project, "build/Data.bin"), "rb").read()
        results.append((pack, printed, check.returncode))
    if results[0][0] != results[1][0]:
        fail("the tutorial's Data.bin built under Wine differs from the Linux build's")
    if results[0][1:] != results[1][1:]:
        fail("check prints differently under Wine:\n%r\n%r" % (results[0][1], results[1][1]))
    print("tutorial project: zephrin-tool.exe build gives the Linux Data.bin (%d bytes); "
          "check prints the same" % len(results[0][0]))


def check_export():
    """export windows of the demo by both tools: the same program and Data.bin; unzipped
    elsewhere and started from another folder, it shows the title screen and writes nothing."""
    made = []
    for tool, prefix in ((LINUX_TOOL, []), (WIN_TOOL, ["wine"])):
        out = os.path.join(WORK, "export-%d" % len(made), "lantern")
        os.makedirs(os.path.dirname(out))
        run(prefix + [tool, "export", "windows", DEMO, out, "--player", WIN_PLAYER,
                      "--version", "1.2.0"])
        made.append(out)
    files = sorted(os.listdir(made[0]))
    if files != sorted(os.listdir(made[1])):
        fail("export windows writes other files under Wine: %s" % files)
    for name in files:
        if open(os.path.join(made[0], name), "rb").read() != \
                open(os.path.join(made[1], name), "rb").read():
            fail("export windows: %s differs between the Linux and the Windows tool" % name)
    exe = [name for name in files if name.endswith(".exe")]
    if len(exe) != 1:
        fail("export windows: not one program in %s" % files)
    unpacked = os.path.join(WORK, "unzipped")
    with zipfile.ZipFile(made[0] + ".zip") as z:
        if z.testzip() is not None:
            fail("export windows: the zip is damaged")
        z.extractall(unpacked)
    game = os.path.join(unpacked, "lantern")
    before = sorted(os.listdir(game))
    elsewhere = os.path.join(WORK, "elsewhere")
    os.makedirs(elsewhere)
    ticks = 200
    frame = headless_frame(game, ticks)
    player = Player(["--freeze-at", str(ticks)], cwd=elsewhere, exe=os.path.join(game, exe[0]))
    player.wait_for("frozen at tick %d" % ticks)
    where = until(lambda: find_frame(screenshot(), frame))
    player.stop()
    if where is None:
        fail("the exported player started from another folder does not show the title screen")
    if sorted(os.listdir(game)) != before or os.listdir(elsewhere):
        fail("the exported player wrote files: %s %s" % (os.listdir(game), os.listdir(elsewhere)))
    sizes = (os.path.getsize(made[0] + ".zip"), os.path.getsize(os.path.join(game, exe[0])))
    print("export windows: the same from both tools; '%s' from another folder shows the title "
          "screen and writes nothing; zip %d bytes, program %d bytes" % (exe[0], *sizes))


def main():
    for tool in ("xdotool", "import", "wine"):
        if shutil.which(tool) is None:
            fail(tool + " is not installed (scripts/setup-deps)")
    # A Wine server started before (without this X display) would keep its desktop without
    # one: programs then start and end at once. One starts afresh here with the display.
    subprocess.run(["wineserver", "-k"], capture_output=True)
    subprocess.run(["wineserver", "-w"], capture_output=True, timeout=60)
    try:
        check_replay_frame()
        check_keys_and_about()
        check_sound()
        check_tutorial_build()
        check_export()
    finally:
        subprocess.run(["wineserver", "-k"], capture_output=True)
        shutil.rmtree(WORK, ignore_errors=True)


if __name__ == "__main__":
    main()
