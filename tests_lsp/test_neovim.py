"""Neovim (headless, its built-in LSP client, no configuration of the user's) opens a script with
a mistake, reads the diagnostic zephrin-tool lsp sends, edits the buffer as typing does, reads
the new diagnostic, and asks for completion.

Usage: test_neovim.py ZEPHRIN_TOOL"""
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

TOOL = None
HERE = pathlib.Path(__file__).resolve().parent


class Neovim(unittest.TestCase):
    def test_diagnostics_and_completion_in_a_real_editor(self):
        nvim = shutil.which("nvim")
        self.assertIsNotNone(nvim, "Neovim is not installed (scripts/setup-deps installs it)")
        with tempfile.TemporaryDirectory() as tmp:
            root = pathlib.Path(tmp)
            script = root / "Data/Scripts/Mistake.txt"
            script.parent.mkdir(parents=True)
            script.write_bytes(b"subObjectMain\r\n  TempValue0 = 1\r\n  Frobnicate(3)\r\nendsub\r\n")
            out = root / "seen.txt"
            env = dict(os.environ, ZEPHRIN_TOOL=TOOL, ZEPHRIN_SCRIPT=str(script),
                       ZEPHRIN_OUT=str(out), HOME=tmp, XDG_CONFIG_HOME=tmp, XDG_DATA_HOME=tmp,
                       XDG_STATE_HOME=tmp)
            subprocess.run([nvim, "--headless", "--clean", "-c",
                            "luafile " + str(HERE / "neovim_client.lua")],
                           env=env, cwd=tmp, timeout=120, check=True,
                           stdin=subprocess.DEVNULL)
            seen = out.read_text().splitlines()
        self.assertEqual(seen[0], "diag 2 2 12 unknown function 'Frobnicate'")
        self.assertEqual(seen[1],
                         "changed 1 2 15 unknown variable 'Object.Valeu0' (compiled as Object.Type)")
        self.assertEqual(len(seen), 3, seen)
        completion = seen[2].split()[1:]
        self.assertIn("Player.Speed", completion)
        self.assertTrue(all(c.startswith("Player.") for c in completion), completion)


if __name__ == "__main__":
    TOOL = sys.argv[1]
    unittest.main(argv=sys.argv[:1], verbosity=2)
