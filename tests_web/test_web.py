"""The web page in a real browser: Debian's chromium, headless, driven through its DevTools
protocol (tests_web/cdp.py).

The demo game is exported with `zephrin-tool export web` and served by `python3 -m http.server`
on 127.0.0.1. The page's replay hooks are held to the headless runner: the same input script
frozen at a tick shows the very frame `zephrin-tool run --png` writes, and asks for the very audio
operations `--audio-log` lists. Live keys sent through the protocol move the hero, the sound
output is not silent, and a game whose Data.bin is missing or broken shows a message.

With a touch screen emulated (a phone's viewport, in landscape and in portrait) the picture and
the on-screen controls fit without scrolling, and fingers on the controls move the hero exactly
as `zephrin-tool run` does with the same controls held over the same ticks; where the browser lets
a page make sound only after a gesture, a tap starts it.

The page's second round: each way of hosting it wrongly says so; packs cut short or corrupted
say so; the toolbar plays from the keyboard; controls at every phone size hold only their own
control; no zoom gesture; a second visit plays offline; the module player comes only with a
module; frames stay evenly paced at six times CPU throttling; and Firefox ESR (where installed)
shows the desktop's frame too.

Run: /usr/bin/python3 tests_web/test_web.py (after scripts/build release and scripts/build web).
ZEPHRIN_TOOL and ZEPHRIN_WEB_RUNTIME override where the tool and the page runtime are taken from.
Where chromium cannot run, it says so in a banner and fails: such a run tested nothing.
"""

import base64
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
import marionette  # noqa: E402
from PIL import Image  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TOOL = os.environ.get("ZEPHRIN_TOOL", os.path.join(ROOT, "build/release/zephrin-tool"))
RUNTIME = os.environ.get("ZEPHRIN_WEB_RUNTIME", os.path.join(ROOT, "build/web/page"))
DEMO = os.path.join(ROOT, "games/demo/build")
REPLAY = os.path.join(ROOT, "games/demo/replays/right-fern1.txt")

# Two ticks of that replay: mid-run over the first slopes (a scrolled camera, the HUD, moving
# objects), and at the goal lantern (the act's end).
FREEZE_TICKS = (700, 1320)

# The page folders served, each a copy of the exported demo with its Data.bin (or its engine)
# broken as named, and the words of the message each must show.
BROKEN = {
    "missing": "Data.bin could not be loaded (404)",
    "garbage": "Data.bin",
    "truncated-header": "Data.bin is cut short: 24 of ",
    "truncated-half": "Data.bin is cut short: ",
    # 2,000 bytes flipped, the size unchanged.
    "corrupted": "Data.bin is corrupted",
    # Half the pack with the page settings of an older export, which did not record the pack:
    # the pack's own table of contents tells.
    "unrecorded-half": "Data.bin is cut short: only ",
    "no-wasm": "zephrin.wasm could not be loaded",
}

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
    flipped = bytearray(pack)
    for i in range(2000):
        flipped[(i * 7919 + 13) % len(pack)] ^= 0x5A
    damaged = {
        "garbage": bytes((i * 151 + 7) & 0xFF for i in range(4096)),
        "truncated-header": pack[:24],
        "truncated-half": pack[:len(pack) // 2],
        "corrupted": bytes(flipped),
        "unrecorded-half": pack[:len(pack) // 2],
        "no-wasm": pack,
    }
    for name in BROKEN:
        folder = os.path.join(work, name)
        shutil.copytree(demo, folder)
        os.remove(os.path.join(folder, "Data.bin"))
        if name in damaged:
            with open(os.path.join(folder, "Data.bin"), "wb") as f:
                f.write(damaged[name])
    with open(os.path.join(work, "unrecorded-half", "page.json"), "w") as f:
        f.write('{"touchControls": true}\n')
    os.remove(os.path.join(work, "no-wasm", "zephrin.wasm"))
    refs = os.path.join(work, "refs")
    os.mkdir(refs)
    for ticks in FREEZE_TICKS:
        run_tool("run", "--data", DEMO, "--input", REPLAY, "--ticks", str(ticks),
                 "--png", os.path.join(refs, "%d.png" % ticks),
                 "--audio-log", os.path.join(refs, "%d.audio" % ticks))
    make_touch_references(refs)
    # Start pressed at the title menu over ticks 260-263 (the keypad's Enter is held to it).
    with open(os.path.join(refs, "start.txt"), "w") as f:
        f.write("0 -\n260 S\n264 -\n")
    for ticks in (420, 450):
        run_tool("run", "--data", DEMO, "--input", os.path.join(refs, "start.txt"), "--ticks",
                 str(ticks), "--png", os.path.join(refs, "start-%d.png" % ticks))
    # A game of its own for what the page keeps (its settings and slots are the page folder's).
    shutil.copytree(demo, os.path.join(work, "kept"))
    # The same game exported without on-screen controls and without the offline copy.
    run_tool("export", "web", DEMO, os.path.join(work, "no-touch"), "--runtime", RUNTIME,
             "--no-touch-controls", "--no-offline")
    # The offline test's own site (a server it stops).
    run_tool("export", "web", DEMO, os.path.join(work, "offline-site", "demo"), "--runtime",
             RUNTIME)


# The touch runs, tick by tick: Start at the title menu, then Right alone, then Right with A
# (the hero runs and jumps), Right alone again. Each phase ends at a tick where the page's frame
# is held to the headless runner's with the same input script.
TOUCH_PHASES = ((0, ""), (260, "S"), (264, ""), (420, "R"), (480, "RA"), (496, "R"), (520, None))
TOUCH_CHECKED = (480, 520)


def touch_script(phases):
    return "".join("%d %s\n" % (tick, keys or "-") for tick, keys in phases if keys is not None)


def make_touch_references(refs):
    """The frames and states at the checked ticks, with the touch script and with it less Right
    (for the first) or less A (for the second), to show each control had its effect."""
    without_a = [(t, k.replace("A", "") if k else k) for t, k in TOUCH_PHASES]
    without_right = [(t, "" if t == 420 else k) for t, k in TOUCH_PHASES if t <= 420]
    for name, phases in (("touch", TOUCH_PHASES), ("no-a", without_a),
                         ("no-right", without_right)):
        script = os.path.join(refs, name + ".txt")
        with open(script, "w") as f:
            f.write(touch_script(phases))
        for ticks in TOUCH_CHECKED:
            base = os.path.join(refs, "%s-%d" % (name, ticks))
            run_tool("run", "--data", DEMO, "--input", script, "--ticks", str(ticks),
                     "--png", base + ".png", "--state", base + ".json")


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

    def test_the_module_player_is_fetched_only_for_a_module(self):
        # The demo loads its first module (the title's music) between ticks 90 and 100, after
        # its opening film.
        fetched = ("performance.getEntriesByType('resource')"
                   ".some((e) => e.name.endsWith('/chiptune3.js'))")
        self.frozen(30)
        self.assertFalse(browser.evaluate(fetched), "fetched before any module")
        self.frozen(200)
        browser.wait_for(fetched, timeout=20, what="the module player at the first module")


class LiveTest(PageTest):

    def active(self):
        return browser.evaluate("document.activeElement && document.activeElement.id")

    def press(self, key):
        browser.key(key, True)
        browser.key(key, False)

    def test_the_toolbar_plays_from_the_keyboard(self):
        self.start_live()
        self.assertEqual(self.active(), "screen")
        # The game's keys hold back the browser's own action: an arrow never scrolls a page
        # that embeds this one.
        browser.evaluate("window.testKeys = []; window.addEventListener('keydown', (e) =>"
                         " testKeys.push(e.key + ' ' + e.defaultPrevented))")
        self.press("ArrowDown")
        self.assertEqual(browser.evaluate("testKeys.pop()"), "ArrowDown true")
        # Tab leaves the game for the toolbar, which shows where the focus is.
        self.press("Tab")
        self.assertEqual(self.active(), "tool-fullscreen")
        self.assertNotEqual(browser.evaluate("getComputedStyle(document.activeElement)"
                                             ".outlineStyle"), "none")
        self.press("Tab")
        self.assertEqual(self.active(), "tool-sound")
        sound = ("[document.getElementById('tool-sound').getAttribute('aria-pressed'),"
                 " Zephrin.audio.master.gain.value]")
        # Enter and Space press the focused button; F5 is the Sound button's key.
        for key, want in (("Enter", ["false", 0]), (" ", ["true", 1]), ("F5", ["false", 0]),
                          ("F5", ["true", 1])):
            with self.subTest(key=key):
                self.press(key)
                self.assertEqual(browser.evaluate(sound), want)
        self.assertEqual(self.active(), "tool-sound")
        for _ in range(3):
            self.press("Tab")
        self.assertEqual(self.active(), "tool-about")
        self.press("Enter")
        browser.wait_for("!document.getElementById('dialog').hidden", what="the About box")
        # The dialog holds the game and its sound.
        browser.wait_for("Zephrin.audio.ctx.state === 'suspended'", timeout=10,
                         what="the sound to pause under the dialog")
        self.press("Enter")
        browser.wait_for("document.getElementById('dialog').hidden", what="the About box to close")
        self.assertEqual(self.active(), "screen")
        browser.wait_for("Zephrin.audio.ctx.state === 'running'", timeout=10,
                         what="the sound to go on")
        # Esc on the toolbar goes back to the game.
        self.press("Tab")
        self.assertEqual(self.active(), "tool-fullscreen")
        self.press("Escape")
        self.assertEqual(self.active(), "screen")

    def test_the_controls_dialog_shows_the_keys_and_esc_cancels(self):
        self.start_live()
        keys = ("Object.fromEntries([...document.querySelectorAll('#dialog button.control')]"
                ".map((b) => [b.textContent, b.dataset.key]))")
        prompt = "document.querySelector('#dialog .prompt').textContent"
        shown = "!document.getElementById('dialog').hidden"
        browser.evaluate("document.getElementById('tool-controls').click()")
        browser.wait_for(shown, what="the Set Controls dialog")
        self.assertEqual(browser.evaluate(keys), {
            "Up": "Up arrow", "Down": "Down arrow", "Left": "Left arrow", "Right": "Right arrow",
            "Button A": "A", "Button B": "S", "Button C": "D", "Start": "Enter"})
        # The dialog holds the game's sound too.
        browser.wait_for("Zephrin.audio.ctx.state === 'suspended'", timeout=10,
                         what="the sound to pause under the dialog")
        # Esc while the dialog waits for a key gives up the wait only; then it cancels.
        browser.evaluate("[...document.querySelectorAll('#dialog button.control')]"
                         ".find((b) => b.textContent === 'Right').click()")
        browser.wait_for(prompt + ".startsWith('Press a key for Right')", what="the key prompt")
        browser.key("Escape", True)  # held until the dialog's key watch (every 50 ms) sees it
        browser.wait_for(prompt + " === ' '", what="the wait to end")
        browser.key("Escape", False)
        self.assertTrue(browser.evaluate(shown))
        self.press("Escape")
        browser.wait_for("!(%s)" % shown, what="Esc to cancel the dialog")
        browser.wait_for("Zephrin.audio.ctx.state === 'running'", timeout=10,
                         what="the sound to go on")

    def test_numpad_enter_is_start(self):
        # Held over the ticks where the runner's script holds Start, the keypad's Enter gives
        # the runner's frame.
        self.open("demo", "step=1")
        browser.wait_for("window.zephrinState === 'running'", what="the game to run")
        for ticks, key_down in ((260, True), (264, False), (420, None)):
            start = browser.evaluate("window.zephrinTicks")
            browser.evaluate("zephrinStep(%d)" % (ticks - start))
            browser.wait_for("window.zephrinTicks === %d" % ticks, what="tick %d" % ticks)
            if key_down is not None:
                browser.key("NumpadEnter", key_down)
        with open(os.path.join(work, "refs", "start-420.png"), "rb") as f:
            self.assertIsNone(frame_difference(self.canvas(), cdp.png_pixels(f.read())))

    def test_the_picture_takes_the_whole_frame(self):
        # Frames where the toolbar below would cost a step of scale: it lies over the picture,
        # folded away while the game plays, shown by the mouse.
        for width, height, scale, picture in ((640, 480, 1, [640, 480]),
                                              (800, 360, 3, [1280, 960])):
            with self.subTest(frame="%dx%d" % (width, height)):
                browser.set_viewport(width, height, scale=scale)
                browser.navigate(server.url + "demo/index.html")
                browser.wait_for("window.zephrinState === 'running'", what="the game to run")
                box = self.canvas_box()
                self.assertEqual([round(v * scale) for v in box[2:]], picture)
                self.assertEqual(browser.evaluate("document.body.dataset.toolbar"), "over")
                browser.wait_for("document.body.dataset.toolbarShown === ''", timeout=10,
                                 what="the toolbar to fold away")
                browser.send("Input.dispatchMouseEvent", type="mouseMoved", x=width / 2,
                             y=height / 2)
                self.assertEqual(browser.evaluate("document.body.dataset.toolbarShown"), "1")
                browser.wait_for("(r => r.top >= 0 && r.bottom <= innerHeight + 0.5)"
                                 "(document.getElementById('toolbar').getBoundingClientRect())",
                                 timeout=5, what="the toolbar to come into the frame")

    def test_frames_are_paced_evenly_on_a_slow_machine(self):
        # At six times CPU throttling, on a thread busy with other work too, every screen
        # refresh must still show the tick that was due then: a refresh at which no tick ran
        # shows the last picture again (a stutter; pacing by the callback's own time gave 23 %).
        self.start_live()
        browser.send("Emulation.setCPUThrottlingRate", rate=6)
        try:
            browser.evaluate("""(() => {
                // Other work of the page's thread, at moments of its own: the frame callbacks
                // run up to a few milliseconds after their refresh, differently every time.
                const busy = [1, 6, 2, 7, 0, 5, 3, 4];
                let turn = 0;
                const work = () => {
                  const until = performance.now() + busy[turn++ % busy.length];
                  while (performance.now() < until) { /* busy */ }
                  if (testFrames.length < 240) setTimeout(work, 5);
                };
                window.testFrames = [];
                setTimeout(work, 5);
                let last = -1;
                const count = (time) => {
                  if (last >= 0) testFrames.push([time, zephrinTicks - last]);
                  last = zephrinTicks;
                  if (testFrames.length < 240) requestAnimationFrame(count);
                };
                requestAnimationFrame(count);
            })()""")
            frames = browser.wait_for("testFrames.length >= 240 && testFrames", timeout=60,
                                      what="four seconds of refreshes")
        finally:
            browser.send("Emulation.setCPUThrottlingRate", rate=1)
        repeated = sum(1 for _, ticks in frames if ticks == 0)
        seconds = (frames[-1][0] - frames[0][0]) / 1000
        ticks = sum(t for _, t in frames[1:])
        self.assertLess(repeated / len(frames), 0.02,
                        "%d of %d refreshes showed no new tick" % (repeated, len(frames)))
        self.assertGreater(ticks / seconds, 57, "the ticks fell behind")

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


    def test_the_engines_dialogs_hold_the_ticks_and_close_by_its_logic(self):
        # The page only draws the engine's dialogs: the engine runs no tick while one is open,
        # its key capture sets the prompt, and its logic closes the dialog.
        after_frames = ("new Promise((done) => { let n = 0; const next = () => ++n >= %d ?"
                        " done(window.zephrinTicks) : requestAnimationFrame(next);"
                        " requestAnimationFrame(next); })")
        dialog_shown = "!document.getElementById('dialog').hidden"
        prompt = "document.querySelector('#dialog .prompt').textContent"
        self.start_live()
        browser.evaluate("document.getElementById('tool-controls').click()")
        browser.wait_for(dialog_shown, what="the Set Controls dialog")
        ticks = browser.evaluate("window.zephrinTicks")
        self.assertEqual(browser.evaluate(after_frames % 30, await_promise=True), ticks,
                         "ticks ran while the dialog was open")
        browser.evaluate("[...document.querySelectorAll('#dialog button.control')]"
                         ".find((b) => b.textContent === 'Right').click()")
        browser.wait_for(prompt + ".startsWith('Press a key for Right')", what="the capture prompt")
        browser.key("d", True)
        browser.wait_for(prompt + " === ' '", what="the key to be captured")
        browser.key("d", False)
        browser.evaluate("document.querySelector('#dialog button.default').click()")
        browser.wait_for("!(%s)" % dialog_shown, what="OK to close the dialog")
        self.run_ticks(10)

        browser.evaluate("document.getElementById('tool-about').click()")
        browser.wait_for(dialog_shown, what="the About box")
        ticks = browser.evaluate("window.zephrinTicks")
        self.assertEqual(browser.evaluate(after_frames % 30, await_promise=True), ticks,
                         "ticks ran while the About box was open")
        browser.key("Enter", True)
        browser.key("Enter", False)
        browser.wait_for("!(%s)" % dialog_shown, what="Enter to close the About box")
        self.run_ticks(10)

    def test_about_names_the_engine_and_its_version(self):
        # The version the tool reports ("zephrin-tool 0.2.0") is the one the page was built with.
        version = run_tool("--version").split()[-1]
        self.start_live()
        browser.evaluate("document.getElementById('tool-about').click()")
        browser.wait_for("!document.getElementById('dialog').hidden", what="the About box")
        self.assertIn("Zephrin Engine " + version,
                      browser.evaluate("document.getElementById('dialog-body').textContent"))


class KeptTest(PageTest):
    """What the page keeps between visits: the settings and the save slots."""

    SETTINGS = "'zephrin-settings:/kept/'"
    SOUND = "'zephrin-sound:/kept/'"
    CONTROL_KEYS = ("Object.fromEntries([...document.querySelectorAll('#dialog button.control')]"
                    ".map((b) => [b.textContent, b.dataset.key]))")

    def tearDown(self):
        browser.evaluate("localStorage.removeItem(%s); localStorage.removeItem(%s)"
                         % (self.SETTINGS, self.SOUND))

    def start(self):
        self.open("kept")
        if browser.evaluate("window.zephrinState") == "waiting":
            browser.key("Enter", True)
            browser.key("Enter", False)
        browser.wait_for("window.zephrinState === 'running'", what="the game to run")

    def shown_keys(self):
        """The keys the Set Controls dialog shows, and the Sound button's state; closes it."""
        browser.evaluate("document.getElementById('tool-controls').click()")
        browser.wait_for("!document.getElementById('dialog').hidden", what="Set Controls")
        keys = browser.evaluate(self.CONTROL_KEYS)
        browser.evaluate("[...document.querySelectorAll('#dialog button')]"
                         ".find((b) => b.textContent === 'Cancel').click()")
        browser.wait_for("document.getElementById('dialog').hidden", what="the dialog to close")
        return keys["Right"], keys["Start"], browser.evaluate(
            "document.getElementById('tool-sound').getAttribute('aria-pressed')")

    def test_settings_outlive_a_reload_and_a_broken_value_is_ignored(self):
        self.start()
        self.assertEqual(browser.evaluate("localStorage.getItem(%s)" % self.SETTINGS), None,
                         "nothing written before a setting changed")
        self.assertEqual(self.shown_keys(), ("Right arrow", "Enter", "true"))
        # Right on J through the dialog's key capture, then OK; the sound off.
        browser.evaluate("document.getElementById('tool-controls').click()")
        browser.wait_for("!document.getElementById('dialog').hidden", what="Set Controls")
        browser.evaluate("[...document.querySelectorAll('#dialog button.control')]"
                         ".find((b) => b.textContent === 'Right').click()")
        prompt = "document.querySelector('#dialog .prompt').textContent"
        browser.wait_for(prompt + ".startsWith('Press a key for Right')", what="the key prompt")
        browser.key("j", True)
        browser.wait_for(prompt + " === ' '", what="the key to be taken")
        browser.key("j", False)
        browser.evaluate("[...document.querySelectorAll('#dialog button')]"
                         ".find((b) => b.textContent === 'OK').click()")
        browser.wait_for("document.getElementById('dialog').hidden", what="the dialog to close")
        browser.evaluate("document.getElementById('tool-sound').click()")
        kept = json.loads(browser.wait_for("localStorage.getItem(%s)" % self.SETTINGS,
                                           what="the settings to be kept"))
        self.assertEqual(kept["fullScreen"], False)
        self.assertEqual(len(kept["controls"]), 12)
        for reload in range(2):
            with self.subTest(reload=reload):
                self.start()
                self.assertEqual(self.shown_keys(), ("J", "Enter", "false"))
        # A value that cannot be read is said once and ignored: the defaults, until a change.
        note = "document.getElementById('note')"
        for settings, sound in (("'{\"controls\": [72, 80'", "'off'"),
                                ("'{\"music\": 1}'", "'loud'")):
            with self.subTest(settings=settings, sound=sound):
                browser.evaluate("localStorage.setItem(%s, %s); localStorage.setItem(%s, %s)"
                                 % (self.SETTINGS, settings, self.SOUND, sound))
                self.start()
                self.assertEqual(browser.evaluate(note + ".textContent"),
                                 "The settings kept for this game cannot be read; the defaults "
                                 "are used.")
                self.assertFalse(browser.evaluate(note + ".hidden"))
                self.assertEqual(self.shown_keys()[:2], ("Right arrow", "Enter"))
                # Left as it was: nothing changed, so nothing is written over it.
                self.assertEqual(browser.evaluate("localStorage.getItem(%s)" % self.SETTINGS),
                                 browser.evaluate(settings))

    def slot_said(self, key):
        browser.evaluate("window.zephrinSlotMessage = ''")
        browser.key(key, True)
        browser.key(key, False)
        return browser.wait_for("window.zephrinSlotMessage", what="slot key %s to answer" % key)

    def step_to(self, ticks):
        start = browser.evaluate("window.zephrinTicks")
        browser.evaluate("zephrinStep(%d)" % (ticks - start))
        browser.wait_for("window.zephrinTicks === %d" % ticks, what="tick %d" % ticks)

    def test_a_slot_saves_and_loads_the_moment(self):
        self.open("kept", "step=1&audiolog=1")
        browser.wait_for("window.zephrinState === 'running'", what="the game to run")
        browser.evaluate("new Promise((done) => { const r = indexedDB.deleteDatabase("
                         "'zephrin-states'); r.onsuccess = r.onerror = r.onblocked = done; })",
                         await_promise=True)
        # Start pressed at the title as the runner's script holds it, then the save at 420.
        for ticks, key_down in ((260, True), (264, False), (420, None)):
            self.step_to(ticks)
            if key_down is not None:
                browser.key("NumpadEnter", key_down)
        saved = self.canvas()
        # The stage's music (an Ogg stream) plays on while no tick runs: the state records a
        # second and a half of it.
        time.sleep(1.5)
        self.assertEqual(self.slot_said("3"), "slot 3 (empty)")
        self.assertEqual(self.slot_said("F10"), "slot 3: saved at tick 420")
        browser.key("ArrowRight", True)
        self.step_to(480)
        browser.key("ArrowRight", False)
        self.assertIsNotNone(frame_difference(self.canvas(), saved))
        heard_before = len(browser.evaluate("window.zephrinAudioLog"))
        self.assertEqual(self.slot_said("F12"), "slot 3: loaded, tick 420")
        self.assertEqual(browser.evaluate("window.zephrinTicks"), 420)
        self.assertIsNone(frame_difference(self.canvas(), saved))
        # The music goes on from where it was at the save, not from its start.
        moves = [line.split() for line in browser.evaluate("window.zephrinAudioLog")[heard_before:]
                 if line.startswith("SetTrackPosition ")]
        self.assertEqual(len(moves), 1, "the track moved to where it was")
        self.assertGreaterEqual(int(moves[0][2]), 1000)
        self.assertEqual(browser.evaluate("Zephrin.audio.streams.size"), 1)
        # And on from there as an unbroken run goes.
        self.step_to(450)
        with open(os.path.join(work, "refs", "start-450.png"), "rb") as f:
            self.assertIsNone(frame_difference(self.canvas(), cdp.png_pixels(f.read())))
        self.slot_list_shows(saved)
        self.states_of_elsewhere_are_refused()

    def slot_list_shows(self, saved):
        """The Saves dialog lists slot 3 with its tick and the moment's picture: the frame at a
        quarter of its size, each pixel the mean of a 4x4 block."""
        browser.evaluate("document.getElementById('tool-slots').click()")
        browser.wait_for("document.querySelectorAll('#dialog ol.slots li').length === 9",
                         what="the slot list")
        rows = browser.evaluate("[...document.querySelectorAll('#dialog ol.slots li span')]"
                                ".map((s) => s.textContent)")
        self.assertEqual(rows[2], "Slot 3, tick 420")
        self.assertEqual(rows[0], "Slot 1, empty")
        got = bytes(browser.evaluate(
            "Array.from(document.querySelectorAll('#dialog ol.slots canvas')[2].getContext('2d')"
            ".getImageData(0, 0, 80, 60).data).filter((v, i) => i % 4 !== 3)"))
        want = Image.frombytes("RGB", saved[:2], saved[2]).reduce(4).tobytes()
        self.assertLessEqual(max(abs(a - b) for a, b in zip(got, want)), 1)
        self.assertGreater(len(set(got)), 16, "a picture, not a blank")
        browser.key("Escape", True)
        browser.key("Escape", False)
        browser.wait_for("document.getElementById('dialog').hidden", what="Esc to close it")

    def states_of_elsewhere_are_refused(self):
        """The state of slot 3 made by another engine version (its version text changed) or in
        another game (its game's identity changed), kept in slots 4 and 5, is refused whole."""
        tweak = """new Promise((done, fail) => {
            const open = indexedDB.open('zephrin-states', 1);
            open.onsuccess = () => {
              const store = open.result.transaction('slots', 'readwrite').objectStore('slots');
              const get = store.get('/kept/#3');
              get.onsuccess = () => {
                const record = get.result;
                const bytes = record.bytes.slice();
                const versionEnd = 17 + bytes[16];
                bytes[17] ^= 1;
                record.bytes = bytes;
                store.put(record, '/kept/#4');
                const other = record.bytes.slice();
                other[17] ^= 1;
                other[versionEnd + 8] ^= 1;
                store.put({ ...record, bytes: other }, '/kept/#5');
                store.transaction.oncomplete = () => done(true);
              };
              get.onerror = fail;
            };
            open.onerror = fail;
          })"""
        browser.evaluate(tweak, await_promise=True)
        before = self.canvas()
        for slot, why in (("4", "the state was saved by another version of the engine"),
                          ("5", "the state was saved in another game")):
            with self.subTest(slot=slot):
                self.slot_said(slot)
                said = self.slot_said("F12")
                self.assertTrue(said.startswith("slot %s: not loaded: %s" % (slot, why)), said)
                self.assertEqual(browser.evaluate("window.zephrinTicks"), 450)
                self.assertIsNone(frame_difference(self.canvas(), before))


class BrokenDataTest(PageTest):

    def test_a_missing_or_broken_pack_shows_a_message(self):
        for name, words in BROKEN.items():
            with self.subTest(data=name):
                self.open(name)
                browser.wait_for("window.zephrinState === 'error'", timeout=30,
                                 what="the page to report the game's data")
                shown = shown_message()
                self.assertEqual(shown[:2], [False, True])
                self.assertIn(words, shown[2])
        # How much of the pack arrived, in the export's record of it.
        self.open("truncated-header")
        browser.wait_for("window.zephrinState === 'error'", timeout=30)
        with open(os.path.join(work, "demo", "Data.bin"), "rb") as f:
            size = len(f.read())
        self.assertIn("24 of {:,} bytes arrived".format(size), shown_message()[2])


def shown_message():
    """#message's [hidden, has a size on the page, text]."""
    return browser.evaluate("(() => { const m = document.querySelector('#message');"
                            " const r = m.getBoundingClientRect();"
                            " return [m.hidden, r.width > 0 && r.height > 0,"
                            " m.textContent]; })()")


class FirefoxTest(PageTest):
    """The same page in a second browser engine: Debian's Firefox ESR, headless, through its
    Marionette port (tests_web/marionette.py). Skipped where it is not installed."""

    @classmethod
    def setUpClass(cls):
        if marionette.find_firefox() is None:
            raise unittest.SkipTest("firefox-esr is not installed")
        cls.fox = marionette.Firefox()

    @classmethod
    def tearDownClass(cls):
        cls.fox.close()

    def test_firefox_shows_the_desktops_frame_and_plays_at_sixty_ticks(self):
        fox = self.fox
        ticks = FREEZE_TICKS[0]
        fox.navigate(server.url + "demo/index.html#replay=right-fern1.txt&freeze=%d&scale=1" %
                     ticks)
        fox.wait_for("document.title.endsWith(' [frozen %d]')" % ticks,
                     what="the replay to freeze in Firefox")
        url = fox.evaluate("document.getElementById('screen').toDataURL('image/png')")
        with open(self.reference(ticks, "png"), "rb") as f:
            self.assertIsNone(frame_difference(
                cdp.png_pixels(base64.b64decode(url.split(",", 1)[1])),
                cdp.png_pixels(f.read())))
        # Live: the ticks keep to 60 a second, and the module music plays (the title's module
        # player fetched and started, no note that it is silent).
        fox.navigate(server.url + "demo/index.html")
        fox.wait_for("window.zephrinState === 'running'", what="the game to run in Firefox")
        fox.wait_for("window.zephrinTicks >= 60", what="the first second")
        start, began = fox.evaluate("[window.zephrinTicks, performance.now()]")
        fox.wait_for("performance.now() - %f >= 2000" % began, what="two seconds")
        end, ended = fox.evaluate("[window.zephrinTicks, performance.now()]")
        self.assertAlmostEqual((end - start) / ((ended - began) / 1000), 60, delta=4)
        fox.wait_for("Zephrin.audio.tuneReady && Zephrin.audio.tunePlaying", timeout=30,
                     what="the title's module music in Firefox")
        self.assertTrue(fox.evaluate("document.getElementById('note').hidden"))


class HostingTest(PageTest):
    """The ways hosting sites and players open a page wrongly: each says what is wrong and what
    to do, where the page would otherwise wait forever or stay blank."""

    def test_each_hosting_failure_says_what_is_wrong(self):
        cases = (
            ("from a file", "file://" + os.path.join(work, "demo", "index.html"),
             "cannot run from a file"),
            ("sandboxed without allow-same-origin", server.url + "sandboxed/demo/index.html",
             "allow-same-origin"),
            ("a folder without its last slash", server.url + "no-slash/demo",
             'missing its last "/"'),
        )
        for name, url, words in cases:
            with self.subTest(name):
                browser.set_viewport(1024, 768)
                browser.navigate(url)
                browser.wait_for("document.readyState === 'complete' &&"
                                 " window.zephrinState === 'error'", timeout=30,
                                 what="the page to say what is wrong")
                shown = shown_message()
                self.assertEqual(shown[:2], [False, True])
                self.assertIn(words, shown[2])
        # The slash's message links the address that works.
        self.assertEqual(browser.evaluate("document.querySelector('#message a').href"),
                         server.url + "no-slash/demo/")

    def test_module_music_without_a_secure_context_shows_a_note(self):
        # Plain http from a name that is not this machine's: no audio worklet for the module
        # player, but the game plays and the page says why the music is silent.
        browser.set_viewport(1024, 768)
        browser.navigate("http://%s:%d/demo/index.html" % (cdp.Browser.NON_LOCAL_NAME,
                                                           server.port))
        browser.wait_for("window.zephrinState === 'running'", what="the game to run")
        self.assertFalse(browser.evaluate("window.isSecureContext"))
        browser.wait_for("!document.getElementById('note').hidden", timeout=30,
                         what="the note on the module music")
        self.assertIn("secure", browser.evaluate("document.getElementById('note').textContent"))
        self.run_ticks(30)


class OfflineTest(PageTest):

    def test_a_second_visit_plays_offline(self):
        # The page kept by its service worker on the first visit plays with its server gone.
        site = cdp.StaticServer(os.path.join(work, "offline-site"))
        url = site.url + "demo/index.html"
        try:
            browser.set_viewport(1024, 768)
            browser.navigate(url)
            browser.wait_for("window.zephrinState === 'running' &&"
                             " navigator.serviceWorker.controller !== null", timeout=30,
                             what="the offline copy to take the page")
            browser.wait_for("caches.keys().then(async (names) => { for (const n of names) {"
                             " if (await (await caches.open(n)).match('Data.bin')) return true; }"
                             " return false; })", timeout=30, what="the game to be kept",
                             await_promise=True)
        finally:
            site.close()
        browser.navigate(url)
        browser.wait_for("window.zephrinState === 'running'", what="the game to run offline")
        self.run_ticks(30)
        # An export told not to keep an offline copy has no service worker.
        self.assertFalse(os.path.exists(os.path.join(work, "no-touch", "sw.js")))
        with open(os.path.join(work, "no-touch", "page.json")) as f:
            self.assertFalse(json.load(f)["offline"])


class PinchTest(PageTest):
    """Zoom gestures and fingers that begin outside the game, in a browser of its own: fingers
    lift one at a time here, after which Chromium's emulation gives later pages no touches."""

    def setUp(self):
        self.phone = cdp.Browser()
        self.addCleanup(self.phone.close)
        self.phone.emulate_touch(True)
        self.phone.set_viewport(844, 390, scale=3, mobile=True)
        self.phone.navigate(server.url + "demo/index.html#step=1")
        self.phone.wait_for("window.zephrinState === 'running'", what="the game to run")

    def centre(self, selector):
        return self.phone.evaluate("(r => [r.x + r.width / 2, r.y + r.height / 2])"
                                   "(document.querySelector(%s).getBoundingClientRect())" %
                                   json.dumps(selector))

    def held(self):
        return self.phone.evaluate("[...document.querySelectorAll('#pad .held')]"
                                   ".map((e) => e.id)")

    def test_no_zoom_and_every_finger_releases_what_it_held(self):
        b = self.phone
        # Two fingers spreading apart (on a page that allows zooming, 5x), starting on the
        # toolbar, then on the picture, lifted together.
        for where in ("#toolbar", "#screen"):
            with self.subTest(spread_from=where):
                x, y = self.centre(where)
                b.touch("start", {0: (x - 10, y), 1: (x + 10, y)})
                for step in range(1, 20):
                    b.touch("move", {0: (x - 10 - 10 * step, y), 1: (x + 10 + 10 * step, y)})
                b.touch("end", {})
                self.assertEqual(b.evaluate("visualViewport.scale"), 1)
                self.assertEqual(self.held(), [])
        right, left = self.centre("#pad-right"), self.centre("#pad-left")
        # A cancelled touch, and the window losing the focus, release what the finger held.
        for release in ("cancel", "blur"):
            with self.subTest(release=release):
                b.touch("start", {0: right})
                self.assertEqual(self.held(), ["pad-right"])
                if release == "cancel":
                    b.send("Input.dispatchTouchEvent", type="touchCancel", touchPoints=[])
                else:
                    b.evaluate("window.dispatchEvent(new Event('blur'))")
                self.assertEqual(self.held(), [])
                if release != "cancel":
                    b.touch("end", {})
        # A finger that began on the toolbar holds nothing wherever it goes; a finger on the
        # d-pad holds until it lifts, though the other stays down.
        b.touch("start", {0: self.centre("#toolbar")})
        b.touch("move", {0: right})
        self.assertEqual(self.held(), [])
        b.touch("start", {0: right, 1: left})
        self.assertEqual(self.held(), ["pad-left"])
        b.touch("end", {1: left})
        self.assertEqual(self.held(), [])
        b.touch("end", {})
        self.assertEqual(self.held(), [])

    def test_a_replay_is_only_a_file_beside_the_page(self):
        # A link to the page is anyone's to make: no URL, no other folder, no dot file.
        for name in ["http://127.0.0.1:9/right-fern1.txt", "//example.com/x.txt",
                     "../demo/right-fern1.txt", "%2Fetc%2Fpasswd", "sub/right-fern1.txt",
                     ".hidden"]:
            with self.subTest(replay=name):
                self.open("demo", "replay=" + name)
                browser.wait_for("window.zephrinState === 'error'", timeout=30,
                                 what="the page to refuse the replay")
                shown = browser.evaluate("document.querySelector('#message').textContent")
                self.assertIn("only the name of a file beside the page", shown)


class TouchTest(PageTest):
    """A phone: touch emulated, a mobile viewport three device pixels to the CSS pixel."""

    VIEWPORTS = {"landscape": (844, 390), "portrait": (390, 844)}

    def setUp(self):
        browser.emulate_touch(True)
        self.addCleanup(browser.emulate_touch, False)

    def open_phone(self, page, viewport, fragment=""):
        browser.set_viewport(*self.VIEWPORTS[viewport], scale=3, mobile=True)
        browser.navigate(server.url + page + "/index.html" + ("#" + fragment if fragment else ""))
        browser.wait_for("window.zephrinState === 'running'", what=page + " to run")

    def box(self, selector):
        return browser.evaluate("(() => { const r = document.querySelector(%s)"
                                ".getBoundingClientRect(); return [r.x, r.y, r.width, r.height];"
                                " })()" % json.dumps(selector))

    def centre(self, selector):
        x, y, width, height = self.box(selector)
        return (x + width / 2, y + height / 2)

    def pad_shown(self):
        return browser.evaluate("!document.getElementById('pad').hidden")

    # Phones from the smallest on: the CSS pixel sizes and device pixels per CSS pixel.
    PHONES = ((280, 480, 2), (320, 568, 2), (360, 640, 3), (844, 390, 3), (640, 360, 2))
    CONTROLS = ("#pad-up", "#pad-down", "#pad-left", "#pad-right", "#pad-a", "#pad-b", "#pad-c",
                "#pad-start")

    def test_buttons_hold_only_their_own_control_at_every_size(self):
        # A finger at the centre of each control holds that one only (no control's reach
        # overlaps another's), and the toolbar stays on one line inside the screen.
        for width, height, scale in self.PHONES:
            with self.subTest(phone="%dx%d" % (width, height)):
                browser.set_viewport(width, height, scale=scale, mobile=True)
                browser.navigate(server.url + "demo/index.html#step=1")
                browser.wait_for("window.zephrinState === 'running'", what="the game to run")
                self.assertTrue(self.pad_shown())
                for control in self.CONTROLS:
                    x, y, w, h = self.box(control)
                    self.assertTrue(x >= 0 and y >= 0 and x + w <= width and y + h <= height,
                                    "%s is outside the screen" % control)
                    browser.touch("start", {0: (x + w / 2, y + h / 2)})
                    held = browser.evaluate("[...document.querySelectorAll('#pad .held')]"
                                            ".map((e) => '#' + e.id)")
                    browser.touch("end", {})
                    self.assertEqual(held, [control])
                tops = browser.evaluate("[...document.querySelectorAll('#toolbar button')]"
                                        ".map((b) => { const r = b.getBoundingClientRect();"
                                        " return [r.top, r.right]; })")
                self.assertEqual(len({round(top) for top, _ in tops}), 1, "the toolbar wraps")
                self.assertLessEqual(max(right for _, right in tops), width)
                # Shown over the picture (640x360: 3x with the toolbar over it, 2x below it) by
                # a tap on the picture, the toolbar covers no control.
                browser.touch("start", {0: self.centre("#screen")})
                browser.touch("end", {})
                browser.wait_for("document.body.dataset.toolbarShown === '1' && (r => r.top >= 0"
                                 " && r.bottom <= innerHeight + 0.5)(document.getElementById("
                                 "'toolbar').getBoundingClientRect())", timeout=5,
                                 what="the toolbar to be shown")
                bar = self.box("#toolbar")
                for control in self.CONTROLS:
                    x, y, w, h = self.box(control)
                    self.assertFalse(x < bar[0] + bar[2] and bar[0] < x + w and
                                     y < bar[1] + bar[3] and bar[1] < y + h,
                                     "the toolbar covers %s" % control)

    def test_picture_and_controls_fit_a_phone(self):
        for viewport, (width, height) in self.VIEWPORTS.items():
            with self.subTest(viewport=viewport):
                self.open_phone("demo", viewport)
                self.assertTrue(self.pad_shown(), "no on-screen controls on a touch screen")
                scroll = browser.evaluate("[document.documentElement.scrollWidth,"
                                          " document.documentElement.scrollHeight]")
                self.assertLessEqual(scroll, [width, height], "the page scrolls")
                # The largest whole multiple in device pixels: 4 in landscape (a 390-pixel-high
                # screen less the toolbar), 3 in portrait (390 wide).
                picture = self.box("#screen")
                self.assertEqual([round(v * 3) for v in picture[2:]],
                                 [1280, 960] if viewport == "landscape" else [960, 720])
                boxes = {name: self.box(name) for name in
                         ("#screen", "#pad-dpad", "#pad-buttons", "#pad-start", "#toolbar")}
                for name, (x, y, w, h) in boxes.items():
                    self.assertTrue(x >= 0 and y >= 0 and x + w <= width and y + h <= height,
                                    "%s is outside the screen: %s" % (name, boxes[name]))
                toolbar_top = boxes["#toolbar"][1]
                for name in ("#pad-dpad", "#pad-buttons", "#pad-start"):
                    x, y, w, h = boxes[name]
                    self.assertLessEqual(y + h, toolbar_top, name + " covers the toolbar")
                    if viewport == "portrait":
                        self.assertGreaterEqual(y, picture[1] + picture[3],
                                                name + " is not below the picture")
                    else:
                        self.assertTrue(x + w <= picture[0] + 1 or x >= picture[0] + picture[2] - 1,
                                        name + " covers the picture on a wide screen")

    def test_fingers_play_as_the_keys_do(self):
        # Held to `zephrin-tool run` at each checked tick; each phase's fingers are all those
        # down on the screen. A lifts while Right stays down, after which this browser's later
        # pages get no touches (cdp.Browser.touch): the tests after this one do not touch.
        self.open_phone("demo", "landscape", "step=1")
        fingers = {"S": "#pad-start", "R": "#pad-right", "A": "#pad-a"}
        down = {}
        for (tick, keys), (next_tick, _) in zip(TOUCH_PHASES, TOUCH_PHASES[1:]):
            browser.wait_for("window.zephrinTicks === %d" % tick, what="tick %d" % tick)
            wanted = {i: self.centre(fingers[k]) for i, k in enumerate("SRA") if k in keys}
            gone = {i: p for i, p in down.items() if i not in wanted}
            if gone:
                browser.touch("end", gone)
            if set(wanted) - set(down):
                browser.touch("start", wanted)
            down = wanted
            browser.evaluate("zephrinStep(%d)" % (next_tick - tick))
            if next_tick in TOUCH_CHECKED:
                browser.wait_for("window.zephrinTicks === %d" % next_tick,
                                 what="tick %d" % next_tick)
                with self.subTest(tick=next_tick):
                    with open(self.touch_reference(next_tick, "touch"), "rb") as f:
                        self.assertIsNone(frame_difference(self.canvas(),
                                                           cdp.png_pixels(f.read())))
        browser.touch("end", {})
        # The runner's states show what those frames are: Right ran the hero forward, and A made
        # it jump while running.
        touch, no_right, no_a = (self.state(name, tick) for name, tick in
                                 (("touch", 480), ("no-right", 480), ("no-a", 520)))
        self.assertGreater(touch["players"][0]["XPos"], no_right["players"][0]["XPos"] + (16 << 16))
        jump = self.state("touch", 520)["players"][0]
        self.assertLess(jump["YPos"], no_a["players"][0]["YPos"] - (8 << 16))
        self.assertGreater(jump["XVelocity"], 0)

    def test_controls_make_way_for_a_key_or_a_pad_and_come_back_at_a_touch(self):
        self.open_phone("demo", "portrait", "step=1")
        browser.key("ArrowRight", True)
        browser.key("ArrowRight", False)
        self.assertFalse(self.pad_shown(), "a key left the on-screen controls shown")
        self.assertEqual(browser.evaluate("document.body.dataset.pad"), "")
        browser.touch("start", {0: self.centre("#screen")})
        browser.touch("end", {})
        self.assertTrue(self.pad_shown(), "a touch did not bring the controls back")
        # A pad's button pressed (the browser's pads stood in for) hides them too.
        browser.evaluate("navigator.getGamepads = () => [{connected: true, axes: [0, 0],"
                         " buttons: [{pressed: false}, {pressed: true}]}]")
        browser.wait_for("document.getElementById('pad').hidden", timeout=10,
                         what="a pad's button to hide the controls")
        # A game exported without them never shows them, touched or not.
        self.open_phone("no-touch", "portrait", "step=1")
        browser.evaluate("window.testTouches = 0; document.addEventListener('touchstart',"
                         " () => ++window.testTouches)")
        browser.touch("start", {0: self.centre("#screen")})
        browser.touch("end", {})
        self.assertEqual(browser.evaluate("window.testTouches"), 1)
        self.assertFalse(self.pad_shown())
        self.assertEqual(self.box("#screen")[2:], [320, 240])

    def test_size_and_opacity_are_kept_for_the_session(self):
        self.open_phone("demo", "landscape", "step=1")
        ring = self.box("#pad-dpad")[2]
        browser.evaluate("document.getElementById('tool-controls').click()")
        browser.wait_for("document.querySelector('#dialog fieldset input') !== null",
                         what="the controls dialog")
        browser.evaluate("""(() => {
            const [size, opacity] = document.querySelectorAll('#dialog fieldset input');
            size.value = 1.5;
            size.dispatchEvent(new Event('input'));
            opacity.value = 0.3;
            opacity.dispatchEvent(new Event('input'));
        })()""")
        for reload in (False, True):
            with self.subTest(reloaded=reload):
                if reload:
                    self.open_phone("demo", "landscape", "step=1")
                self.assertAlmostEqual(self.box("#pad-dpad")[2], ring * 1.5, delta=1)
                self.assertAlmostEqual(float(browser.evaluate(
                    "getComputedStyle(document.getElementById('pad')).opacity")), 0.3)
                scroll = browser.evaluate("[document.documentElement.scrollWidth,"
                                          " document.documentElement.scrollHeight]")
                self.assertLessEqual(scroll, list(self.VIEWPORTS["landscape"]))
        browser.evaluate("sessionStorage.clear()")

    def test_a_tap_starts_the_sound(self):
        # A browser of its own that lets a page make sound only after a click, tap or key, as
        # phones do. Touch devices count a tap only when the finger lifts: the sound must start
        # from inside that event's handler.
        phone = cdp.Browser(autoplay=False)
        try:
            phone.emulate_touch(True)
            phone.set_viewport(390, 844, scale=3, mobile=True)
            phone.navigate(server.url + "demo/index.html")
            phone.wait_for("window.zephrinState === 'waiting'", what="the page to wait")
            self.assertEqual(phone.evaluate("document.getElementById('start').textContent"),
                             "tap to start")
            x, y = phone.evaluate("(r => [r.x + r.width / 2, r.y + r.height / 2])"
                                  "(document.getElementById('screen').getBoundingClientRect())")
            phone.touch("start", {0: (x, y)})
            phone.touch("end", {})
            phone.wait_for("window.zephrinState === 'running' &&"
                           " Zephrin.audio.ctx.state === 'running'", timeout=10,
                           what="the sound to start at the tap")
        finally:
            phone.close()

    def touch_reference(self, ticks, name):
        return os.path.join(work, "refs", "%s-%d.png" % (name, ticks))

    def state(self, name, ticks):
        with open(os.path.join(work, "refs", "%s-%d.json" % (name, ticks))) as f:
            return json.load(f)


def fail_loudly(why):
    """A run without the browser is not a run of these tests: said in a banner, and it fails."""
    bar = "=" * 86
    sys.stderr.write("\n%s\n== ERROR: the web page tests did NOT run: %s.\n"
                     "== Install chromium and python3-pil (scripts/setup-deps does).\n%s\n"
                     % (bar, why, bar))
    sys.exit(1)


if __name__ == "__main__":
    if cdp.environment_problem() is None:
        try:
            subprocess.run([cdp.find_chromium(), "--version"], check=True, timeout=60,
                           capture_output=True)
        except (OSError, subprocess.SubprocessError) as error:
            fail_loudly("chromium cannot run here (%s)" % error)
    else:
        fail_loudly(cdp.environment_problem())
    unittest.main(verbosity=2)
