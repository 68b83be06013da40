// Graphics benchmarks: the GIF decoder beside giflib on the same files, the type-0 blend table
// (fast search against the plain one), the drawing operations on a 64 x 64 sprite, and the frame
// conversion to 32-bit doubled.
//
// The two test pictures are written by giflib's own encoder: a 16 x 16,384 column of 1,024 stage
// tiles (blocky art with repeats, long LZW strings) and a 256 x 256 noise picture (short strings,
// the dictionary refilled again and again).
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "graphics/draw.h"
#include "graphics/palette.h"
#include "graphics/sprite_sheets.h"
#include "platform/frame_convert.h"
#include "support/blend_search.h"

namespace {

namespace fs = std::filesystem;
using namespace zephrin;

// One palette index per pixel, row by row from the top. The same bytes feed the encoder and later
// serve as the expected result of decoding.
struct Picture {
  std::string name;
  int width, height;
  std::vector<uint8_t> pixels;
};

Picture TilePicture() {
  Picture p{"tiles.gif", 16, 16384, {}};
  p.pixels.resize(16 * 16384);
  std::mt19937 rng(3);
  for (int t = 0; t < 1024; ++t) {
    // 48 base designs, recoloured and partly repeated, with flat areas, edges and dithers.
    const int design = static_cast<int>(rng() % 48);
    // One of eight bases from 128 to 240. The pattern adds at most 5 and the dither 6 more, so the
    // largest value is 251 and the cast to a byte loses nothing.
    const int base = 128 + static_cast<int>(rng() % 8) * 16;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        // The design sets the size of the flat blocks. Design 7 gives blocks 4 wide and 2 high: at
        // x 9, y 5 the sum is 2 + 2, so the pixel is base + 4.
        int v = base + ((x / (1 + design % 4) + y / (1 + design % 3)) % 6);
        if (design % 5 == 0 && (x + y) % 2 == 0) v += 6;
        // Comes last so that it also overwrites the dither: the top 0 to 6 rows of a tile become
        // one flat run of index 0.
        if (y < design % 7) v = 0;
        p.pixels[(t * 16 + y) * 16 + x] = static_cast<uint8_t>(v);
      }
    }
  }
  return p;
}

Picture NoisePicture() {
  Picture p{"noise.gif", 256, 256, {}};
  p.pixels.resize(256 * 256);
  std::mt19937 rng(5);
  for (auto& v : p.pixels) v = static_cast<uint8_t>(rng());
  return p;
}

// Writes the picture with giflib: a 256-entry global colour table, one image, no extensions, so
// its LZW data start at byte 13 + 768 + 10.
bool WriteWithGiflib(const fs::path& path, const Picture& p) {
  int error = 0;
  GifFileType* f = EGifOpenFileName(path.c_str(), false, &error);
  if (f == nullptr) return false;
  std::vector<GifColorType> colours(256);
  // The colours themselves do not matter here, since the check after decoding compares indices;
  // they only fill the table to its full 768 bytes.
  for (int i = 0; i < 256; ++i) colours[i] = {static_cast<GifByteType>(i), 0, 0};
  ColorMapObject* map = GifMakeMapObject(256, colours.data());
  EGifPutScreenDesc(f, p.width, p.height, 8, 0, map);
  EGifPutImageDesc(f, 0, 0, p.width, p.height, false, nullptr);
  std::vector<GifPixelType> row(p.width);
  for (int y = 0; y < p.height; ++y) {
    // EGifPutLine takes a pointer to writable pixels, so each row goes through a copy and the
    // picture kept for the comparison stays untouched.
    std::copy_n(p.pixels.begin() + static_cast<size_t>(y) * p.width, p.width, row.begin());
    EGifPutLine(f, row.data(), p.width);
  }
  // EGifPutScreenDesc made its own copy of the map, so this one is still ours to free.
  GifFreeMapObject(map);
  return EGifCloseFile(f, &error) == GIF_OK;
}

// Keeps the encoded pictures on disk for as long as the object lives. The order of `pictures` is
// the benchmarks' argument: 0 is the tiles, 1 the noise.
struct Files {
  fs::path dir = fs::temp_directory_path() / "zephrin-bench-graphics";
  std::vector<Picture> pictures = {TilePicture(), NoisePicture()};
  Files() {
    fs::create_directories(dir);
    for (const Picture& p : pictures) WriteWithGiflib(dir / p.name, p);
  }
  ~Files() { fs::remove_all(dir); }
};

// Built on the first call, so a run filtered to the drawing benchmarks encodes nothing; the folder
// is removed when the static object is destroyed at exit.
Files& TheFiles() {
  static Files files;
  return files;
}

// Ours: open, seek to the image data, decode into a preallocated sheet.
bool DecodeOurs(data::DataPack& pack, const Picture& p, std::vector<uint8_t>& out) {
  data::FileInfo info;
  if (!data::OpenFile(pack, p.name.c_str(), info)) return false;
  // Signature and screen descriptor take 13 bytes, 256 colours of 3 bytes take 768, the image
  // descriptor 10: the data start at byte 791. Anything more that WriteWithGiflib puts before the
  // image data must be added here.
  data::Seek(pack, 13 + 768 + 10);
  graphics::DecodeGifImage(pack, p.width, p.height, false, out.data(), out.size());
  data::CloseFile(pack);
  return true;
}

// giflib: open, read the whole file into its structures, close.
bool DecodeGiflib(const fs::path& path) {
  int error = 0;
  GifFileType* f = DGifOpenFileName(path.c_str(), &error);
  if (f == nullptr) return false;
  // The result is kept until the end so that the file is closed after a failed read too.
  const bool ok = DGifSlurp(f) == GIF_OK;
  benchmark::DoNotOptimize(f->SavedImages);
  DGifCloseFile(f, &error);
  return ok;
}

void BM_GifOurs(benchmark::State& state) {
  const Picture& p = TheFiles().pictures[state.range(0)];
  data::DataPack pack;
  pack.root = TheFiles().dir.string();
  std::vector<uint8_t> out(p.pixels.size());
  for (auto _ : state) {
    if (!DecodeOurs(pack, p, out)) state.SkipWithError("cannot open");
  }
  // Compared once, outside the timed loop, on what the last iteration left in `out`: a wrong
  // decoder reports an error while the comparison costs no measured time.
  if (out != p.pixels) state.SkipWithError("decoded picture differs");
  state.SetLabel(p.name);
  // Items are pixels, so the rates of the two pictures compare although one has 262,144 pixels and
  // the other 65,536.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(p.pixels.size()));
}
BENCHMARK(BM_GifOurs)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Uses the same files, label and item count as BM_GifOurs, so their rows can be read side by side.
// The time includes giflib's allocations in each iteration, whereas ours decodes into one reused
// buffer.
void BM_GifGiflib(benchmark::State& state) {
  const Picture& p = TheFiles().pictures[state.range(0)];
  for (auto _ : state) {
    if (!DecodeGiflib(TheFiles().dir / p.name)) state.SkipWithError("giflib failed");
  }
  state.SetLabel(p.name);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(p.pixels.size()));
}
BENCHMARK(BM_GifGiflib)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Both decoders in turn on the same file; ratio = giflib's time / ours (above 1: ours is faster).
void BM_GifRatio(benchmark::State& state) {
  const Picture& p = TheFiles().pictures[state.range(0)];
  data::DataPack pack;
  pack.root = TheFiles().dir.string();
  std::vector<uint8_t> out(p.pixels.size());
  using Clock = std::chrono::steady_clock;
  // Both totals grow within the same iterations, so a change in the machine's speed during the run
  // touches both decoders and disturbs the ratio less than two separate runs would.
  Clock::duration ours{}, theirs{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    DecodeOurs(pack, p, out);
    const auto t1 = Clock::now();
    DecodeGiflib(TheFiles().dir / p.name);
    const auto t2 = Clock::now();
    ours += t1 - t0;
    theirs += t2 - t1;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ours_us"] = std::chrono::duration<double, std::micro>(ours).count() / n;
  state.counters["giflib_us"] = std::chrono::duration<double, std::micro>(theirs).count() / n;
  // The iteration count cancels out, so the totals are divided directly: 300 ms over 200 ms gives
  // 1.5.
  state.counters["ratio"] =
      std::chrono::duration<double>(theirs).count() / std::chrono::duration<double>(ours).count();
  state.SetLabel(p.name);
}
BENCHMARK(BM_GifRatio)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The fixed seed gives both blend benchmarks the same palette within one build. C++ leaves the
// order of the three rng() arguments open, so another compiler may swap the channels.
void RandomPalette(graphics::GraphicsState& g) {
  std::mt19937 rng(9);
  for (int i = 0; i < 256; ++i) {
    graphics::SetPaletteEntry(g, i, static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()),
                              static_cast<uint8_t>(rng()));
  }
}

void BM_SetBlendTableType0(benchmark::State& state) {
  auto e = MakeEngine();
  RandomPalette(e->gfx);
  for (auto _ : state) graphics::SetBlendTable(e->gfx, 128, 0, 0, 0);
  state.SetItemsProcessed(state.iterations() * 65536);
}
BENCHMARK(BM_SetBlendTableType0)->Unit(benchmark::kMillisecond);

void BM_SetBlendTablePlainSearch(benchmark::State& state) {
  auto e = MakeEngine();
  RandomPalette(e->gfx);
  // Same palette seed, same 128 and same item count as BM_SetBlendTableType0, so the two results
  // differ by the search alone.
  for (auto _ : state) testing::SetBlendTableBySearch(e->gfx, 128);
  state.SetItemsProcessed(state.iterations() * 65536);
}
BENCHMARK(BM_SetBlendTablePlainSearch)->Unit(benchmark::kMillisecond);

// A 64 x 64 sprite with a transparent border, drawn in the middle of the frame.
struct DrawSetup {
  std::unique_ptr<Engine> engine = MakeEngine();
  DrawSetup() {
    base::BuildTrigTables(engine->trig);
    graphics::SpriteSheet& s = engine->gfx.SpriteSheets[0];
    s.width = 64;
    s.height = 64;
    s.offset = 0;
    std::mt19937 rng(1);
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        const bool border = x < 4 || y < 4 || x >= 60 || y >= 60;
        // Index 0 is the transparent one, so the inside draws from 1 to 255 and has no accidental
        // holes: 56 x 56 of the 64 x 64 pixels are opaque.
        engine->gfx.GfxMemory[y * 64 + x] = border ? 0 : static_cast<uint8_t>(1 + rng() % 255);
      }
    }
  }
};

// The values are passed as the benchmark's first argument and appear in its name as kind:0 to
// kind:5, so reordering them changes what earlier results refer to.
enum DrawKind { kRect, kBlended, kTint, kScaled, kScaledTinted, kRotated };

void BM_Draw(benchmark::State& state) {
  DrawSetup setup;
  graphics::GraphicsState& g = setup.engine->gfx;
  const auto& trig = setup.engine->trig;
  const int kind = static_cast<int>(state.range(0));
  const int scale = static_cast<int>(state.range(1));
  int rotation = 0;
  for (auto _ : state) {
    switch (kind) {
      case kRect:
        // The corner 128, 88 puts the sprite's middle at 160, 120, the same point the scaled and
        // rotated calls are given.
        graphics::DrawSpriteRect(g, 128, 88, 64, 64, 0, 0, 0);
        break;
      case kBlended:
        graphics::DrawSpriteRectBlended(g, 128, 88, 64, 64, 0, 0, 0);
        break;
      case kTint:
        graphics::DrawTintRect(g, 128, 88, 64, 64, 0);
        break;
      case kScaled:
        graphics::DrawSpriteScaled(g, {1, 160, 120, 32, 32, scale, scale, 64, 64, 0, 0, 0});
        break;
      case kScaledTinted:
        graphics::DrawSpriteScaledTinted(g, {0, 160, 120, 32, 32, scale, scale, 64, 64, 0, 0, 0},
                                         0);
        break;
      case kRotated:
        graphics::DrawSpriteRotated(g, trig, {0, 160, 120, 32, 32, 0, 0, 64, 64, rotation, 0});
        // 37 is odd, so the angle takes all 512 values before it repeats: after 481 comes 518 &
        // 511 = 6. The figure is thus an average over angles, not the cost of one favourable
        // angle.
        rotation = (rotation + 37) & 511;
        break;
    }
    // Makes the compiler treat the frame buffer as read here, so the drawing cannot be dropped as
    // unused.
    benchmark::ClobberMemory();
  }
  // Items: sprite pixels (64 x 64) per draw, so the figures compare across operations.
  state.SetItemsProcessed(state.iterations() * 64 * 64);
}
// Only the two scaled kinds read the scale; the others carry 512 to fill the second argument.
BENCHMARK(BM_Draw)
    ->ArgNames({"kind", "scale"})
    ->Args({kRect, 512})
    ->Args({kBlended, 512})
    ->Args({kTint, 512})
    ->Args({kScaled, 512})
    ->Args({kScaled, 1024})
    ->Args({kScaledTinted, 512})
    ->Args({kRotated, 512});

void BM_ConvertFrame32Doubled(benchmark::State& state) {
  auto e = MakeEngine();
  RandomPalette(e->gfx);
  std::mt19937 rng(2);
  for (auto& b : e->gfx.FrameBuffer) b = static_cast<uint8_t>(rng());
  for (auto _ : state) {
    // A doubled row is 640 pixels of 4 bytes, so the pitch is 2,560 bytes. Items below still count
    // the 320 x 240 source pixels, not the four times as many written.
    platform::ConvertFrame32(e->gfx.FrameBuffer.data(), e->gfx.MainPalette.Colour32.data(),
                             e->present.pixels.data(), 640 * 4, true);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 320 * 240);
}
BENCHMARK(BM_ConvertFrame32Doubled)->Unit(benchmark::kMicrosecond);

void BM_ConvertFrame16Single(benchmark::State& state) {
  auto e = MakeEngine();
  RandomPalette(e->gfx);
  for (auto _ : state) {
    // Undoubled rows of 2-byte pixels make the pitch 640 bytes; the item count matches the 32-bit
    // benchmark, so rates compare per source pixel.
    platform::ConvertFrame16(e->gfx.FrameBuffer.data(), e->gfx.MainPalette.Colour16.data(),
                             e->present.pixels.data(), 320 * 2, false);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 320 * 240);
}
BENCHMARK(BM_ConvertFrame16Single)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
