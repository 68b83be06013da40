// Stage benchmarks: one frame of DrawStage with four busy layer slots (alone and with 200
// sprites), the object update pass with every entity active, LoadStage of a full stage from
// loose files, and whole ticks of the heaviest stage a game can make.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "data/game_config.h"
#include "data/text.h"
#include "engine/engine.h"
#include "engine/main_loop.h"
#include "engine/object_cycle.h"
#include "engine/stage_services.h"
#include "engine/stress.h"
#include "platform/headless/headless.h"
#include "script/compiler.h"
#include "support/game_builder.h"
#include "support/stage_builder.h"
#include "support/worst_case_game.h"

namespace zephrin {
namespace {

namespace fs = std::filesystem;
using namespace testing;

struct Lcg {
  uint32_t state;
  uint32_t Next(uint32_t below) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % below;
  }
};

// Tiles of noise with about a quarter transparent pixels; chunks of random cells.
std::vector<TilePixels> NoiseTiles(int count, Lcg& rng) {
  std::vector<TilePixels> tiles(count);
  for (TilePixels& t : tiles) {
    for (uint8_t& p : t) p = rng.Next(4) == 0 ? 0 : static_cast<uint8_t>(1 + rng.Next(254));
  }
  return tiles;
}

std::vector<ChunkDesc> NoiseChunks(int count, Lcg& rng) {
  std::vector<ChunkDesc> chunks(count);
  for (ChunkDesc& chunk : chunks) {
    for (CellDesc& c : chunk) {
      c = CellDesc{static_cast<uint16_t>(rng.Next(1024)), static_cast<uint8_t>(rng.Next(4)),
                   static_cast<uint8_t>(rng.Next(2)), static_cast<uint8_t>(rng.Next(16)),
                   static_cast<uint8_t>(rng.Next(16))};
    }
  }
  return chunks;
}

void FillLayer(stage::StageLayer& layer, uint8_t kind, int width, int height, Lcg& rng) {
  layer.kind = kind;
  layer.width = static_cast<uint8_t>(width);
  layer.height = static_cast<uint8_t>(height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      layer.layout[y * 256 + x] = static_cast<uint16_t>(rng.Next(512));
  }
  // A different scroll entry every 8 rows (columns).
  for (int i = 0; i < stage::kLineScrollSize; ++i) layer.lineScroll[i] = (i / 8) % 32;
}

// Slot 0: a background with line scroll; slot 1: a vertical layer; slot 2: the perspective floor;
// slot 3: the foreground, also with line scroll, drawing the front plane.
void FillBusyStage(Engine& engine) {
  Engine* e = &engine;
  stage::StageState& st = e->stage;
  Lcg rng{1234};
  for (uint8_t& p : st.TileGraphics)
    p = rng.Next(4) == 0 ? 0 : static_cast<uint8_t>(1 + rng.Next(254));
  for (stage::ChunkCell& c : st.ChunkCells) {
    c.tile = static_cast<uint16_t>(rng.Next(1024));
    c.tileOffset = c.tile * 256;
    c.Flip = static_cast<uint8_t>(rng.Next(4));
    c.VisualPlane = static_cast<uint8_t>(rng.Next(2));
  }
  FillLayer(st.StageLayers[0], stage::kLayerHScroll, 64, 16, rng);
  FillLayer(st.StageLayers[1], stage::kLayerHScroll, 8, 4, rng);
  FillLayer(st.StageLayers[2], stage::kLayerVScroll, 4, 8, rng);
  FillLayer(st.StageLayers[3], stage::kLayerPerspective, 8, 8, rng);
  st.StageLayers[1].scrollSpeed = 16 << 10;
  st.StageLayers[2].parallaxFactor = 32;
  st.StageLayers[3].scrollSpeed = 64 << 10;
  st.HScrollEntryCount = 32;
  st.VScrollEntryCount = 32;
  for (int i = 0; i < 32; ++i) {
    st.HScrollEntries[i] = {static_cast<int32_t>(32 + i * 3), static_cast<int32_t>(i << 10), 0, 0,
                            0};
    st.VScrollEntries[i] = {static_cast<int32_t>(64 + i), 0, 0, 0, 0};
  }
  st.ActiveLayers = {1, 2, 3, 0};
  st.FrontLayerSlot = 3;
}

// Writes `lines` (CR LF) as Data/Scripts/`name` below `root`.
void WriteScript(const fs::path& root, const std::string& name,
                 const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  zephrin::testing::WriteFile(root / "Data/Scripts" / name, text);
}

void RunDrawStage(benchmark::State& state, Engine& engine) {
  Engine* e = &engine;
  stage::StageState& st = e->stage;
  int frame = 0;
  for (auto _ : state) {
    // What the stage loop does around each frame: stale caches, a moving camera.
    st.HScrollCacheWidth = -1;
    st.VScrollCacheHeight = -1;
    e->stage.XScrollOffset = 1000 + (frame & 1023);
    e->stage.YScrollOffset = 300 + ((frame >> 1) & 511);
    engine::DrawStage(*e);
    benchmark::DoNotOptimize(e->gfx.FrameBuffer.data());
    ++frame;
  }
  state.SetItemsProcessed(state.iterations());  // items/s = frames per second
}

void BM_DrawStageFrame(benchmark::State& state) {
  auto e = MakeEngine();
  FillBusyStage(*e);
  RunDrawStage(state, *e);
}
BENCHMARK(BM_DrawStageFrame);

// The same frame with 200 objects whose Draw subs draw a 32 x 32 sprite each, spread over the
// seven draw lists and the screen.
void BM_DrawStageFrameWith200Sprites(benchmark::State& state) {
  const fs::path root = fs::temp_directory_path() / "zephrin-bench-sprites";
  fs::remove_all(root);
  WriteScript(root, "Sprite.txt", {"subObjectDraw", "DrawSprite(0)", "endsub"});
  auto e = MakeEngine();
  e->pack.root = root.string();
  FillBusyStage(*e);
  script::CompileScript(CompilerOf(*e), "Sprite.txt", 2);
  graphics::SpriteSheet& sheet = e->gfx.SpriteSheets[0];
  sheet = {};
  sheet.width = 64;
  sheet.height = 64;
  Lcg rng{5};
  for (int i = 0; i < 64 * 64; ++i) e->gfx.GfxMemory[i] = static_cast<uint8_t>(rng.Next(200));
  objects::SpriteFrameRecord& frame = e->objects.spriteFrames[0];
  frame = {0, 0, 32, 32, -16, -16, 0};
  for (int i = 0; i < 200; ++i) {
    objects::ObjectEntity& o = e->objects.entities[32 + i];
    o.Type = 2;
    o.Priority = 1;
    o.DrawOrder = static_cast<uint8_t>(i % 7);
    o.XPos = static_cast<int32_t>(1000 + rng.Next(320)) << 16;
    o.YPos = static_cast<int32_t>(300 + rng.Next(240)) << 16;
  }
  // Fill the draw lists once; the frame's objects then only draw.
  engine::UpdateObjects(*e);
  RunDrawStage(state, *e);
  fs::remove_all(root);
}
BENCHMARK(BM_DrawStageFrameWith200Sprites);

// The update pass with all 1,184 entities active, each running a 20-instruction Main sub.
void BM_UpdateObjectsAllActive(benchmark::State& state) {
  const fs::path root = fs::temp_directory_path() / "zephrin-bench-update";
  fs::remove_all(root);
  std::vector<std::string> lines = {"subObjectMain"};
  for (int i = 0; i < 5; ++i) {
    lines.push_back("Object.Value0++");
    lines.push_back("Object.Value1 += Object.Value0");
    lines.push_back("TempValue0 = Object.XPos");
    lines.push_back("TempValue0 >>= 16");
  }
  lines.push_back("endsub");
  WriteScript(root, "Busy.txt", lines);
  auto e = MakeEngine();
  e->pack.root = root.string();
  script::CompileScript(CompilerOf(*e), "Busy.txt", 2);
  for (objects::ObjectEntity& o : e->objects.entities) {
    o.Type = 2;
    o.Priority = 1;
  }
  for (auto _ : state) {
    engine::UpdateObjects(*e);
    benchmark::DoNotOptimize(e->objects.entities[100].Values[1]);
  }
  fs::remove_all(root);
}
BENCHMARK(BM_UpdateObjectsAllActive)->Unit(benchmark::kMicrosecond);

// A full stage: 1,024 tiles, 512 chunks, masks of every tile, 8 backgrounds with line scroll,
// ten scripts, an act of 1,000 objects on a 100 x 20 chunk layout.
void BM_LoadStage(benchmark::State& state) {
  const fs::path root = fs::temp_directory_path() / "zephrin-bench-stage";
  fs::remove_all(root);
  Lcg rng{99};
  StageFolderDesc folder;
  folder.config = StageConfigDesc{};
  // Ten scripts of about 60 lines each.
  for (char c = 'A'; c < 'A' + 10; ++c) {
    const std::string name = std::string(1, c) + ".txt";
    folder.config->scripts.push_back(name);
    std::vector<std::string> lines = {"subObjectStartup", "SpriteFrame(-8, -8, 16, 16, 0, 0)",
                                      "endsub", "subObjectMain"};
    for (int i = 0; i < 12; ++i) {
      lines.push_back("if Object.Value0 > " + std::to_string(i));
      lines.push_back("Object.XPos += 65536");
      lines.push_back("else");
      lines.push_back("Object.Value0++");
      lines.push_back("endif");
    }
    lines.push_back("endsub");
    WriteScript(root, name, lines);
  }
  folder.config->sounds = {"a.wav", "b.wav"};
  TilesDesc tiles;
  tiles.tiles = NoiseTiles(1024, rng);
  folder.tiles = tiles;
  folder.chunks = NoiseChunks(512, rng);
  std::vector<TileMasks> masks(1024);
  for (TileMasks& m : masks) {
    for (MaskDesc& p : m) {
      p.orientation = static_cast<uint8_t>(rng.Next(2));
      for (uint8_t& h : p.heights) h = static_cast<uint8_t>(rng.Next(16));
      p.solidColumns = static_cast<uint16_t>(rng.Next(65536));
    }
  }
  folder.masks = masks;
  BackgroundsDesc bg;
  for (int i = 0; i < 64; ++i) bg.hEntries.push_back({static_cast<uint8_t>(i * 2), 0, 0});
  for (int i = 0; i < 16; ++i) bg.vEntries.push_back({static_cast<uint8_t>(i * 4), 0, 0});
  for (int l = 0; l < 8; ++l) {
    LayerDesc layer{.width = 16, .height = 8, .kind = static_cast<uint8_t>(1 + l % 3)};
    for (int y = 0; y < 16 * 128; ++y)
      layer.lineScroll.push_back(static_cast<uint8_t>((y / 16) % 64));
    for (int i = 0; i < 16 * 8; ++i) layer.layout.push_back(static_cast<uint8_t>(rng.Next(256)));
    bg.layers.push_back(layer);
  }
  folder.backgrounds = bg;
  WriteStageFolder(root, "Bench", folder);
  ActDesc act{
      .title = "BENCH-1", .activeLayers = {1, 2, 0, 3}, .frontSlot = 2, .width = 100, .height = 20};
  for (int i = 0; i < 100 * 20; ++i) act.layout.push_back(static_cast<uint16_t>(rng.Next(512)));
  for (int i = 0; i < 1000; ++i) {
    act.objects.push_back({static_cast<uint8_t>(2 + rng.Next(50)), 0,
                           static_cast<uint16_t>(rng.Next(12800)),
                           static_cast<uint16_t>(rng.Next(2560))});
  }
  WriteAct(root, "Bench", "1", act);

  auto e = MakeEngine();
  e->pack.root = root.string();
  e->config.activeList = data::kRegular;
  e->config.stageLists[data::kRegular].count = 1;
  data::TextCopy(e->config.stageLists[data::kRegular].entries[0].folder, "Bench");
  data::TextCopy(e->config.stageLists[data::kRegular].entries[0].act, "1");
  for (auto _ : state) {
    data::ForgetStageFolder(e->config);  // read everything, as for a new stage
    engine::LoadStage(*e);
  }
  fs::remove_all(root);
}
BENCHMARK(BM_LoadStage)->Unit(benchmark::kMillisecond);

// Whole ticks of the stage loop on the worst load a stage can carry: all 1,184 entity slots
// active, each running a Main sub and drawing a 32 x 32 sprite (so the draw lists hold every
// entity), a horizontal and a vertical background layer with line scroll, a perspective floor and
// the foreground in the four layer slots, and the player script running the default movement,
// collision and camera every tick. Items per second = ticks per second.
void BM_WorstCaseStageTick(benchmark::State& state) {
  const fs::path root = fs::temp_directory_path() / "zephrin-bench-worst";
  fs::remove_all(root);
  WriteWorstCaseGame(root);

  platform::headless::HeadlessBackend backend;
  auto e = MakeEngine();
  e->platform = backend.Devices();
  e->pack.root = root.string();
  base::BuildTrigTables(e->trig);
  input::InitInput(e->input);
  e->config.activeList = data::kRegular;
  e->config.stageLists[data::kRegular].count = 1;
  data::TextCopy(e->config.stageLists[data::kRegular].entries[0].folder, "Worst");
  data::TextCopy(e->config.stageLists[data::kRegular].entries[0].act, "1");
  e->modes.EngineMode = base::kModeStage;
  e->modes.StageMode = base::kStageLoad;
  engine::Tick(*e);  // the load tick
  script::CompileScript(CompilerOf(*e), "Player.txt", 0);
  // Every slot the act left free gets an object too, all of them always active and spread over
  // the seven draw lists.
  engine::FillEverySlot(*e, 77);
  int tick = 0;
  for (auto _ : state) {
    // Run right, jump now and then.
    const uint8_t controls = static_cast<uint8_t>((1u << input::kRight) |
                                                  ((tick % 90) < 20 ? 1u << input::kButtonA : 0));
    backend.HoldControls(controls, e->input.ControlMap.data());
    engine::Tick(*e);
    benchmark::DoNotOptimize(e->gfx.FrameBuffer.data());
    ++tick;
  }
  int drawn = 0;
  for (const objects::DrawList& list : e->objects.drawLists) drawn += list.count;
  state.counters["drawn"] = drawn;
  state.SetItemsProcessed(state.iterations());
  fs::remove_all(root);
}
BENCHMARK(BM_WorstCaseStageTick)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zephrin

// `bench_stage --write-worst-case DIR` writes the worst-case game folder instead of measuring, for
// long soak runs of it (`zephrin-tool soak --fill-slots`).
int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--write-worst-case") {
    zephrin::testing::WriteWorstCaseGame(argv[2]);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
