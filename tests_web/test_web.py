"""The web page in a real browser: Debian's chromium, headless, driven through its DevTools
protocol (tests_web/cdp.py).

The demo game is exported with `zephrin-tool export web` and served by `python3 -m http.server`
on 127.0.0.1. The page's replay hooks are held to the headless runner: the same input script
frozen at a tick shows the very frame `zephrin-tool run --png` writes, and asks for the very audio
operations `--audio-log` lists. Live keys sent through the protocol move the hero, the sound
output is not silent, and a game whose Data.bin is missing or broken shows a message.

Run: /usr/bin/python3 tests_web/test_web.py (after scripts/build release and scripts/build web).
ZEPHRIN_TOOL and ZEPHRIN_WEB_RUNTIME override where the tool and the page runtime are taken from.
Where chromium cannot run, it says so on one line and skips.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
from PIL import Image  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TOOL = os.environ.get("ZEPHRIN_TOOL", os.path.join(ROOT, "build/release/zephrin-tool"))
RUNTIME = os.environ.get("ZEPHRIN_WEB_RUNTIME", os.path.join(ROOT, "build/web/page"))
DEMO = os.path.join(ROOT, "games/demo/build")
REPLAY = os.path.join(ROOT, "games/demo/replays/right-fern1.txt")

# Two ticks of that replay: mid-run over the first slopes (a scrolled camera, the HUD, moving
# objects), and at the goal lantern (the act's end).
FREEZE_TICKS = (700, 1320)

# The page folders served, each a copy of the exported demo with its Data.bin as named.
BROKEN = ("missing", "garbage", "truncated-header", "truncated-half")

work = None
server = None
browser = None


def run_tool(*args):
    result = subprocess.run([TOOL] + list(args), capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError("zephrin-tool %s: %s" % (" ".join(args), result.stderr.strip()))
    return result.stdout


def make_pages():
    """The exported demo, its broken copies and the desktop's references, below `work`."""
    demo = os.path.join(work, "demo")
    run_tool("export", "web", DEMO, demo, "--runtime", RUNTIME)
    shutil.copy(REPLAY, os.path.join(demo, "right-fern1.txt"))
    with open(os.path.join(demo, "Data.bin"), "rb") as f:
        pack = f.read()
    damaged = {
        "garbage": bytes((i * 151 + 7) & 0xFF for i in range(4096)),
        "truncated-header": pack[:24],
        "truncated-half": pack[:len(pack) // 2],
    }
    for name in BROKEN:
        folder = os.path.join(work, name)
        shutil.copytree(demo, folder)
        os.remove(os.path.join(folder, "Data.bin"))
        if name in damaged:
            with open(os.path.join(folder, "Data.bin"), "wb") as f:
                f.write(damaged[name])
    refs = os.path.join(work, "refs")
    os.mkdir(refs)
    for ticks in FREEZE_TICKS:
        run_tool("run", "--data", DEMO, "--input", REPLAY, "--ticks", str(ticks),
                 "--png", os.path.join(refs, "%d.png" % ticks),
                 "--audio-log", os.path.join(refs, "%d.audio" % ticks))


def setUpModule():
    global work, server, browser
    problem = cdp.environment_problem()
    if problem:
        raise unittest.SkipTest(problem)
    for path, what in ((TOOL, "zephrin-tool (scripts/build release)"),
                       (os.path.join(RUNTIME, "zephrin.wasm"), "the page (scripts/build web)")):
        if not os.path.exists(path):
            raise RuntimeError("%s is missing: %s" % (path, what))
    work = tempfile.mkdtemp(prefix="zephrin-web-test-")
    make_pages()
    server = cdp.StaticServer(work)
    browser = cdp.Browser()


def tearDownModule():
    if browser:
        browser.close()
    if server:
        server.close()
    if work:
        shutil.rmtree(work, ignore_errors=True)


def frame_difference(a, b):
    """None when two (width, height, rgb) pictures are equal, else what differs."""
    if a[:2] != b[:2]:
        return "sizes %dx%d and %dx%d" % (a[0], a[1], b[0], b[1])
    width, pixels = a[0], len(a[2]) // 3
    diff = [i for i in range(pixels) if a[2][3 * i:3 * i + 3] != b[2][3 * i:3 * i + 3]]
    if not diff:
        return None
    first = diff[0]
    return "%d pixels differ, the first at (%d, %d): %s against %s" % (
        len(diff), first % width, first // width, tuple(a[2][3 * first:3 * first + 3]),
        tuple(b[2][3 * first:3 * first + 3]))


def scroll_between(before, after, most=160, rise=24):
    """How far the act moved left from `before` to `after`, in pixels: the horizontal shift (with
    any vertical one up to `rise`) at which the most columns of the picture's lower half match
    whole (0 when it stood still)."""
    width, height = before[:2]

    def columns(picture):
        turned = Image.frombytes("RGB", (width, height), picture[2]).transpose(
            Image.Transpose.TRANSPOSE).tobytes()
        return [turned[x * height * 3:(x + 1) * height * 3] for x in range(width)]

    a, b = columns(before), columns(after)
    top, bottom = height // 2, height - rise
    b = [column[3 * top:3 * bottom] for column in b]
    best, best_rate = 0, -1.0
    for dy in range(-rise, rise + 1):
        a_moved = [column[3 * (top + dy):3 * (bottom + dy)] for column in a]
        for dx in range(0, most):
            same = sum(1 for x in range(width - dx) if a_moved[x + dx] == b[x])
            if same / (width - dx) > best_rate:
                best, best_rate = dx, same / (width - dx)
    return best


class PageTest(unittest.TestCase):

    def open(self, page, fragment=""):
        browser.set_viewport(1024, 768)
        browser.navigate(server.url + page + "/index.html" + ("#" + fragment if fragment else ""))
        browser.wait_for("document.readyState === 'complete' && window.zephrinState &&"
                         " window.zephrinState !== 'loading'", what=page + " to load")

    def frozen(self, ticks, extra=""):
        self.open("demo", "replay=right-fern1.txt&freeze=%d%s" % (ticks, extra))
        browser.wait_for("document.title.endsWith(' [frozen %d]')" % ticks,
                         what="the replay to freeze at tick %d" % ticks)
        self.assertEqual(browser.evaluate("window.zephrinTicks"), ticks)

    def reference(self, ticks, kind):
        return os.path.join(work, "refs", "%d.%s" % (ticks, kind))

    def canvas(self):
        return cdp.png_pixels(browser.canvas_png())

    def canvas_box(self):
        """Where the canvas is on the page: [x, y, width, height] in CSS pixels."""
        return browser.evaluate("(() => { const r = document.getElementById('screen')"
                                ".getBoundingClientRect(); return [r.x, r.y, r.width, r.height];"
                                " })()")

    def start_live(self):
        """Opens the demo with the live controls and waits until its ticks run."""
        self.open("demo")
        if browser.evaluate("window.zephrinState") == "waiting":
            browser.key("Enter", True)
            browser.key("Enter", False)
        browser.wait_for("window.zephrinState === 'running'", what="the game to run")

    def run_ticks(self, count):
        start = browser.evaluate("window.zephrinTicks")
        browser.wait_for("window.zephrinTicks >= %d" % (start + count),
                         what="%d more ticks" % count)

    def hold(self, key, ticks):
        browser.key(key, True)
        self.run_ticks(ticks)
        browser.key(key, False)


class ReplayTest(PageTest):

    def test_frozen_frames_equal_the_desktops(self):
        for ticks in FREEZE_TICKS:
            with self.subTest(ticks=ticks):
                self.frozen(ticks, "&scale=1")
                with open(self.reference(ticks, "png"), "rb") as f:
                    want = cdp.png_pixels(f.read())
                self.assertIsNone(frame_difference(self.canvas(), want))
                self.assertEqual(self.canvas_box()[2:], [320, 240])

    def test_picture_is_scaled_sharp(self):
        # At scale 3 every frame pixel is a 3x3 square of its colour on the page: nearest
        # pixels, no smoothing between them.
        ticks = FREEZE_TICKS[0]
        self.frozen(ticks, "&scale=3")
        box = self.canvas_box()
        self.assertEqual(box[2:], [960, 720])
        page = cdp.png_pixels(browser.screenshot(clip=box))
        with Image.open(self.reference(ticks, "png")) as image:
            big = image.convert("RGB").resize((960, 720), Image.NEAREST)
        self.assertIsNone(frame_difference(page, (960, 720, big.tobytes())))

    def test_audio_log_equals_the_desktops(self):
        ticks = FREEZE_TICKS[1]
        self.frozen(ticks, "&audiolog=1")
        got = browser.evaluate("window.zephrinAudioLog")
        with open(self.reference(ticks, "audio")) as f:
            want = f.read().splitlines()
        # Music streamed and a module, and effects played: a log worth comparing.
        for word in ("StreamFromFile", "ModuleFromFile", "ChannelPlay"):
            self.assertTrue(any(line.startswith(word) for line in want), word)
        self.assertEqual(got, want)


class LiveTest(PageTest):

    def test_keys_move_the_hero(self):
        self.start_live()
        # The title menu takes Start once its film has run (the replay presses it at tick 240).
        browser.wait_for("window.zephrinTicks >= 260", what="the title menu")
        self.hold("Enter", 4)
        self.run_ticks(150)
        still = self.canvas()
        self.run_ticks(30)
        self.assertEqual(scroll_between(still, self.canvas()), 0, "the act scrolls by itself")
        self.hold("ArrowRight", 90)
        moved = scroll_between(still, self.canvas())
        self.assertGreater(moved, 16, "holding Right did not scroll the act")
        self.hold("ArrowLeft", 150)
        self.assertLess(scroll_between(still, self.canvas(), most=moved + 1), moved,
                        "holding Left did not bring the hero back")

    def test_sound_is_heard(self):
        # The output of the page's master gain, measured: the title's module, then act 1's
        # streamed music.
        self.start_live()
        browser.evaluate("""(() => {
            const sound = Zephrin.audio, meter = sound.ctx.createAnalyser();
            meter.fftSize = 2048;
            sound.master.connect(meter);
            const data = new Float32Array(meter.fftSize);
            window.testPeak = 0;
            setInterval(() => {
              meter.getFloatTimeDomainData(data);
              for (const v of data) window.testPeak = Math.max(window.testPeak, Math.abs(v));
            }, 10);
        })()""")
        browser.wait_for("window.zephrinTicks >= 200", what="the title")
        browser.wait_for("window.testPeak > 0.01", what="the title's music to be heard")
        browser.wait_for("window.zephrinTicks >= 260", what="the title menu")
        self.hold("Enter", 4)
        self.run_ticks(150)
        browser.evaluate("window.testPeak = 0")
        browser.wait_for("window.testPeak > 0.01", what="act 1's music to be heard")


class BrokenDataTest(PageTest):

    def test_a_missing_or_broken_pack_shows_a_message(self):
        for name in BROKEN:
            with self.subTest(data=name):
                self.open(name)
                browser.wait_for("window.zephrinState === 'error'", timeout=30,
                                 what="the page to report the game's data")
                shown = browser.evaluate("(() => { const m = document.querySelector('#message');"
                                         " const r = m.getBoundingClientRect();"
                                         " return [m.hidden, r.width > 0 && r.height > 0,"
                                         " m.textContent]; })()")
                self.assertEqual(shown[:2], [False, True])
                self.assertIn("Data.bin", shown[2])


if __name__ == "__main__":
    if cdp.environment_problem() is None:
        try:
            subprocess.run([cdp.find_chromium(), "--version"], check=True, timeout=60,
                           capture_output=True)
        except (OSError, subprocess.SubprocessError) as error:
            print("web page tests skipped: chromium cannot run here (%s)" % error)
            sys.exit(0)
    else:
        print("web page tests skipped: %s" % cdp.environment_problem())
        sys.exit(0)
    unittest.main(verbosity=2)
