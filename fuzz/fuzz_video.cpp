// libFuzzer target for video files. The first byte picks the sheet slot and when, if at all,
// the video's sheet is removed and its memory reused by another sheet while the video plays; the
// rest is the file "Data/Videos/F.zv". Up to 40 frames are shown. Nothing may be written outside
// the sheets the graphics memory holds, whatever the bytes.
//
// Build with clang (-DZEPHRIN_FUZZ=ON) and run, for example:
//   build/fuzz/fuzz_video -max_len=65536 -rss_limit_mb=2048 corpus/
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "graphics/sprite_sheets.h"
#include "platform/headless/headless.h"

#include "scratch.h"

namespace {

namespace fs = std::filesystem;
using namespace zephrin;

constexpr uint8_t kCanary = 0xEE;

struct Harness {
  fs::path root = zephrin::fuzzing::ScratchFolder("video");
  std::unique_ptr<Engine> engine = MakeEngine();
  platform::headless::HeadlessBackend backend;
  Harness() {
    fs::create_directories(root / "Data/Videos");
    // A 2 x 2 sheet that can take the place of a removed video sheet.
    const uint8_t gif[] = {'G', 'I', 'F', '8', '9', 'a', 2, 0,    2,    0, 0x80, 0,
                           0,   0,   0,   0,   1,   1,   1, ',',  0,    0, 0,    0,
                           2,   0,   2,   0,   0,   2,   2, 0x84, 0x51, 0, ';'};
    std::ofstream(root / "Data/Videos/Small.gif", std::ios::binary)
        .write(reinterpret_cast<const char*>(gif), sizeof gif);
  }
};

// Every byte of the graphics memory past the most the sheets ever held must still hold the
// canary (removing a sheet moves the ones behind it down and leaves their old bytes behind).
void CheckCanary(const graphics::GraphicsState& g, uint32_t highWater) {
  static const std::vector<uint8_t> canary(graphics::kGfxMemorySize, kCanary);
  const uint32_t from = std::min<uint32_t>(highWater, graphics::kGfxMemorySize);
  if (std::memcmp(g.GfxMemory.data() + from, canary.data(), graphics::kGfxMemorySize - from) != 0)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Harness h;
  if (size < 1) return 0;
  std::ofstream(h.root / "Data/Videos/F.zv", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  Engine& e = *h.engine;
  ResetEngine(e);
  e.platform = h.backend.Devices();
  e.pack.root = h.root.string();
  graphics::GraphicsState& g = e.gfx;
  g.GfxMemory.fill(kCanary);
  const uint8_t slot = data[0] & 3;
  const int removeAt = (data[0] >> 2) & 63;  // 0-39: frame at which the sheet goes; else never
  if (!graphics::OpenVideo(g, e.pack, e.platform.ui, "Data/Videos/F.zv", slot)) return 0;
  uint32_t highWater = g.GfxMemoryUsed;
  for (int frame = 0; frame < 40 && g.VideoState.playing == 1; ++frame) {
    if (frame == removeAt) {
      graphics::RemoveSpriteSheet(g, "Data/Videos/F.zv", slot);
      graphics::LoadSpriteSheet(g, e.pack, e.platform.ui, "../Videos/Small.gif");
      highWater = std::max(highWater, g.GfxMemoryUsed);
    }
    graphics::NextVideoFrame(g);
  }
  CheckCanary(g, highWater);
  return 0;
}
