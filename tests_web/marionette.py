"""A small driver for a headless Firefox through its Marionette port (the remote protocol its
own test harnesses use: JSON messages, each framed as `LENGTH:JSON`, over TCP), for the web
page's tests in a second browser engine.

Firefox is Debian's `firefox-esr`; every browser gets a fresh profile folder, removed when it is
closed.
"""

import json
import os
import shutil
import socket
import subprocess
import tempfile
import time

import cdp
from cdp import process_group


def find_firefox():
    """The browser program, or None where there is none."""
    for name in ("firefox-esr", "firefox"):
        path = shutil.which(name)
        if path:
            return path
    return None


class Firefox:
    """A headless Firefox with one page, driven through Marionette."""

    # The profile's settings: no first-run pages, updates or telemetry; pages may make sound
    # without a click first (as the Chromium tests allow).
    PREFS = {
        "marionette.port": 0, "browser.shell.checkDefaultBrowser": False,
        "browser.startup.homepage_override.mstone": "ignore", "app.update.enabled": False,
        "datareporting.policy.dataSubmissionEnabled": False, "toolkit.telemetry.enabled": False,
        "browser.aboutwelcome.enabled": False, "media.autoplay.default": 0,
        "media.autoplay.blocking_policy": 0, "network.captive-portal-service.enabled": False,
        "network.connectivity-service.enabled": False, "extensions.update.enabled": False,
        "browser.safebrowsing.malware.enabled": False,
        "browser.safebrowsing.phishing.enabled": False, "media.volume_scale": "0.0",
    }

    def __init__(self, width=1024, height=768):
        self.profile = tempfile.mkdtemp(prefix="zephrin-firefox-")
        port = cdp.free_port()
        prefs = dict(self.PREFS, **{"marionette.port": port})
        with open(os.path.join(self.profile, "user.js"), "w") as f:
            for key, value in prefs.items():
                f.write("user_pref(%s, %s);\n" % (json.dumps(key), json.dumps(value)))
        env = dict(os.environ, MOZ_HEADLESS="1", MOZ_HEADLESS_WIDTH=str(width),
                   MOZ_HEADLESS_HEIGHT=str(height))
        self.process = process_group.popen(
            [find_firefox(), "--headless", "--marionette", "--no-remote", "--profile",
             self.profile, "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
        self.next_id = 0
        self.socket = None
        try:
            self._connect(port, time.monotonic() + 60)
            self.send("WebDriver:NewSession", capabilities={})
        except Exception:
            self.close()
            raise

    def _connect(self, port, deadline):
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise RuntimeError("firefox stopped at start (status %d)" %
                                   self.process.returncode)
            try:
                self.socket = socket.create_connection(("127.0.0.1", port), timeout=60)
                self._receive()  # the server's greeting
                return
            except OSError:
                self.socket = None
                time.sleep(0.1)
        raise RuntimeError("firefox did not open its Marionette port")

    def close(self):
        if self.socket is not None:
            try:
                self.socket.close()
            except OSError:
                pass
            self.socket = None
        cdp.stop_browser(self.process, self.profile)

    def _receive(self):
        length = b""
        while not length.endswith(b":"):
            byte = self.socket.recv(1)
            if not byte:
                raise OSError("firefox closed its Marionette port")
            length += byte
        size, data = int(length[:-1]), b""
        while len(data) < size:
            chunk = self.socket.recv(size - len(data))
            if not chunk:
                raise OSError("firefox closed its Marionette port")
            data += chunk
        return json.loads(data)

    def send(self, command, **params):
        """Sends one command and returns its result."""
        self.next_id += 1
        message = json.dumps([0, self.next_id, command, params]).encode()
        self.socket.sendall(b"%d:%s" % (len(message), message))
        while True:
            reply = self._receive()
            if isinstance(reply, list) and len(reply) == 4 and reply[1] == self.next_id:
                if reply[2]:
                    raise cdp.ProtocolError("%s: %s" % (command, reply[2]))
                return reply[3]

    def evaluate(self, expression):
        """The value of a JavaScript expression in the page."""
        return self.send("WebDriver:ExecuteScript", script="return (%s);" % expression,
                         args=[])["value"]

    def wait_for(self, expression, timeout=60, what=None):
        return cdp.poll_until(lambda: self.evaluate(expression), timeout, what or expression)

    def navigate(self, url):
        self.send("WebDriver:Navigate", url="about:blank")
        self.send("WebDriver:Navigate", url=url)
