#!/usr/bin/env python3
"""The script debugger through its protocol, as an editor drives it.

A copy of the demo project is launched headless by `zephrin-tool dap`: a conditional breakpoint
in the hero's script stops at its line, the variables there hold what the headless runner's
state dump holds after the same ticks, steps go line by line and out of the sub, a log point
writes its message with the values filled in, a continue runs on and a pause stops again.

Run: tests_dap/dap_test.py TOOL DEMO_PROJECT (ctest runs it after a release build).
"""
import json
import os
import queue
import re
import shutil
import subprocess
import sys
import tempfile
import socket
import threading
import time
import unittest

# The framing of messages, shared with the language server's client.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests_lsp"))
from framing import framed, read_messages  # noqa: E402
# Programs in process groups of their own, shared with the other Python tests.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                                "tests", "support"))
import process_group  # noqa: E402

TOOL = None
DEMO = None
TIMEOUT = 30


class Client:
    """A Debug Adapter Protocol client over the adapter's stdin and stdout."""

    def __init__(self, *args, env=None):
        # In a session of its own: a game the adapter starts ends with it.
        self.proc = process_group.popen([TOOL, "dap", *args], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
        self.seq = 1
        self.messages = queue.Queue()
        self.events = []
        self.errors = queue.Queue()  # lines on the adapter's stderr (and a started game's)
        threading.Thread(target=self._read, daemon=True).start()
        threading.Thread(target=self._read_errors, daemon=True).start()

    def _read_errors(self):
        for line in self.proc.stderr:
            self.errors.put(line.decode(errors="replace").rstrip("\n"))

    def error_line(self, pattern):
        """The first stderr line that matches `pattern` (waiting for it)."""
        while True:
            line = self.errors.get(timeout=TIMEOUT)
            m = re.search(pattern, line)
            if m:
                return m

    def _read(self):
        read_messages(self.proc.stdout, self.messages)

    def send_raw(self, data):
        self.proc.stdin.write(data)
        self.proc.stdin.flush()

    def send(self, command, arguments=None):
        body = {"seq": self.seq, "type": "request", "command": command}
        if arguments is not None:
            body["arguments"] = arguments
        self.seq += 1
        self.send_raw(framed(body))
        return body["seq"]

    def _next(self):
        m = self.messages.get(timeout=TIMEOUT)
        if m is None:
            raise AssertionError("the adapter closed its output")
        if m["type"] == "event":
            self.events.append(m)
        return m

    def request(self, command, arguments=None):
        seq = self.send(command, arguments)
        while True:
            m = self._next()
            if m["type"] == "response" and m["request_seq"] == seq:
                return m

    def event(self, name):
        """The first event of that name not yet taken (waiting for it)."""
        while True:
            for i, m in enumerate(self.events):
                if m["event"] == name:
                    return self.events.pop(i)["body"]
            self._next()

    def close(self):
        try:
            self.proc.stdin.close()
        except OSError:
            pass
        try:
            return self.proc.wait(timeout=TIMEOUT)
        finally:
            # An adapter that does not end is ended with its group; a game it left running on
            # purpose (terminateDebuggee false) stays for the test (the script's end ends it).
            if self.proc.poll() is None:
                process_group.end(self.proc, grace=0)
            self.proc.stdout.close()


def variables(client, scope_name):
    scopes = client.request("scopes", {"frameId": 1})["body"]["scopes"]
    ref = next(s["variablesReference"] for s in scopes if s["name"] == scope_name)
    found = client.request("variables", {"variablesReference": ref})["body"]["variables"]
    return {v["name"]: int(v["value"]) for v in found}


def top_frame(client):
    frames = client.request("stackTrace", {"threadId": 1})["body"]["stackFrames"]
    assert frames, "no frame while stopped"
    return frames[0]


class DebugAdapterTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="zephrin-dap-")
        self.project = os.path.join(self.dir, "demo")
        os.makedirs(self.project)
        for name in ("assets", "zephrin.json", "game.json"):
            src = os.path.join(DEMO, name)
            (shutil.copytree if os.path.isdir(src) else shutil.copy)(
                src, os.path.join(self.project, name))
        self.hero = os.path.join(self.project, "assets", "Scripts", "Juno.txt")
        with open(self.hero, newline="") as f:
            self.hero_lines = f.read().split("\r\n")
        # Hold Right from the start: the hero runs along the first act.
        self.input = os.path.join(self.dir, "right.txt")
        with open(self.input, "w") as f:
            f.write("0 R\n")

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def line_of(self, text, after=0):
        """1-based line of the first line from `after` on whose text (stripped) is `text`."""
        for n, line in enumerate(self.hero_lines[after:], start=after + 1):
            if line.strip() == text:
                return n
        raise AssertionError("no line '%s' in the hero's script" % text)

    def state_after(self, ticks):
        out = os.path.join(self.dir, "state.json")
        subprocess.run([TOOL, "run", "--data", os.path.join(self.project, "build"),
                        "--stage", "REGULAR:0", "--input", self.input, "--ticks", str(ticks),
                        "--state", out], check=True, timeout=TIMEOUT, stderr=subprocess.DEVNULL)
        with open(out) as f:
            return json.load(f)

    def test_breakpoint_variables_steps_log_point_continue_pause(self):
        main = self.line_of("subPlayerMain")
        # Straight-line code near the end of PlayerMain, run every tick while alive.
        y_line = self.line_of("TempValue0 = Player.YPos", main)
        shift_line = self.line_of("TempValue0 >>= 16", y_line)
        bottom_line = self.line_of("TempValue1 = Stage.YBoundary2", shift_line)
        ground_state = self.line_of("subPlayerState STATE_GROUND")

        c = Client()
        try:
            init = c.request("initialize", {"adapterID": "zephrin", "linesStartAt1": True})
            self.assertTrue(init["success"])
            self.assertTrue(init["body"]["supportsConditionalBreakpoints"])
            self.assertTrue(init["body"]["supportsLogPoints"])
            launch = c.request("launch", {"project": self.project, "headless": True,
                                          "stage": "REGULAR:0", "input": self.input})
            self.assertTrue(launch["success"], launch.get("message"))
            c.event("initialized")
            # Before the stage is loaded no code is there to break in; the stage's load places
            # each breakpoint, one on a comment line at the next line with code.
            bps = c.request("setBreakpoints", {
                "source": {"path": self.hero},
                "breakpoints": [{"line": y_line, "condition": "Player.Speed > 200000"},
                                {"line": main + 1}]})["body"]["breakpoints"]
            self.assertEqual([b["verified"] for b in bps], [False, False])
            c.request("configurationDone")

            placed = {}
            while len(placed) < 2:
                b = c.event("breakpoint")["breakpoint"]
                placed[b["id"]] = b
            self.assertTrue(all(b["verified"] for b in placed.values()))
            self.assertEqual(placed[bps[0]["id"]]["line"], y_line)
            self.assertGreater(placed[bps[1]["id"]]["line"], main + 1)
            first_code = placed[bps[1]["id"]]["line"]
            stop = c.event("stopped")
            self.assertEqual(stop["reason"], "breakpoint")
            self.assertEqual(stop["hitBreakpointIds"], [bps[1]["id"]])
            self.assertEqual(top_frame(c)["line"], first_code)
            # Only the conditional one is kept; a breakpoint set while stopped is placed at once.
            kept = c.request("setBreakpoints", {
                "source": {"path": self.hero},
                "breakpoints": [{"line": y_line, "condition": "Player.Speed > 200000"}]})
            kept = kept["body"]["breakpoints"][0]
            self.assertEqual((kept["verified"], kept["line"]), (True, y_line))
            c.request("continue", {"threadId": 1})

            stop = c.event("stopped")
            self.assertEqual(stop["reason"], "breakpoint")
            self.assertEqual(stop["hitBreakpointIds"], [kept["id"]])
            frame = top_frame(c)
            self.assertEqual(frame["line"], y_line)
            self.assertEqual(os.path.realpath(frame["source"]["path"]),
                             os.path.realpath(self.hero))
            self.assertIn("PlayerMain of object 0", frame["name"])
            speed = int(c.request("evaluate", {"expression": "Player.Speed"})["body"]["result"])
            self.assertGreater(speed, 200000)  # the condition held
            tick = int(re.search(r"tick (\d+)", stop["description"]).group(1))
            self.assertGreater(tick, 10)

            # The variables are the engine's: those the script has not touched yet this tick
            # are what the state dump says after the ticks before this one.
            state = self.state_after(tick)
            player = variables(c, "Player")
            for name in ("XPos", "YPos", "Speed", "XVelocity", "YVelocity", "Gravity", "State",
                         "TopSpeed", "Animation"):
                self.assertEqual(player[name], state["players"][0][name], name)
            obj = variables(c, "Object")
            hero = next(x for x in state["entities"] if x["Slot"] == 0)
            for name in ("Type", "XPos", "YPos", "State", "Direction", "DrawOrder"):
                self.assertEqual(obj[name], hero[name], name)
            self.assertEqual(variables(c, "Globals"), state["globals"])
            # Watch expressions know the script's aliases: a field's and a number's.
            hit_x = c.request("evaluate", {"expression": "HIT_X", "context": "hover"})
            self.assertEqual(int(hit_x["body"]["result"]), obj["Value6"])
            air = c.request("evaluate", {"expression": "Player.State != STATE_AIR"})
            self.assertEqual(air["body"]["result"], "1" if player["State"] != 1 else "0")
            self.assertGreater(player["XPos"], state_start_x(self, state), "the hero ran right")

            # Step over: the next line; the value it computed is there.
            c.request("next", {"threadId": 1})
            self.assertEqual(c.event("stopped")["reason"], "step")
            self.assertEqual(top_frame(c)["line"], shift_line)
            self.assertEqual(variables(c, "Temp")["TempValue0"], player["YPos"])
            # Set a variable, read it back through a watch expression.
            set_ = c.request("setVariable", {"variablesReference": 2, "name": "TempValue5",
                                             "value": "1234"})
            self.assertTrue(set_["success"], set_.get("message"))
            watch = c.request("evaluate", {"expression": "TempValue5", "context": "watch"})
            self.assertEqual(watch["body"]["result"], "1234")
            self.assertFalse(c.request("evaluate", {"expression": "Nonsense.Name"})["success"])

            c.request("stepIn", {"threadId": 1})
            c.event("stopped")
            self.assertEqual(top_frame(c)["line"], bottom_line)
            self.assertEqual(variables(c, "Temp")["TempValue0"], player["YPos"] >> 16)

            # Step out: the rest of PlayerMain runs; the hero's state sub is next.
            c.request("stepOut", {"threadId": 1})
            c.event("stopped")
            frame = top_frame(c)
            self.assertIn("PlayerState0", frame["name"])
            self.assertEqual(frame["line"], ground_state + 1)

            # A log point in place of the breakpoint: the message, and the game runs on.
            c.request("setBreakpoints", {
                "source": {"path": self.hero},
                "breakpoints": [{"line": shift_line,
                                 "logMessage": "y={TempValue0} at {Player.XPos}"}]})
            c.request("continue", {"threadId": 1})
            seen = []
            while len(seen) < 5:
                out = c.event("output")["output"]
                m = re.fullmatch(r"y=(-?\d+) at (-?\d+)\n", out)
                if m:
                    seen.append((int(m.group(1)), int(m.group(2))))
            self.assertTrue(all(y > 0 for y, _ in seen), seen)
            self.assertGreater(seen[-1][1], seen[0][1], "the hero goes on running right")

            c.request("pause", {"threadId": 1})
            self.assertEqual(c.event("stopped")["reason"], "pause")
            self.assertTrue(top_frame(c)["name"])
            self.assertTrue(c.request("disconnect", {"terminateDebuggee": True})["success"])
            self.assertEqual(c.close(), 0)
        finally:
            process_group.end(c.proc, grace=0)

    def test_bad_requests_and_broken_framing(self):
        # A launch without a project fails with a reason; the session goes on.
        c = Client()
        try:
            c.request("initialize", {"adapterID": "zephrin"})
            bad = c.request("launch", {"headless": True})
            self.assertFalse(bad["success"])
            self.assertIn("project", bad["message"])
            self.assertFalse(c.request("noSuchRequest")["success"])
            # A header that is not the protocol ends the session without a crash.
            c.send_raw(b"Content-Length: 99999999999999\r\n\r\n{}")
            self.assertEqual(c.close(), 0)
        finally:
            process_group.end(c.proc, grace=0)


class WindowDebugTest(unittest.TestCase):
    """The author's window (zephrin --dev, on SDL's offscreen driver): launched by the adapter,
    stopped at a breakpoint while the window lives on, left running, attached to again."""

    def setUp(self):
        self.player = os.path.join(os.path.dirname(TOOL), "zephrin")
        if not os.path.exists(self.player):
            self.skipTest("the player program is not built")
        self.dir = tempfile.mkdtemp(prefix="zephrin-dap-window-")
        self.project = os.path.join(self.dir, "demo")
        os.makedirs(self.project)
        for name in ("assets", "zephrin.json", "game.json"):
            src = os.path.join(DEMO, name)
            (shutil.copytree if os.path.isdir(src) else shutil.copy)(
                src, os.path.join(self.project, name))
        self.hero = os.path.join(self.project, "assets", "Scripts", "Juno.txt")
        self.env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def test_launch_a_window_stop_leave_and_attach_again(self):
        with open(self.hero, newline="") as f:
            lines = f.read().split("\r\n")
        main = lines.index("subPlayerMain") + 1
        c = Client(env=self.env)
        try:
            c.request("initialize", {"adapterID": "zephrin"})
            launch = c.request("launch", {"project": self.project, "stage": "REGULAR:0"})
            self.assertTrue(launch["success"], launch.get("message"))
            port = int(c.error_line(r"debugger on 127\.0\.0\.1:(\d+)").group(1))
            c.event("initialized")
            bp = c.request("setBreakpoints", {"source": {"path": self.hero},
                                              "breakpoints": [{"line": main + 1}]})
            self.assertTrue(bp["success"])
            c.request("configurationDone")
            self.assertEqual(c.event("stopped")["reason"], "breakpoint")
            line = top_frame(c)["line"]
            self.assertGreater(line, main)
            # The window says where it stopped, on stderr too.
            c.error_line(r"stopped at Juno\.txt:%d PlayerMain" % line)
            # Still stopped, still answering.
            time.sleep(0.5)
            self.assertEqual(top_frame(c)["line"], line)
            c.request("setBreakpoints", {"source": {"path": self.hero}, "breakpoints": []})
            c.request("continue", {"threadId": 1})
            self.assertTrue(c.request("disconnect", {"terminateDebuggee": False})["success"])
            self.assertEqual(c.close(), 0)
        except BaseException:
            process_group.end(c.proc, grace=0)  # the game with it
            raise
        first = c.proc

        # The game runs on; another adapter attaches, pauses it, and ends it.
        c = Client(env=self.env)
        try:
            c.request("initialize", {"adapterID": "zephrin"})
            attach = c.request("attach", {"port": port})
            self.assertTrue(attach["success"], attach.get("message"))
            c.event("initialized")
            c.request("configurationDone")
            c.request("pause", {"threadId": 1})
            self.assertEqual(c.event("stopped")["reason"], "pause")
            self.assertTrue(top_frame(c)["source"]["path"])
            c.request("disconnect", {"terminateDebuggee": True})
            self.assertEqual(c.close(), 0)
        except BaseException:
            process_group.end(first, grace=0)  # the game the first adapter launched
            raise
        finally:
            process_group.end(c.proc, grace=0)
        # The game quit: its port is closed soon after.
        deadline = time.time() + TIMEOUT
        while time.time() < deadline:
            with socket.socket() as s:
                if s.connect_ex(("127.0.0.1", port)) != 0:
                    break
            time.sleep(0.2)
        else:
            self.fail("the game still runs")


def state_start_x(test, state):
    """Where the hero started: the state dump after the first tick."""
    return test.state_after(1)["players"][0]["XPos"]


if __name__ == "__main__":
    TOOL, DEMO = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)
