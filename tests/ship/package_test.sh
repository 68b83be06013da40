#!/usr/bin/env bash
# The packages that scripts/package makes, installed into a temporary root as a player's system
# would install them (dpkg -x of the .deb; the .tar.gz unpacked by tar), and run from there: both
# programs' versions, the manual pages and guides, a headless run of the installed demo pack
# against the build's own tool, and check. Nothing installed may name the source or build tree.
# Usage: package_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

"$source/scripts/package" "$build" "$work/packages" >"$work/package.log"
cat "$work/package.log"
version=$(sed -n 's/^project(zephrin VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
[ -n "$version" ] || fail "no version in CMakeLists.txt"
deb=$work/packages/zephrin_${version}_$(dpkg --print-architecture).deb
tgz=$work/packages/zephrin-$version-linux-$(uname -m).tar.gz
[ -f "$deb" ] || fail "no $deb"
[ -f "$tgz" ] || fail "no $tgz"

# The libraries the programs load come from these Debian packages; the .deb must depend on each.
depends=$(dpkg-deb -f "$deb" Depends)
for p in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libgl1 libpng16-16 libpugixml1v5 zlib1g libstb0 libstdc++6 libc6; do
  tr ',' '\n' <<<"$depends" | awk '{ print $1 }' | grep -qxF "$p" ||
    fail "the .deb does not depend on $p: $depends"
done
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the .deb's version is not $version"
# The description is prose: CMake lists joined with ";" once crept into it.
if dpkg-deb -f "$deb" Description | grep -q ';'; then fail "a ';' in the .deb's description"; fi

# Installed programs carry no symbols or debug sections (the build tree keeps those).
stripped() {  # FILE
  ! readelf -S "$1" | grep -qE '\.symtab|\.debug_info'
}
cmake --install "$build" --prefix "$work/installed" >/dev/null
for program in zephrin zephrin-tool; do
  stripped "$work/installed/bin/$program" || fail "cmake --install: $program is not stripped"
done

dpkg -x "$deb" "$work/deb"
mkdir "$work/tar"
tar -xzf "$tgz" -C "$work/tar"
# The first of the demo's replays (any would do).
replay=$(ls "$source"/games/demo/replays/*.txt | head -n 1)
"$build/zephrin-tool" run --data "$source/games/demo/build" --ticks 900 --input "$replay" \
  --hashes "$work/expected.txt"

check_root() {  # ROOT: the prefix that the package installed into
  local root=$1
  [ "$("$root/bin/zephrin-tool" --version)" = "zephrin-tool $version" ] || fail "$root: tool version"
  [ "$("$root/bin/zephrin" --version)" = "zephrin $version" ] || fail "$root: player version"
  if ldd "$root/bin/zephrin" | grep -q "not found"; then fail "$root: the player misses a library"; fi
  for page in zephrin zephrin-tool; do
    grep -q '^\.TH ' "$root/share/man/man1/$page.1" || fail "$root: no manual page for $page"
  done
  grep -q 'check \\-\\-data DIR\|check \[\\-\\-data DIR\]' "$root/share/man/man1/zephrin-tool.1" ||
    fail "$root: the tool's manual page does not list its commands"
  for program in zephrin zephrin-tool; do
    stripped "$root/bin/$program" || fail "$root: $program is not stripped"
  done
  grep -q '^Files: usr/bin/zephrin$' "$root/share/doc/zephrin/copyright" ||
    fail "$root: the copyright file does not list the pieces built into the player"
  for doc in README.md CHANGELOG.md LICENSE tools.md playing.md; do
    [ -s "$root/share/doc/zephrin/$doc" ] || fail "$root: no $doc"
  done
  # The installed demo pack, headless, from an unrelated folder: the same frames as the build.
  (cd "$work" && "$root/bin/zephrin-tool" run --data "$root/share/zephrin/demo" --ticks 900 \
    --input "$replay" --hashes "$work/got.txt")
  cmp -s "$work/expected.txt" "$work/got.txt" || fail "$root: the installed demo runs differently"
  "$root/bin/zephrin-tool" check --data "$root/share/zephrin/demo" >"$work/check.txt" ||
    fail "$root: check reports problems: $(cat "$work/check.txt")"
  # The demo's launcher and menu entry: the player at the fitted size (--scale 0) on the demo
  # installed beside it, from any folder and through a link; the options given come after
  # --scale 0, so a --scale of the player's own wins.
  [ -x "$root/bin/zephrin-demo" ] || fail "$root: no zephrin-demo launcher"
  grep -qx 'Exec=zephrin-demo' "$root/share/applications/zephrin-demo.desktop" ||
    fail "$root: the menu entry does not start zephrin-demo"
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$root/share/applications/zephrin-demo.desktop" ||
      fail "$root: the menu entry is not a valid desktop entry"
  fi
  local stub=$work/stub-$(basename "$root")
  mkdir -p "$stub/bin" "$stub/elsewhere"
  cp "$root/bin/zephrin-demo" "$stub/bin/"
  printf '#!/bin/sh\nfor a in "$@"; do echo "$a"; done\n' >"$stub/bin/zephrin"
  chmod +x "$stub/bin/zephrin"
  ln -s "$stub/bin/zephrin-demo" "$stub/elsewhere/demo"
  (cd / && "$stub/elsewhere/demo" --scale 2) >"$work/launcher-args.txt"
  printf -- '--scale\n0\n--scale\n2\n%s\n' "$stub/bin/../share/zephrin/demo" |
    cmp -s - "$work/launcher-args.txt" ||
    fail "$root: zephrin-demo passed: $(cat "$work/launcher-args.txt")"
  # Given a game folder, the launcher plays that one alone (an option's value is no folder).
  (cd / && "$stub/elsewhere/demo" --replay /tmp/r.txt /games/other --scale 2) \
    >"$work/launcher-game.txt"
  printf -- '--scale\n0\n--replay\n/tmp/r.txt\n/games/other\n--scale\n2\n' |
    cmp -s - "$work/launcher-game.txt" ||
    fail "$root: zephrin-demo with a folder passed: $(cat "$work/launcher-game.txt")"
  (cd / && "$stub/elsewhere/demo" --stage 1:0 --player 1) >"$work/launcher-values.txt"
  printf -- '--scale\n0\n--stage\n1:0\n--player\n1\n%s\n' "$stub/bin/../share/zephrin/demo" |
    cmp -s - "$work/launcher-values.txt" ||
    fail "$root: zephrin-demo with options' values passed: $(cat "$work/launcher-values.txt")"
  # And the real one plays the installed demo for a few ticks (no display needed).
  (cd / && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$root/bin/zephrin-demo" \
    --exit-after 30 --defaults) >"$work/launcher-run.txt" 2>&1 ||
    fail "$root: zephrin-demo did not play the demo: $(cat "$work/launcher-run.txt")"
  if grep -rlF -e "$source" -e "$build" "$root" >"$work/paths.txt"; then
    fail "$root: these installed files name the source or build tree: $(cat "$work/paths.txt")"
  fi
}
check_root "$work/deb/usr"
check_root "$work/tar/zephrin-$version-linux-$(uname -m)"
# Both packages install the same files.
diff <(cd "$work/deb/usr" && find . | sort) \
  <(cd "$work/tar/zephrin-$version-linux-$(uname -m)" && find . | sort) ||
  fail "the .deb and the .tar.gz hold different files"
echo "packages: passed"
