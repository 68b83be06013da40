// libFuzzer target for palette files and the palette operations that work on what was loaded.
//
// The first 16 bytes (when present) give the entry range to load (two signed 16-bit values, so
// that ranges outside 0-255 occur), a fade colour, amount and range, a rotation range and
// direction, and blend and tint parameters. The rest is the palette file
// "Data/Palettes/Fuzz.act".
//
// Build with clang (-DZEPHRIN_FUZZ=ON) and run, for example:
//   build/fuzz/fuzz_palette -max_len=2048 corpus/
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "graphics/palette.h"

#include "scratch.h"

namespace {

namespace fs = std::filesystem;
constexpr size_t kSetupSize = 16;

struct Harness {
  fs::path root = zephrin::fuzzing::ScratchFolder("palette");
  std::unique_ptr<zephrin::Engine> engine = zephrin::MakeEngine();
  Harness() { fs::create_directories(root / "Data/Palettes"); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Harness h;
  uint8_t s[kSetupSize] = {};
  const size_t setupSize = size < kSetupSize ? size : kSetupSize;
  std::memcpy(s, data, setupSize);
  std::ofstream(h.root / "Data/Palettes/Fuzz.act", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data + setupSize),
             static_cast<std::streamsize>(size - setupSize));
  zephrin::Engine& e = *h.engine;
  zephrin::ResetEngine(e);
  e.pack.root = h.root.string();
  zephrin::graphics::GraphicsState& g = e.gfx;
  const int first = static_cast<int16_t>(s[0] | s[1] << 8);
  const int end = static_cast<int16_t>(s[2] | s[3] << 8);
  zephrin::graphics::LoadPalette(g, e.pack, "Data/Palettes/Fuzz.act", first, end);
  zephrin::graphics::SetFade(g, s[4], s[5], s[6], static_cast<uint16_t>(s[7] << 1 | s[8] >> 7),
                             s[8] & 0x7F, s[9] << 1);
  zephrin::graphics::RotatePalette(g, s[10], s[11], s[12] & 1);
  const int32_t alpha = static_cast<int8_t>(s[13]) * 3;
  zephrin::graphics::SetBlendTable(g, alpha, s[12] >> 1 & 3, static_cast<int8_t>(s[14]),
                                   static_cast<int8_t>(s[15]));
  zephrin::graphics::SetTintTable(g, alpha, s[14], static_cast<int8_t>(s[12] >> 3),
                                  static_cast<int8_t>(s[15]), s[9], s[10]);
  return 0;
}
