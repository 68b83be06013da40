// Test files for the graphics loaders: hand-built GIF containers and LZW code streams for the
// edge cases, BMP and .gfx files, and a game folder with an engine on the headless backend.
// Real pictures for decoder comparisons come from independent encoders (tests/fixtures/images),
// never from these builders.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/headless/headless.h"
#include "support/game_builder.h"

namespace zephrin::testing {

// One LZW code with the width it is written at.
struct GifCode {
  int value;
  int width;
};

// Codes for a stream of code size `minCodeSize`, with the widths a decoder reads them at: the
// width starts at size + 1 after each clear code and grows when the next free code reaches
// 2 to the power of the width (up to 12). Codes above the next free one add no entry.
std::vector<GifCode> WithWidths(int minCodeSize, const std::vector<int>& codes);

// Image data: the code size byte, the codes packed least significant bit first into sub-blocks
// of at most 255 bytes, and the zero-length block.
Bytes GifImageData(int minCodeSize, const std::vector<GifCode>& codes);

// Image data that spells out `pixels` with single-byte codes only (code size 8, a clear code
// before every 254 pixels so that all codes stay 9 bits wide), then the end code.
Bytes LiteralGifImageData(const Bytes& pixels);

// A GIF file as the engine's sheet loader reads it: the logical screen size, a 256-entry global
// colour table, `beforeImage` (extension blocks), the image separator and descriptor with
// `imageFlags` (0x40 interlaced, 0x80 a 384-byte local table follows), then `imageData`.
Bytes GifFile(int width, int height, const Bytes& imageData, uint8_t imageFlags = 0,
              const Bytes& beforeImage = {});

// An 8-bit BMP: 54-byte header, 256-entry palette, then `pixelData` as given (bottom row first).
Bytes BmpFile(int32_t width, int32_t height, const Bytes& pixelData);

// A .gfx file: big-endian size, 255 colour entries, then `stream`.
Bytes GfxFile(int width, int height, const Bytes& stream);

// A fixture file from tests/fixtures/images.
std::filesystem::path ImageFixture(const std::string& name);

// A temporary game folder with a fresh engine on the headless backend reading from it.
struct GfxGame {
  TempDir dir;
  platform::headless::HeadlessBackend backend;
  std::unique_ptr<Engine> engine = MakeEngine();

  GfxGame() {
    engine->platform = backend.Devices();
    engine->pack.root = dir.str();
  }
  Engine& e() { return *engine; }
  graphics::GraphicsState& g() { return engine->gfx; }
  data::DataPack& pack() { return engine->pack; }
  platform::Ui* ui() { return engine->platform.ui; }
  // Writes a file below the game folder ("Data/Sprites/A.gif").
  void Put(const std::string& path, const Bytes& bytes) { WriteFile(dir.path() / path, bytes); }
  // The pixels of a sheet, row after row.
  Bytes SheetPixels(int slot);
};

}  // namespace zephrin::testing
