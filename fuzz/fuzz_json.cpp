// libFuzzer target for the JSON sources of the authoring tools. The first byte (modulo 3) picks
// what the rest of the input is:
// 0 a game configuration, 1 a character animation file: converted to the binary file and back
//   to JSON, which must give the same bytes again; with bit 7 of the first byte set, the input
//   is the binary file instead and is converted to JSON;
// 2 a project manifest "zephrin.json", built in a per-process scratch project that holds a small
//   source of every kind (palette, configuration, picture, animation, tileset, map, scripts).
//   Manifests naming paths outside the project (absolute or with "..") are skipped, so that the
//   build writes only into the scratch folder, which is made afresh for every input.
// Bad input must end in an AuthoringError, never in a crash, a hang or a read outside a table.
//
// Build with clang (the CMake target fuzz_json) and run, for example:
//   build/fuzz/fuzz_json -max_len=8192 -rss_limit_mb=2048 -dict=fuzz/dict/json.dict corpus/
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "authoring/json_formats.h"
#include "authoring/png_io.h"
#include "authoring/project.h"

#include "scratch.h"

namespace {

namespace fs = std::filesystem;
using namespace zephrin::authoring;
using Json = nlohmann::ordered_json;  // as the manifest reader parses it

constexpr const char* kPalette = "GIMP Palette\nName: p\n0 0 0\n255 255 255\n200 40 40\n";
constexpr const char* kConfig =
    R"({"title": "T", "scripts": ["Ring.txt"], "globals": {"Score": 0},
 "players": [{"animation": "P.ani", "script": "P.txt", "name": "P"}],
 "stages": {"regular": [{"folder": "S", "act": 1, "name": "S"}]}})";
constexpr const char* kAnimation =
    R"({"sheets": ["P.gif"], "animations": [{"speed": 4, "loop": 0,
 "frames": [{"sheet": 0, "x": 0, "y": 0, "width": 16, "height": 16, "pivotX": -8, "pivotY": -8}]}],
 "hitboxes": [{"left": -8, "top": -8, "right": 8, "bottom": 8}]})";
constexpr const char* kTileset =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<tileset version=\"1.8\" name=\"t\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"2\" "
    "columns=\"2\">\n"
    " <image source=\"tiles.png\" width=\"32\" height=\"16\"/>\n"
    "</tileset>\n";
constexpr const char* kMap =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<map version=\"1.8\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"2\" "
    "height=\"2\" tilewidth=\"16\" tileheight=\"16\" infinite=\"0\">\n"
    " <tileset firstgid=\"1\" source=\"tiles.tsx\"/>\n"
    " <layer id=\"1\" name=\"Main\" width=\"2\" height=\"2\"><data encoding=\"csv\">\n"
    "0,0,\n1,2\n</data></layer>\n"
    " <objectgroup id=\"2\" name=\"Objects\">\n"
    "  <object id=\"1\" type=\"Player\" x=\"8\" y=\"8\"><point/></object>\n"
    " </objectgroup>\n"
    "</map>\n";

struct Scratch {
  fs::path root = zephrin::fuzzing::ScratchFolder("json");
  fs::path project = root / "p";
  Bytes picture;

  Scratch() {
    RgbaImage tiles;
    tiles.width = 32;
    tiles.height = 16;
    tiles.pixels.assign(32 * 16 * 4, 0);
    for (size_t i = 0; i < tiles.pixels.size(); i += 4) {
      tiles.pixels[i] = 200;
      tiles.pixels[i + 3] = (i / 4) % 32 >= 8 ? 255 : 0;
    }
    WritePng(root / "tiles.png", tiles);
    picture = ReadBytes(root / "tiles.png");
  }

  // The project as a manifest finds it: every earlier build's outputs are gone.
  void Reset() {
    fs::remove_all(project);
    WriteFileAtomic(project / "palette.gpl", std::string(kPalette));
    WriteFileAtomic(project / "game.json", std::string(kConfig));
    WriteFileAtomic(project / "anim.json", std::string(kAnimation));
    WriteFileAtomic(project / "tiles.png", picture);
    WriteFileAtomic(project / "tiles.tsx", std::string(kTileset));
    WriteFileAtomic(project / "map.tmx", std::string(kMap));
    WriteFileAtomic(project / "scripts/Ring.txt", std::string("subObjectMain\nendsub\n"));
  }
};

// True when a key or text of the manifest could lead out of the project folder.
bool LeavesProject(const Json& j) {
  auto bad = [](const std::string& s) {
    return s.find("..") != std::string::npos || (!s.empty() && s[0] == '/');
  };
  if (j.is_string()) return bad(j.get<std::string>());
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (bad(it.key()) || LeavesProject(it.value())) return true;
    }
  } else if (j.is_array()) {
    for (const Json& v : j) {
      if (LeavesProject(v)) return true;
    }
  }
  return false;
}

void RoundTrip(const std::string& text, bool animation) {
  const fs::path file = animation ? "fuzz-anim.json" : "fuzz-config.json";
  const Bytes bytes = animation ? AnimationFromJson(text, file) : GameConfigFromJson(text, file);
  const std::string back = animation ? AnimationToJson(bytes, file) : GameConfigToJson(bytes, file);
  const Bytes again = animation ? AnimationFromJson(back, file) : GameConfigFromJson(back, file);
  if (again != bytes) std::abort();  // the JSON written back must describe the same file
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static Scratch scratch;
  const int kind = data[0] % 3;
  const bool binary = data[0] & 0x80;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    if (kind < 2 && binary) {
      const Bytes bytes(data + 1, data + size);
      if (kind == 1) {
        AnimationToJson(bytes, "fuzz.ani");
      } else {
        GameConfigToJson(bytes, "GameConfig.bin");
      }
    } else if (kind < 2) {
      RoundTrip(text, kind == 1);
    } else {
      const Json j = Json::parse(text, nullptr, false);
      if (!j.is_discarded() && LeavesProject(j)) return 0;
      scratch.Reset();
      WriteFileAtomic(scratch.project / "zephrin.json", text);
      Warnings warnings;
      BuildProject(scratch.project, BuildOptions{}, warnings);
    }
  } catch (const AuthoringError&) {
  }
  return 0;
}
