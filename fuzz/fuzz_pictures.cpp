// libFuzzer target for the pictures and palettes authors hand to the tools. The first byte picks
// what the rest of the input is, written into a per-process scratch folder:
// 0 a PNG sprite picture, packed into a sprite sheet against a fixed palette;
// 1 a PNG tileset, converted to stage tiles and read again as both collision planes;
// 2 a PNG palette swatch; 3 a GIMP palette (.gpl).
// The other bits of the first byte vary the colour range, the tile grid and the swatch cell. Bad
// input must end in an AuthoringError, never in a crash, a hang or a read outside the picture.
//
// Build with clang (the CMake target fuzz_pictures) and run, for example:
//   build/fuzz/fuzz_pictures -max_len=16384 -rss_limit_mb=2048 corpus/
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "authoring/palette_files.h"
#include "authoring/sprites.h"
#include "authoring/tiles.h"

#include "scratch.h"

namespace {

namespace fs = std::filesystem;
using namespace zephrin::authoring;

const fs::path& ScratchFolder() {
  static const fs::path folder = [] {
    fs::path p = zephrin::fuzzing::ScratchFolder("pictures");
    return p;
  }();
  return folder;
}

Palette256 FixedPalette() {
  Palette256 p;
  for (int i = 0; i < 256; ++i)
    p[i] = {uint8_t(i), uint8_t(i * 5), uint8_t(255 - i)};  // distinct, spread colours
  return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static const Palette256 palette = FixedPalette();
  const int kind = data[0] % 4;
  const int variant = data[0] >> 2;  // 0-63
  const fs::path file = ScratchFolder() / (kind == 3 ? "palette.gpl" : "picture.png");
  try {
    WriteFileAtomic(file, Bytes(data + 1, data + size));
    Warnings warnings;
    switch (kind) {
      case 0: {
        const int first = 1 + variant;
        BuildSpriteSheet({file}, palette, first, first + (variant & 7) * 20, warnings, 64);
        break;
      }
      case 1: {
        const RgbaImage image = ReadPng(file);
        TileGrid grid;
        grid.margin = variant & 3;
        grid.spacing = (variant >> 2) & 3;
        grid.columns = (variant >> 4) & 3;
        const StageTiles tiles = ConvertTiles(image, file, grid);
        std::map<int, TileOverrides> overrides;
        overrides[0].shape = 1;
        overrides[1].angleTop = 0x20;
        ConvertCollision(image, file, image, file, grid, static_cast<int>(tiles.tiles.size()) - 1,
                         overrides);
        break;
      }
      case 2:
      case 3:
        ToPalette256(ReadPalette(file, variant & 15));
        break;
    }
  } catch (const AuthoringError&) {
  }
  return 0;
}
