"""zephrin-tool lsp driven by a real client of the protocol: a small game folder made here (its
game configuration by zephrin-tool config, its sprite sheet by PIL) and the demo's project.

Usage: test_lsp.py ZEPHRIN_TOOL SOURCE_DIR"""
import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from lsp_client import LspClient, uri_of  # noqa: E402

TOOL = SOURCE = None

THING = "\r\n".join([
    "#alias Object.Value0: TIMER",            # 0
    "#alias 3: FRAMES",                       # 1
    "subObjectStartup",                       # 2
    "  LoadSpriteSheet(\"Things/Thing.gif\")",  # 3
    "  SpriteFrame(-8, -8, 16, 16, 0, 0)",    # 4
    "endsub",                                 # 5
    "subObjectMain",                          # 6
    "  TIMER++",                              # 7
    "  Score += FRAMES",                      # 8
    "  DrawSpriteXY(0, Object.XPos, 0)",      # 9
    "endsub",                                 # 10
    ""])


def make_game(root):
    """A game folder: one object type (Things/Thing.txt), a global, a sheet."""
    data = root / "Data"
    (data / "Scripts" / "Things").mkdir(parents=True)
    (data / "Game").mkdir()
    (data / "Sprites" / "Things").mkdir(parents=True)
    (root / "g.json").write_text(
        '{"title": "T", "scripts": ["Things/Thing.txt"],'
        ' "globals": [{"name": "Score", "value": 0}], "sounds": ["Jump.wav", "Coin.wav"]}')
    subprocess.run([TOOL, "config", str(root / "g.json"), str(data / "Game/GameConfig.bin")],
                   check=True)
    from PIL import Image
    Image.new("P", (16, 16)).save(data / "Sprites/Things/Thing.gif")
    script = data / "Scripts/Things/Thing.txt"
    script.write_bytes(THING.encode())
    return script


def labels(reply):
    result = reply["result"]
    items = result["items"] if isinstance(result, dict) else result
    return [i["label"] for i in items]


class GameFolder(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = pathlib.Path(self.tmp.name)
        self.script = make_game(self.root)
        # The server's scratch folder goes below TMPDIR: it must be gone when the server ends.
        self.scratch = self.root / "tmp"
        self.scratch.mkdir()
        self.client = LspClient([TOOL, "lsp"], dict(os.environ, TMPDIR=str(self.scratch)))
        caps = self.client.initialize(self.root)["capabilities"]
        self.assertEqual(caps["textDocumentSync"]["change"], 1)
        self.uri = self.client.open(self.script, THING)
        self.assertEqual(self.client.diagnostics(self.uri), [], "the clean script")

    def tearDown(self):
        self.assertEqual(self.client.close(), 0)
        self.assertEqual(list(self.scratch.iterdir()), [])
        self.tmp.cleanup()

    def test_diagnostics_on_every_change_with_exact_ranges(self):
        # (the line 8 is changed to, message start, severity, start and end character)
        cases = [
            ("  Scroe += FRAMES", "unknown variable 'Scroe'", 1, 2, 7),
            ("  Add(TIMER)", "Add takes 2 operands, 1 given", 1, 2, 12),
            ("  DrawSprit(0)  // typo", "unknown function 'DrawSprit'", 1, 2, 11),
            ("  Object[ArrayPos9].Value0 = 1", "unknown index 'ArrayPos9'", 1, 9, 18),
            ("  if TIMER > 1", "'if' without 'endif' before 'endsub'", 1, 2, 14),
            ("  LoadSpriteSheet(\"Thing.gif\")", "LoadSpriteSheet(\"Thing.gif\") loads nothing",
             2, 18, 29),
        ]
        lines = THING.split("\r\n")
        for version, (line, message, severity, start, end) in enumerate(cases, 2):
            with self.subTest(line=line):
                changed = lines[:8] + [line] + lines[9:]
                self.client.change(self.uri, "\r\n".join(changed), version)
                found = [d for d in self.client.diagnostics(self.uri)
                         if d["message"].startswith(message)]
                self.assertEqual(len(found), 1, message)
                d = found[0]
                self.assertEqual(d["severity"], severity)
                self.assertEqual(d["range"], {"start": {"line": 8, "character": start},
                                              "end": {"line": 8, "character": end}})
        # Fixed again: the list empties; closed: the editor is told to forget it.
        self.client.change(self.uri, THING, 99)
        self.assertEqual(self.client.diagnostics(self.uri), [])
        self.client.notify("textDocument/didClose", {"textDocument": {"uri": self.uri}})
        self.assertEqual(self.client.diagnostics(self.uri), [])

    def test_completion_by_place(self):
        # (line text, cursor, labels that must be offered, labels that must not)
        cases = [
            ("  Object.X", None, ["Object.XPos", "Object.iXPos"], ["Player.XPos", "TempValue0"]),
            ("  Object[TempObjectPos].Va", None, ["Object.Value0"], ["Player.XPos", "Add"]),
            ("  Dra", None, ["DrawSpriteXY", "DrawSprite", "if", "TempValue0", "TIMER"],
             ["subObjectMain", "IfEqual", "WLower"]),
            ("  DrawSprite(", None, ["FRAMES", "FX_SCALE", "Score", "Object.Frame", "Thing"],
             ["DrawSpriteXY", "endif"]),
            ("  LoadSpriteSheet(\"", None, ["Things/Thing.gif"], ["Data/Sprites/Things/Thing.gif"]),
            ("  RemoveSpriteSheet(\"", None, ["Data/Sprites/Things/Thing.gif"], []),
        ]
        lines = THING.split("\r\n")
        for version, (line, cursor, wanted, unwanted) in enumerate(cases, 2):
            with self.subTest(line=line):
                changed = lines[:9] + [line] + lines[10:]
                self.client.change(self.uri, "\r\n".join(changed), version)
                self.client.diagnostics(self.uri)
                got = labels(self.client.at("textDocument/completion", self.uri, 9,
                                            len(line) if cursor is None else cursor))
                for label in wanted:
                    self.assertIn(label, got)
                for label in unwanted:
                    self.assertNotIn(label, got)
        # After an index only the field is written, the index stays.
        self.client.change(self.uri, "\r\n".join(
            lines[:9] + ["  Object[TempObjectPos].Va"] + lines[10:]), 19)
        self.client.diagnostics(self.uri)
        items = self.client.at("textDocument/completion", self.uri, 9, 27)["result"]
        value = next(i for i in items if i["label"] == "Object.Value0")
        self.assertEqual(value["textEdit"]["newText"], ".Value0")
        self.assertEqual(value["textEdit"]["range"]["start"]["character"], 23)  # the dot
        # Outside a sub: the sub headers.
        got = labels(self.client.at("textDocument/completion", self.uri, 11, 0))
        self.assertIn("subObjectDraw", got)
        self.assertNotIn("DrawSprite", got)
        # The function's entry carries the guide's operand names and description; an object
        # type is written as its number.
        self.client.change(self.uri, THING.replace("  TIMER++", "  Cr"), 20)
        self.client.diagnostics(self.uri)
        items = self.client.at("textDocument/completion", self.uri, 7, 4)["result"]
        create = next(i for i in items if i["label"] == "CreateTempObject")
        self.assertEqual(create["detail"], "CreateTempObject(type, property value, x, y)")
        self.assertIn("places a new object", create["documentation"]["value"])
        self.client.change(self.uri, THING.replace("  TIMER++", "  CreateTempObject(Th"), 21)
        self.client.diagnostics(self.uri)
        items = self.client.at("textDocument/completion", self.uri, 7, 21)["result"]
        thing = next(i for i in items if i["label"] == "Thing")
        self.assertEqual(thing["textEdit"]["newText"], "2")
        # A sound effect, where a call takes one, is written as its number.
        self.client.change(self.uri, THING.replace("  TIMER++", "  PlaySfx(Co"), 22)
        self.client.diagnostics(self.uri)
        items = self.client.at("textDocument/completion", self.uri, 7, 12)["result"]
        coin = next(i for i in items if i["label"] == "Coin.wav")
        self.assertEqual(coin["textEdit"]["newText"], "1")
        self.assertNotIn("Coin.wav", labels(
            self.client.at("textDocument/completion", self.uri, 9, 18)))  # not DrawSpriteXY's

    def test_hover_signature_definition_outline(self):
        hover = lambda line, ch: self.client.at("textDocument/hover", self.uri, line, ch)["result"]
        self.assertIn("DrawSpriteXY(frame, x, y)", hover(9, 4)["contents"]["value"])
        self.assertIn("16.16 fixed point", hover(9, 20)["contents"]["value"])
        self.assertIn("`Object.Value0`", hover(7, 3)["contents"]["value"])
        self.assertIn("Global[0]", hover(8, 3)["contents"]["value"])
        self.assertIsNone(hover(3, 22))  # inside a string
        # A block word: its written form and what it does.
        self.client.change(self.uri, THING.replace("  TIMER++", "  while TIMER < 3"), 2)
        self.client.diagnostics(self.uri)
        text = hover(7, 3)["contents"]["value"]
        self.assertIn("while a < b", text)
        self.assertIn("as long as the test holds", text)
        self.client.change(self.uri, THING, 3)
        self.client.diagnostics(self.uri)

        sig = self.client.at("textDocument/signatureHelp", self.uri, 9, 20)["result"]
        self.assertEqual(sig["signatures"][0]["label"], "DrawSpriteXY(frame, x, y)")
        self.assertEqual(sig["activeParameter"], 1)
        start, end = sig["signatures"][0]["parameters"][1]["label"]
        self.assertEqual("DrawSpriteXY(frame, x, y)"[start:end], "x")

        definition = self.client.at("textDocument/definition", self.uri, 8, 13)["result"]
        self.assertEqual(definition["uri"], self.uri)
        self.assertEqual(definition["range"]["start"], {"line": 1, "character": 10})
        definition = self.client.at("textDocument/definition", self.uri, 3, 24)["result"]
        self.assertEqual(definition["uri"], uri_of(self.root / "Data/Sprites/Things/Thing.gif"))

        symbols = self.client.request("textDocument/documentSymbol",
                                      {"textDocument": {"uri": self.uri}})["result"]
        subs = [(s["name"], s["range"]["start"]["line"], s["range"]["end"]["line"])
                for s in symbols if s["kind"] == 12]
        self.assertEqual(subs, [("subObjectStartup", 2, 5), ("subObjectMain", 6, 10)])

    def test_protocol_errors(self):
        reply = self.client.request("workspace/symbol", {"query": ""})
        self.assertEqual(reply["error"]["code"], -32601)
        reply = self.client.request("textDocument/hover", {"textDocument": {"uri": self.uri}})
        self.assertEqual(reply["error"]["code"], -32602)
        body = b"{not json"
        self.client.proc.stdin.write(b"Content-Length: %d\r\n\r\n" % len(body) + body)
        self.client.proc.stdin.flush()
        self.assertEqual(self.client.request("shutdown", None)["result"], None)
        self.assertTrue(any(n.get("error", {}).get("code") == -32700 for n in self.client.notes))
        self.client.request = lambda *a, **k: {"result": None}  # tearDown's shutdown: done


class Exit(unittest.TestCase):
    def test_exit_without_shutdown_and_a_closed_input_end_the_server(self):
        client = LspClient([TOOL, "lsp"])
        client.initialize(".")
        client.notify("exit", None)
        self.assertEqual(client.wait(), 1)
        client = LspClient([TOOL, "lsp"])
        client.proc.stdin.close()
        self.assertEqual(client.wait(), 1)


def snapshot(root, skip=None):
    """Every file below `root` with its size and modification time (but those below `skip`)."""
    return sorted((str(p), p.stat().st_size, p.stat().st_mtime_ns)
                  for p in pathlib.Path(root).rglob("*")
                  if p.is_file() and (skip is None or skip not in p.parents))


class HostileProject(unittest.TestCase):
    def test_a_manifest_naming_places_outside_its_project_is_not_followed(self):
        with tempfile.TemporaryDirectory() as tmp:
            root = pathlib.Path(tmp) / "project"
            (root / "scripts").mkdir(parents=True)
            (root / "zephrin.json").write_text(
                '{"output": "/", "config": "/etc/passwd", "folders": {"..": "Scripts",'
                ' "/": "Sprites", "scripts": "../../Scripts"},'
                ' "sprites": [{"sheet": "../../x.gif", "pictures": ["/etc/passwd"]}]}')
            script = root / "scripts/A.txt"
            script.write_bytes(b"subObjectMain\r\n  Nope()\r\n  LoadSpriteSheet(\"\r\nendsub\r\n")
            before = snapshot(tmp)
            scratch = pathlib.Path(tmp) / "tmp"
            scratch.mkdir()
            client = LspClient([TOOL, "lsp"], dict(os.environ, TMPDIR=str(scratch)))
            client.initialize(root)
            uri = client.open(script, script.read_bytes().decode())
            messages = [d["message"] for d in client.diagnostics(uri)]
            self.assertIn("unknown function 'Nope'", messages)
            got = labels(client.at("textDocument/completion", uri, 2, 19))
            self.assertEqual([g for g in got if "passwd" in g or ".." in g], [])
            self.assertEqual(client.close(), 0)
            self.assertEqual(list(scratch.iterdir()), [])
            scratch.rmdir()
            self.assertEqual(snapshot(tmp), before)


class DemoProject(unittest.TestCase):
    """A script of a project (zephrin.json above it) is named by the project's folder mapping and
    knows the configuration made from the project's JSON."""

    def test_project_names_globals_sheets_and_types(self):
        demo = pathlib.Path(SOURCE) / "games/demo"
        script = demo / "assets/Scripts/Seed.txt"
        text = script.read_bytes().decode()
        # The build output is left out: a build running beside the test may write it.
        before = snapshot(demo, demo / "build")
        tmp = tempfile.TemporaryDirectory()
        client = LspClient([TOOL, "lsp"], dict(os.environ, TMPDIR=tmp.name))
        client.initialize(demo)
        uri = client.open(script, text)
        self.assertEqual(client.diagnostics(uri), [])
        # A second script of the project: the project is read once.
        other = demo / "assets/Scripts/Spring.txt"
        other_uri = client.open(other, other.read_bytes().decode())
        self.assertEqual(client.diagnostics(other_uri), [])
        [scratch] = pathlib.Path(tmp.name).iterdir()
        self.assertEqual([p.name for p in scratch.iterdir()], ["p0"])
        broken = text.replace("endsub", "  Seeds = Seedz\r\n  LoadSpriteSheet(\"Sprites/HUD.gif\")"
                              "\r\nendsub", 1)
        client.change(uri, broken, 2)
        messages = [d["message"] for d in client.diagnostics(uri)]
        self.assertEqual(len(messages), 2, messages)
        self.assertEqual(messages[0], "unknown variable 'Seedz' (compiled as Object.Type)")
        self.assertIn("so write \"HUD.gif\"", messages[1])
        line = next(i for i, l in enumerate(broken.split("\r\n")) if "LoadSpriteSheet" in l)
        got = labels(client.at("textDocument/completion", uri, line, 19))
        self.assertIn("JunoA.gif", got)  # made by the build from a picture
        # A type's name leads to its script.
        client.change(uri, broken.replace("Seedz", "Spring"), 3)
        client.diagnostics(uri)
        line = next(i for i, l in enumerate(broken.split("\r\n")) if "Seedz" in l)
        definition = client.at("textDocument/definition", uri, line, 12)["result"]
        self.assertEqual(definition["uri"], uri_of(demo / "assets/Scripts/Spring.txt"))
        self.assertEqual(client.close(), 0)
        self.assertEqual(list(pathlib.Path(tmp.name).iterdir()), [])
        tmp.cleanup()
        self.assertEqual(snapshot(demo, demo / "build"), before, "the server wrote into the project")


if __name__ == "__main__":
    TOOL, SOURCE = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
