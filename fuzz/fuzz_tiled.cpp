// libFuzzer target for the authoring tools' Tiled reader and stage builder: the input is written
// as a map (the first byte picks TMX or Tiled JSON) beside a small tileset picture, and the stage
// is built from it. Bad input must end in an AuthoringError, never in a crash, a hang or a read
// outside a table.
//
// Build with clang (the CMake target fuzz_tiled) and run, for example:
//   build/fuzz/fuzz_tiled -max_len=20000 -rss_limit_mb=2048 corpus/
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "authoring/png_io.h"
#include "authoring/stage_build.h"

namespace {

namespace fs = std::filesystem;
using namespace zephrin::authoring;

const fs::path& ScratchFolder() {
  static const fs::path folder = [] {
    fs::path p = fs::temp_directory_path() / ("zephrin-fuzz-tiled-" + std::to_string(::getpid()));
    fs::create_directories(p);
    RgbaImage tiles;
    tiles.width = 32;
    tiles.height = 16;
    tiles.pixels.assign(32 * 16 * 4, 0);
    for (size_t i = 0; i < tiles.pixels.size(); i += 4) {
      tiles.pixels[i] = static_cast<uint8_t>(i / 64);
      tiles.pixels[i + 3] = (i / 4) % 5 ? 255 : 0;
    }
    WritePng(p / "tiles.png", tiles);
    return p;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const fs::path map = ScratchFolder() / ((data[0] & 1) ? "map.json" : "map.tmx");
  try {
    WriteFileAtomic(map, Bytes(data + 1, data + size));
    StageSources sources;
    sources.acts.emplace_back("1", map);
    sources.scripts = {"Ring.txt"};
    Warnings warnings;
    BuildStage(sources, warnings);
  } catch (const AuthoringError&) {
  }
  return 0;
}
