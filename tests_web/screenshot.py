"""Makes docs/web-touch.png, the picture of the on-screen controls in docs/web.md: the demo's
page in a phone's landscape viewport (844x390 CSS pixels, two device pixels to one) with a
touch screen emulated, the hero running and jumping with fingers on Right and A.

Run: /usr/bin/python3 tests_web/screenshot.py (after scripts/build release and scripts/build web).
"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TOOL = os.path.join(ROOT, "build/release/zephrin-tool")
OUT = os.path.join(ROOT, "docs/web-touch.png")

# Ticks: Start at the title menu, Right from 420, A too from 480; the picture at 492.
STEPS = ((260, {0: "#pad-start"}), (264, {}), (420, {1: "#pad-right"}),
         (480, {1: "#pad-right", 2: "#pad-a"}), (492, None))


def main():
    work = tempfile.mkdtemp(prefix="zephrin-screenshot-")
    server = browser = None
    try:
        subprocess.run([TOOL, "export", "web", os.path.join(ROOT, "games/demo/build"),
                        os.path.join(work, "demo"), "--runtime",
                        os.path.join(ROOT, "build/web/page")], check=True,
                       stdout=subprocess.DEVNULL)
        server = cdp.StaticServer(work)
        browser = cdp.Browser()
        browser.emulate_touch(True)
        browser.set_viewport(844, 390, scale=2, mobile=True)
        browser.navigate(server.url + "demo/index.html#step=1")
        browser.wait_for("window.zephrinState === 'running'")

        def centre(selector):
            x, y, w, h = browser.evaluate(
                "(r => [r.x, r.y, r.width, r.height])(document.querySelector('%s')"
                ".getBoundingClientRect())" % selector)
            return (x + w / 2, y + h / 2)

        down = {}
        tick = 0
        for at, fingers in STEPS:
            browser.evaluate("zephrinStep(%d)" % (at - tick))
            browser.wait_for("window.zephrinTicks === %d" % at)
            tick = at
            if fingers is None:
                break
            lifted = {i: centre(s) for i, s in down.items() if i not in fingers}
            if lifted:
                browser.touch("end", lifted)
            if set(fingers) - set(down):
                browser.touch("start", {i: centre(s) for i, s in fingers.items()})
            down = fingers
        with open(OUT, "wb") as f:
            f.write(browser.screenshot())
        print("wrote", OUT)
    finally:
        if browser:
            browser.close()
        if server:
            server.close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
