#!/usr/bin/env python3
"""Makes docs/debugger-stop.png, the picture of a stop at a breakpoint in docs/tools.md: the
author's window (zephrin --dev, twice the size) on a virtual display, launched by the debug
adapter, stopped in the demo hero's script, with the stop's place over the picture, and beside
it the session as the adapter served it.

Run: /usr/bin/python3 tests_dap/screenshot.py (after scripts/build release; needs xvfb-run, ImageMagick, PIL).
"""
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TOOL = os.path.join(ROOT, "build/release/zephrin-tool")
OUT = os.path.join(ROOT, "docs/debugger-stop.png")


def inside():
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import dap_test  # noqa: E402
    from PIL import Image, ImageDraw, ImageFont

    dap_test.TOOL = TOOL
    work = tempfile.mkdtemp(prefix="zephrin-dap-shot-")
    try:
        project = os.path.join(work, "demo")
        os.makedirs(project)
        for name in ("assets", "zephrin.json", "game.json"):
            src = os.path.join(ROOT, "games/demo", name)
            (shutil.copytree if os.path.isdir(src) else shutil.copy)(
                src, os.path.join(project, name))
        hero = os.path.join(project, "assets/Scripts/Juno.txt")
        with open(hero, newline="") as f:
            lines = f.read().split("\r\n")
        line = lines.index("    TempValue0 = Player.YPos") + 1
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        c = dap_test.Client(env=env)
        log = []
        c.request("initialize", {"adapterID": "zephrin"})
        log.append("> launch {project: demo, stage: REGULAR:0}")
        c.request("launch", {"project": project, "stage": "REGULAR:0", "scale": 2})
        c.event("initialized")
        cond = "Stage.Seconds >= 1"
        log.append("> setBreakpoints Juno.txt:%d if %s" % (line, cond))
        c.request("setBreakpoints", {"source": {"path": hero},
                                     "breakpoints": [{"line": line, "condition": cond}]})
        c.request("configurationDone")
        stop = c.event("stopped")
        log.append("< stopped: %s" % stop["description"])
        frame = dap_test.top_frame(c)
        log.append("> stackTrace: %s, line %d" % (frame["name"], frame["line"]))
        player = dap_test.variables(c, "Player")
        log.append("> variables Player: XPos %d YPos %d Speed %d" %
                   (player["XPos"], player["YPos"], player["Speed"]))
        c.request("next", {"threadId": 1})
        c.event("stopped")
        log.append("> next: line %d" % dap_test.top_frame(c)["line"])
        temp = dap_test.variables(c, "Temp")
        log.append("> variables Temp: TempValue0 %d" % temp["TempValue0"])
        shot = os.path.join(work, "root.png")
        subprocess.run(["import", "-window", "root", shot], check=True)
        c.request("disconnect", {"terminateDebuggee": True})
        c.close()

        window = Image.open(shot).convert("RGB")
        box = window.getbbox()
        window = window.crop(box) if box else window
        font = ImageFont.load_default()
        text_width = 560
        out = Image.new("RGB", (window.width + text_width, max(window.height, 24 * 14)),
                        (24, 24, 28))
        out.paste(window, (0, 0))
        draw = ImageDraw.Draw(out)
        y = 12
        draw.text((window.width + 12, y), "zephrin-tool dap", fill=(255, 220, 120), font=font)
        y += 24
        source = lines[line - 3:line + 2]
        for n, text in enumerate(source, start=line - 2):
            mark = ">" if n == line + 1 else " "
            draw.text((window.width + 12, y), "%s%4d %s" % (mark, n, text.strip()),
                      fill=(200, 255, 200) if mark == ">" else (180, 180, 180), font=font)
            y += 16
        y += 12
        for entry in log:
            draw.text((window.width + 12, y), entry[:84], fill=(230, 230, 230), font=font)
            y += 18
        out.save(OUT)
        print("wrote", OUT)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    if sys.argv[1:] == ["--inside"]:
        inside()
    else:
        subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1024x768x24", sys.executable,
                        os.path.abspath(__file__), "--inside"], check=True)
