// Fuzz target: the picture loaders. The first byte chooses what the rest is: a GIF, BMP or .gfx
// sheet file, a video file (played for a few frames), or raw GIF image data decoded straight into
// a buffer of exactly the picture's size; and how full the graphics memory is beforehand. Nothing
// may be written outside the loaded sheet or the buffer, whatever the bytes.
#include <unistd.h>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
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

struct Setup {
  fs::path dir = zephrin::fuzzing::ScratchFolder("images");
  std::unique_ptr<Engine> engine = MakeEngine();
  platform::headless::HeadlessBackend backend;
  std::vector<uint8_t> canary = std::vector<uint8_t>(graphics::kGfxMemorySize, kCanary);
  Setup() {
    engine->gfx.GfxMemory.fill(kCanary);
    fs::create_directories(dir / "Data/Sprites");
    engine->platform = backend.Devices();
    engine->pack.root = dir.string();
  }
};

void WriteBody(const fs::path& path, const uint8_t* data, size_t size) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Setup setup;
  if (size < 1) return 0;
  Engine& e = *setup.engine;
  graphics::GraphicsState& g = e.gfx;
  const int kind = data[0] % 5;
  const uint32_t usedBefore[3] = {0, graphics::kGfxMemorySize - 3000, graphics::kGfxMemorySize};
  const uint8_t* body = data + 1;
  const size_t bodySize = size - 1;

  if (kind == 4) {
    // Raw image data: u16 width, u16 height (kept small), flags, then LZW data.
    if (bodySize < 5) return 0;
    const int width = 1 + (body[0] | body[1] << 8) % 512;
    const int height = 1 + (body[2] | body[3] << 8) % 512;
    WriteBody(setup.dir / "Data/raw.bin", body + 5, bodySize - 5);
    data::FileInfo info;
    if (!data::OpenFile(e.pack, "Data/raw.bin", info)) return 0;
    std::vector<uint8_t> out(static_cast<size_t>(width) * height);
    graphics::DecodeGifImage(e.pack, width, height, (body[4] & 1) != 0, out.data(), out.size());
    data::CloseFile(e.pack);
    return 0;
  }

  static const char* const kNames[4] = {"F.gif", "F.bmp", "F.gfx", "F.zv"};
  WriteBody(setup.dir / "Data/Sprites" / kNames[kind], body, bodySize);
  graphics::ClearSpriteSheets(g);
  g.GfxMemoryUsed = usedBefore[(data[0] / 5) % 3];
  const uint8_t slot = graphics::LoadSpriteSheet(e.gfx, e.pack, e.platform.ui, kNames[kind]);
  for (int frame = 0; frame < 8; ++frame) graphics::NextVideoFrame(e.gfx);

  // Every byte outside the sheet keeps the canary; the sheet's bytes get it back for the next
  // run.
  const graphics::SpriteSheet& s = g.SpriteSheets[slot];
  const uint64_t total = graphics::kGfxMemorySize;
  const uint64_t start = std::min<uint64_t>(s.offset, total);
  const uint64_t end = std::min<uint64_t>(
      total, s.offset + (s.width > 0 && s.height > 0 ? uint64_t(s.width) * s.height : 0));
  const uint8_t* m = g.GfxMemory.data();
  if (std::memcmp(m, setup.canary.data(), start) != 0) std::abort();
  if (std::memcmp(m + end, setup.canary.data(), total - end) != 0) std::abort();
  std::memset(g.GfxMemory.data() + start, kCanary, end - start);
  return 0;
}
