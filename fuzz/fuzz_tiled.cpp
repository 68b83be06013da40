// libFuzzer target for the authoring tools' Tiled reader and stage builder. The first byte
// (modulo 4) picks what the rest of the input is, written into a per-process scratch folder that
// also holds a small tileset picture and "tiles.tsx", a tileset made for it:
// 0 a TMX map, 1 a Tiled JSON map (either may name "tiles.tsx" or embed a tileset);
// 2 an external TSX tileset "fz.tsx", 3 an external JSON tileset "fz.json", each read through a
// small sound map of the same format that names it.
// The stage is built from the map. Bad input must end in an AuthoringError, never in a crash, a
// hang or a read outside a table.
//
// Build with clang (the CMake target fuzz_tiled) and run, for example:
//   build/fuzz/fuzz_tiled -max_len=20000 -rss_limit_mb=2048 corpus/
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "authoring/png_io.h"
#include "authoring/stage_build.h"

#include "scratch.h"

namespace {

namespace fs = std::filesystem;
using namespace zephrin::authoring;

constexpr const char* kTilesTsx =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<tileset version=\"1.8\" name=\"t\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"5\" "
    "columns=\"5\">\n"
    " <image source=\"tiles.png\" width=\"80\" height=\"16\"/>\n"
    " <tile id=\"4\"><properties><property name=\"solid\" value=\"top\"/></properties></tile>\n"
    "</tileset>\n";

// The maps that read the fuzzed external tilesets: two rows of two cells and a player.
constexpr const char* kTmxUsingFz =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<map version=\"1.8\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"2\" "
    "height=\"2\" tilewidth=\"16\" tileheight=\"16\" infinite=\"0\">\n"
    " <tileset firstgid=\"1\" source=\"fz.tsx\"/>\n"
    " <layer id=\"1\" name=\"Main\" width=\"2\" height=\"2\"><data encoding=\"csv\">\n"
    "0,5,\n1,4\n</data></layer>\n"
    " <objectgroup id=\"2\" name=\"Objects\">\n"
    "  <object id=\"1\" type=\"Player\" x=\"8\" y=\"8\"><point/></object>\n"
    " </objectgroup>\n"
    "</map>\n";

constexpr const char* kJsonUsingFz =
    R"({"height":2, "width":2, "infinite":false, "orientation":"orthogonal",
 "tileheight":16, "tilewidth":16, "type":"map", "version":"1.8",
 "layers":[{"data":[0, 5, 1, 4], "height":2, "width":2, "id":1, "name":"Main",
            "type":"tilelayer", "opacity":1, "visible":true, "x":0, "y":0},
           {"id":2, "name":"Objects", "type":"objectgroup", "opacity":1, "visible":true,
            "x":0, "y":0, "draworder":"topdown",
            "objects":[{"id":1, "name":"", "type":"Player", "point":true, "x":8, "y":8,
                        "width":0, "height":0, "rotation":0, "visible":true}]}],
 "tilesets":[{"firstgid":1, "source":"fz.json"}]})";

const fs::path& ScratchFolder() {
  static const fs::path folder = [] {
    fs::path p = zephrin::fuzzing::ScratchFolder("tiled");
    RgbaImage tiles;
    tiles.width = 80;
    tiles.height = 16;
    tiles.pixels.assign(80 * 16 * 4, 0);
    for (size_t i = 0; i < tiles.pixels.size(); i += 4) {
      tiles.pixels[i] = static_cast<uint8_t>(i / 64);
      tiles.pixels[i + 3] = (i / 4) % 5 ? 255 : 0;
    }
    WritePng(p / "tiles.png", tiles);
    WriteFileAtomic(p / "tiles.tsx", std::string(kTilesTsx));
    WriteFileAtomic(p / "fz-map.tmx", std::string(kTmxUsingFz));
    WriteFileAtomic(p / "fz-map.json", std::string(kJsonUsingFz));
    return p;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static const char* const kInput[4] = {"map.tmx", "map.json", "fz.tsx", "fz.json"};
  static const char* const kMap[4] = {"map.tmx", "map.json", "fz-map.tmx", "fz-map.json"};
  const int kind = data[0] % 4;
  const fs::path& dir = ScratchFolder();
  try {
    WriteFileAtomic(dir / kInput[kind], Bytes(data + 1, data + size));
    StageSources sources;
    sources.acts.emplace_back("1", dir / kMap[kind]);
    sources.scripts = {"Ring.txt"};
    Warnings warnings;
    BuildStage(sources, warnings);
  } catch (const AuthoringError&) {
  }
  return 0;
}
