"""A small driver for a headless Chromium through its DevTools protocol, and a static file server
for the page, for the web page's tests.

Chromium is Debian's (`chromium`); the protocol is spoken over a WebSocket with Debian's
`python3-websocket`. Every browser gets a fresh profile folder, removed when it is closed.
"""

import base64
import http.client
import io
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

import websocket

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                                "tests", "support"))
import process_group  # noqa: E402


def find_chromium():
    """The browser program, or None where there is none."""
    for name in ("chromium", "chromium-browser"):
        path = shutil.which(name)
        if path:
            return path
    return None


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for_port(port, deadline):
    while time.monotonic() < deadline:
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=1):
                return True
        except OSError:
            time.sleep(0.05)
    return False


def stop_browser(process, profile):
    """Ends a browser and what it started (asked to stop, killed after 10 s) and removes its
    profile folder."""
    process_group.end(process)
    shutil.rmtree(profile, ignore_errors=True)


def poll_until(read, timeout, what):
    """Calls `read` until it gives a true value, and returns that. Raises TimeoutError after
    `timeout` seconds (a bound against a page that hangs, not a measure of speed)."""
    deadline = time.monotonic() + timeout
    while True:
        value = read()
        if value:
            return value
        if time.monotonic() > deadline:
            raise TimeoutError("waited %ds for %s" % (timeout, what))
        time.sleep(0.05)


class StaticServer:
    """Python's http.server serving `folder` on 127.0.0.1 on a free port, with the hosting
    sites' ways of tests_web/static_server.py."""

    def __init__(self, folder):
        self.port = free_port()
        self.process = process_group.popen(
            [sys.executable, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                          "static_server.py"), str(self.port), str(folder)],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if not wait_for_port(self.port, time.monotonic() + 20):
            self.close()
            raise RuntimeError("the static file server did not start")
        self.url = "http://127.0.0.1:%d/" % self.port

    def close(self):
        process_group.end(self.process)


class ProtocolError(Exception):
    pass


class Browser:
    """A headless Chromium with one page, driven through the DevTools protocol."""

    # NON_LOCAL_NAME reaches this machine's servers under a name that is not this machine's: a
    # page served from it over plain http is not a secure context.
    NON_LOCAL_NAME = "zephrin-host.test"
    FLAGS = [
        "--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
        "--disable-background-networking", "--disable-component-update", "--disable-sync",
        "--mute-audio", "--host-resolver-rules=MAP %s 127.0.0.1" % NON_LOCAL_NAME,
    ]
    # Chromium refuses to run as root with its sandbox on.
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        FLAGS.append("--no-sandbox")

    def __init__(self, program=None, width=800, height=600, autoplay=True):
        """`autoplay`: pages may start sound without a click, tap or key first (else the
        browser's own rule holds: sound only after one)."""
        self.profile = tempfile.mkdtemp(prefix="zephrin-chromium-")
        port = free_port()
        flags = self.FLAGS + (["--autoplay-policy=no-user-gesture-required"] if autoplay else [])
        # In a session of its own: the browser's renderers and helpers end with it.
        self.process = process_group.popen(
            [program or find_chromium()] + flags +
            ["--user-data-dir=" + self.profile, "--remote-debugging-port=%d" % port,
             "--window-size=%d,%d" % (width, height), "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.next_id = 0
        self.events = []
        try:
            self.socket = websocket.create_connection(
                self._page_socket(port, time.monotonic() + 60), timeout=60,
                suppress_origin=True)
            self.send("Page.enable")
            self.send("Runtime.enable")
        except Exception:
            self.close()
            raise

    def _page_socket(self, port, deadline):
        """The WebSocket address of the first page, once the browser answers."""
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise RuntimeError("chromium stopped at start (status %d)" % self.process.returncode)
            try:
                c = http.client.HTTPConnection("127.0.0.1", port, timeout=5)
                c.request("GET", "/json/list")
                targets = json.loads(c.getresponse().read())
                c.close()
                for t in targets:
                    if t.get("type") == "page" and "webSocketDebuggerUrl" in t:
                        return t["webSocketDebuggerUrl"]
            except (OSError, ValueError, http.client.HTTPException):
                pass
            time.sleep(0.1)
        raise RuntimeError("chromium did not open its DevTools port")

    def close(self):
        if getattr(self, "socket", None) is not None:
            try:
                self.socket.close()
            except Exception:
                pass
            self.socket = None
        stop_browser(self.process, self.profile)

    # --- The protocol ---------------------------------------------------------------------

    def send(self, method, **params):
        """Sends one command and returns its result; events that arrive meanwhile are kept."""
        self.next_id += 1
        wanted = self.next_id
        self.socket.send(json.dumps({"id": wanted, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == wanted:
                if "error" in message:
                    raise ProtocolError("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            if "method" in message:
                self.events.append(message)

    def evaluate(self, expression, await_promise=False):
        """The value of a JavaScript expression in the page (JSON-able values only)."""
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=await_promise)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text")
            raise ProtocolError("%s: %s" % (expression, text))
        return result["result"].get("value")

    def wait_for(self, expression, timeout=60, what=None, await_promise=False):
        """Polls until the expression (or, with `await_promise`, the promise it gives) is true;
        returns its value. Raises TimeoutError after `timeout` seconds."""
        return poll_until(lambda: self.evaluate(expression, await_promise), timeout,
                          what or expression)

    def navigate(self, url):
        """Opens `url` afresh (a new document even when only the fragment differs)."""
        self.send("Page.navigate", url="about:blank")
        self.wait_for("location.href === 'about:blank' && document.readyState === 'complete'")
        self.send("Page.navigate", url=url)

    def set_viewport(self, width, height, scale=1, mobile=False):
        self.send("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=scale, mobile=mobile)

    def emulate_touch(self, on):
        """A touch screen (five fingers) instead of a mouse, or back."""
        self.send("Emulation.setTouchEmulationEnabled", enabled=on, maxTouchPoints=5)
        self.send("Emulation.setEmitTouchEventsForMouse", enabled=on, configuration="mobile")

    def touch(self, kind, points):
        """One touch event, fingers as {id: (x, y)} in CSS pixels: `kind` "start" or "move" with
        every finger down after it (new ones touch down), "end" with the fingers that lift (an
        empty `points`: all of them).

        Chromium's emulation (Debian's 156) delivers no touches at all to the pages opened
        after one where some fingers lifted while others stayed down: a test that does that
        comes last among those of its browser that touch."""
        self.send("Input.dispatchTouchEvent", type="touch" + kind.capitalize(),
                  touchPoints=[{"x": x, "y": y, "id": i} for i, (x, y) in points.items()])

    def screenshot(self, clip=None):
        """The visible page, or the [x, y, width, height] part of it, as PNG bytes."""
        params = {"format": "png"}
        if clip:
            params["clip"] = dict(zip(("x", "y", "width", "height"), clip), scale=1)
        return base64.b64decode(self.send("Page.captureScreenshot", **params)["data"])

    def canvas_png(self, selector="#screen"):
        """The canvas's own pixels (its backing store, whatever its size on the page) as PNG
        bytes."""
        url = self.evaluate("document.querySelector(%s).toDataURL('image/png')" %
                            json.dumps(selector))
        return base64.b64decode(url.split(",", 1)[1])

    # --- The keyboard -----------------------------------------------------------------------

    # key, code and the Windows virtual key code Chromium needs to fill in keyCode.
    KEYS = {
        "Enter": ("Enter", "Enter", 13), "NumpadEnter": ("Enter", "NumpadEnter", 13),
        "Tab": ("Tab", "Tab", 9), " ": (" ", "Space", 32), "F5": ("F5", "F5", 116),
        "ArrowLeft": ("ArrowLeft", "ArrowLeft", 37),
        "ArrowUp": ("ArrowUp", "ArrowUp", 38), "ArrowRight": ("ArrowRight", "ArrowRight", 39),
        "ArrowDown": ("ArrowDown", "ArrowDown", 40), "a": ("a", "KeyA", 65),
        "s": ("s", "KeyS", 83), "d": ("d", "KeyD", 68), "Escape": ("Escape", "Escape", 27),
        "j": ("j", "KeyJ", 74), "F10": ("F10", "F10", 121), "F12": ("F12", "F12", 123),
    }
    KEYS.update({str(n): (str(n), "Digit%d" % n, 48 + n) for n in range(1, 10)})

    def key(self, name, down):
        key, code, vk = self.KEYS[name]
        params = {"type": "keyDown" if down else "keyUp", "key": key, "code": code,
                  "windowsVirtualKeyCode": vk, "nativeVirtualKeyCode": vk}
        if code.startswith("Numpad"):
            params["location"] = 3
        # Keys that type a character (Enter types a carriage return, which presses a button).
        if down and (len(key) == 1 or key == "Enter"):
            params["text"] = "\r" if key == "Enter" else key
        self.send("Input.dispatchKeyEvent", **params)


def png_pixels(data):
    """(width, height, RGB bytes) of a PNG, through PIL."""
    from PIL import Image
    with Image.open(io.BytesIO(data)) as image:
        rgb = image.convert("RGB")
        return rgb.width, rgb.height, rgb.tobytes()


def environment_problem():
    """Why the browser tests cannot run here, or None."""
    if find_chromium() is None:
        return "no chromium installed"
    try:
        import PIL  # noqa: F401
    except ImportError:
        return "python3-pil is not installed"
    return None


if __name__ == "__main__":
    b = Browser()
    try:
        print(b.evaluate("navigator.userAgent"))
    finally:
        b.close()
