"""Makes docs/editor-completion.png: Neovim (its built-in LSP client and editors/vim) in a terminal
under tmux, editing a script of the demo with zephrin-tool lsp: a diagnostic shown beside its
line and the completion menu of the built-in functions. The terminal's cells, colours included,
are read back with `tmux capture-pane -e` and drawn with PIL in DejaVu Sans Mono.

Usage: editor_screenshot.py ZEPHRIN_TOOL SOURCE_DIR OUT.png"""
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import time

from PIL import Image, ImageDraw, ImageFont

COLS, ROWS = 92, 26
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"

INIT = r"""
vim.opt.runtimepath:prepend('{vim}')
vim.cmd('filetype plugin on | syntax on')
vim.opt.termguicolors = false
vim.opt.number = true
vim.opt.wrap = false
vim.diagnostic.config({{ update_in_insert = true }})
vim.opt.completeopt = 'menuone,noinsert'
vim.opt.shortmess:append('I')
vim.api.nvim_create_autocmd('FileType', {{ pattern = 'zephrin', callback = function()
  vim.bo.omnifunc = 'v:lua.vim.lsp.omnifunc'
  vim.lsp.buf_attach_client(0, vim.lsp.start_client({{ name = 'zephrin',
    cmd = {{ '{tool}', 'lsp' }}, root_dir = '{root}' }}))
end }})
"""


def xterm_colour(n):
    base = [(0, 0, 0), (205, 49, 49), (13, 188, 121), (229, 229, 16), (36, 114, 200),
            (188, 63, 188), (17, 168, 205), (229, 229, 229), (102, 102, 102), (241, 76, 76),
            (35, 209, 139), (245, 245, 67), (59, 142, 234), (214, 112, 214), (41, 184, 219),
            (255, 255, 255)]
    if n < 16:
        return base[n]
    if n < 232:
        n -= 16
        steps = [0, 95, 135, 175, 215, 255]
        return steps[n // 36], steps[n // 6 % 6], steps[n % 6]
    v = 8 + (n - 232) * 10
    return v, v, v


def render(capture, out):
    """Draws the ANSI text of a captured pane as a picture of the terminal."""
    font = ImageFont.truetype(FONT, 15)
    cw, ch = int(font.getlength("M")), 19
    fg0, bg0 = (220, 220, 220), (24, 24, 28)
    img = Image.new("RGB", (cw * COLS + 16, ch * ROWS + 16), bg0)
    draw = ImageDraw.Draw(img)
    for row, line in enumerate(capture.split("\n")[:ROWS]):
        fg, bg, bold, reverse, col = fg0, bg0, False, False, 0
        for part in re.split(r"(\x1b\[[0-9;:]*m)", line):
            if part.startswith("\x1b["):
                codes = [int(c) if c else 0 for c in re.split("[;:]", part[2:-1])] or [0]
                i = 0
                while i < len(codes):
                    c = codes[i]
                    if c == 0:
                        fg, bg, bold, reverse = fg0, bg0, False, False
                    elif c == 1:
                        bold = True
                    elif c == 22:
                        bold = False
                    elif c == 7:
                        reverse = True
                    elif c == 27:
                        reverse = False
                    elif 30 <= c <= 37 or 90 <= c <= 97:
                        fg = xterm_colour(c - 30 if c < 90 else c - 82)
                    elif 40 <= c <= 47 or 100 <= c <= 107:
                        bg = xterm_colour(c - 40 if c < 100 else c - 92)
                    elif c == 39:
                        fg = fg0
                    elif c == 49:
                        bg = bg0
                    elif c in (38, 48) and i + 2 < len(codes) and codes[i + 1] == 5:
                        colour = xterm_colour(codes[i + 2])
                        fg, bg = (colour, bg) if c == 38 else (fg, colour)
                        i += 2
                    elif c in (38, 48) and i + 4 < len(codes) and codes[i + 1] == 2:
                        colour = tuple(codes[i + 2:i + 5])
                        fg, bg = (colour, bg) if c == 38 else (fg, colour)
                        i += 4
                    i += 1
                continue
            for char in part:
                f, b = (bg, fg) if reverse else (fg, bg)
                x, y = 8 + col * cw, 8 + row * ch
                draw.rectangle([x, y, x + cw - 1, y + ch - 1], fill=b)
                draw.text((x, y + 1), char, font=font, fill=f)
                if bold:
                    draw.text((x + 1, y + 1), char, font=font, fill=f)
                col += 1
    img.save(out)


def main(tool, source, out):
    source = pathlib.Path(source).resolve()
    demo = source / "games/demo"
    with tempfile.TemporaryDirectory() as tmp:
        init = pathlib.Path(tmp) / "init.lua"
        init.write_text(INIT.format(vim=source / "editors/vim", tool=os.path.abspath(tool),
                                    root=demo))
        # A script of the demo's project, edited in the buffer only: the file is never written.
        script = demo / "assets/Scripts/Seed.txt"
        session = "zephrin-shot-%d" % os.getpid()
        env = dict(os.environ, TERM="xterm-256color", HOME=tmp, XDG_CONFIG_HOME=tmp,
                   XDG_DATA_HOME=tmp, XDG_STATE_HOME=tmp)
        tmux = ["tmux", "-L", session, "-f", "/dev/null"]
        subprocess.run(tmux + ["new-session", "-d", "-s", session, "-x", str(COLS), "-y", str(ROWS),
                               "nvim", "-u", str(init), "-n", str(script)], env=env, check=True)
        try:
            def keys(*k):
                subprocess.run(tmux + ["send-keys", "-t", session] + list(k), check=True)
                time.sleep(0.4)
            time.sleep(1.5)
            keys(":19", "Enter")                      # near the end of the Startup sub
            keys("o", "Frobnicate(1)", "Escape")      # a mistake: its diagnostic shows
            time.sleep(1)
            keys(":12", "Enter")                      # below LoadSpriteSheet
            keys("o", "DrawSprite")
            keys("C-x", "C-o")
            time.sleep(1.5)
            capture = subprocess.run(tmux + ["capture-pane", "-e", "-p", "-t", session],
                                     check=True, capture_output=True, text=True).stdout
        finally:
            subprocess.run(tmux + ["kill-server"], check=False)
    render(capture, out)


if __name__ == "__main__":
    if shutil.which("tmux") is None or shutil.which("nvim") is None:
        sys.exit("editor_screenshot.py needs tmux and nvim")
    main(*sys.argv[1:4])
