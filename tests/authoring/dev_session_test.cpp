// The author's mode on the starter project of `zephrin-tool new`, played headless: a changed
// source is noticed and rebuilt alone, an unchanged tree is left alone, a reload restarts the
// stage that ran at its start, and build or script errors keep the game running with the error's
// file and line.
#include "authoring/dev_session.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <tuple>

#include "authoring/project.h"
#include "engine/debug_overlay.h"
#include "engine/engine.h"
#include "engine/main_loop.h"
#include "engine/start_in_stage.h"
#include "platform/headless/headless.h"
#include "support/game_builder.h"

namespace zephrin::authoring {
namespace {

namespace fs = std::filesystem;

void Append(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::app) << text;
}

// Replaces the first `from` in the file by `to`.
void Edit(const fs::path& file, const std::string& from, const std::string& to) {
  std::string text = ReadText(file);
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
  WriteFileAtomic(file, text);
}

struct Project {
  testing::TempDir dir;
  fs::path p = dir.path() / "game";
  DevSession d;
  std::vector<std::string> log;
  platform::headless::HeadlessBackend backend;
  std::unique_ptr<Engine> e = MakeEngine();

  Project() {
    WriteStarterProject(p);
    d.project = p;
    d.log = [this](const std::string& line) { log.push_back(line); };
  }
  // Builds, then starts the engine on the build as the player program does.
  void Start() {
    ASSERT_TRUE(DevBuild(d)) << d.error;
    d.held = false;
    e->platform = backend.Devices();
    e->pack.root = d.gameDir.string();
    engine::StartUp(*e);
  }
  // Ticks until the session has looked at the sources once; true when it reloaded.
  bool Poll() {
    bool reloaded = false;
    for (int i = 0; i < kDevPollTicks; ++i) {
      engine::Tick(*e);
      reloaded = DevStep(*e, d) || reloaded;
    }
    return reloaded;
  }
  bool Logged(const std::string& start) const {
    for (const std::string& l : log)
      if (l.rfind(start, 0) == 0) return true;
    return false;
  }
};

TEST(DevSession, RebuildsWhatChangedAndNothingWhenNothingDid) {
  Project g;
  ASSERT_TRUE(DevBuild(g.d)) << g.d.error;
  EXPECT_GT(g.d.lastBuilt, 3);
  EXPECT_TRUE(fs::exists(g.d.gameDir / "Data.bin"));  // the starter asks for a pack
  EXPECT_FALSE(SourcesChanged(g.d));

  Append(g.p / "scripts/Hero.txt", "// a note\r\n");
  EXPECT_TRUE(SourcesChanged(g.d));
  ASSERT_TRUE(DevBuild(g.d)) << g.d.error;
  EXPECT_EQ(g.d.lastBuilt, 1);  // the scripts folder alone
  EXPECT_FALSE(SourcesChanged(g.d));

  // A file added to a source folder is a change too.
  testing::WriteFile(g.p / "scripts/Extra.txt", std::string("subObjectMain\r\nendsub\r\n"));
  EXPECT_TRUE(SourcesChanged(g.d));
  ASSERT_TRUE(DevBuild(g.d));
  // What the build writes (its output folder) is not watched.
  fs::last_write_time(g.d.gameDir / "Data.bin", fs::file_time_type::clock::now());
  EXPECT_FALSE(SourcesChanged(g.d));
}

// The author's mode builds as `build` does, and says which sound effects it converted.
TEST(DevSession, ASoundEffectItConvertsIsSaid) {
  Project g;
  // A 16-bit stereo 22050 Hz WAV of 100 frames, as many editors save one.
  Bytes wav;
  wav.reserve(444);
  auto tag = [&wav](const char* t) { wav.insert(wav.end(), t, t + 4); };
  tag("RIFF");
  Put32LE(wav, 36 + 400);
  tag("WAVE");
  tag("fmt ");
  Put32LE(wav, 16);
  Put16LE(wav, 1);
  Put16LE(wav, 2);
  Put32LE(wav, 22050);
  Put32LE(wav, 22050 * 4);
  Put16LE(wav, 4);
  Put16LE(wav, 16);
  tag("data");
  Put32LE(wav, 400);
  wav.resize(wav.size() + 400, 0);
  WriteFileAtomic(g.p / "sounds/Jump.wav", wav);
  Edit(g.p / "zephrin.json", "\"scripts\": \"Scripts\"",
       "\"scripts\": \"Scripts\", \"sounds\": \"SoundFX\"");
  ASSERT_TRUE(DevBuild(g.d)) << g.d.error;
  EXPECT_TRUE(
      g.Logged("converted sounds/Jump.wav (16-bit stereo 22050 Hz WAV) to 8-bit mono "
               "44100 Hz WAV"))
      << (g.log.empty() ? std::string("(nothing logged)") : g.log.back());
}

TEST(DevSession, AReloadRestartsTheRunningStageAtItsStart) {
  Project g;
  // A second entry in the regular list, so that the position is not simply the first.
  Edit(g.p / "zephrin.json", R"("1": "maps/field.tmx")",
       R"("1": "maps/field.tmx", "2": "maps/field.tmx")");
  Edit(g.p / "game.json", R"("regular": [ { "folder": "Field", "act": "1", "name": "FIELD" })",
       R"("regular": [ { "folder": "Field", "act": "1", "name": "FIELD" },
                       { "folder": "Field", "act": "2", "name": "FIELD TWO" })");
  g.Start();
  Engine& e = *g.e;
  ASSERT_TRUE(engine::StartInStage(e, data::kRegular, 1, 0));
  engine::Tick(e);
  const int32_t startX = e.players.players[0].XPos;
  for (int i = 0; i < 40; ++i) {
    g.backend.HoldControls(1u << input::kRight, e.input.ControlMap.data());
    engine::Tick(e);
  }
  ASSERT_GT(e.players.players[0].XPos, startX);
  EXPECT_FALSE(g.Poll());  // nothing changed: it keeps playing
  ASSERT_GT(e.players.players[0].XPos, startX);

  // A slower walk, so the reload must bring the new script and animation in.
  Edit(g.p / "anim/hero.json", R"("speed": 30)", R"("speed": 31)");
  g.backend.HoldControls(0, e.input.ControlMap.data());
  ASSERT_TRUE(g.Poll());
  EXPECT_EQ(e.modes.EngineMode, base::kModeStage);
  EXPECT_EQ(e.config.activeList, data::kRegular);
  EXPECT_EQ(e.config.listPos, 1);
  EXPECT_TRUE(g.Logged("reloaded stage 1:1"));
  engine::Tick(e);  // the stage loads on the tick after the reload
  EXPECT_EQ(e.players.players[0].XPos, startX);
  EXPECT_EQ(e.config.actNo, 2);
}

TEST(DevSession, ErrorsKeepTheGameRunningAndNameFileAndLine) {
  Project g;
  g.Start();
  Engine& e = *g.e;
  ASSERT_TRUE(engine::StartInStage(e, data::kRegular, 0, 0));
  engine::Tick(e);

  struct Case {
    const char* what;
    std::function<void()> breakIt, fixIt;
    std::string error;  // the start of the error text
  };
  const fs::path script = g.p / "scripts/Hero.txt", config = g.p / "game.json";
  const std::string good = ReadText(script), goodConfig = ReadText(config);
  const Case cases[] = {
      // The third line of the script calls what does not exist.
      {"script", [&] { Edit(script, "subPlayerMain\r\n", "subPlayerMain\r\n  NoSuchCall()\r\n"); },
       [&] { WriteFileAtomic(script, good); }, "scripts/Hero.txt:3: unknown function 'NoSuchCall'"},
      // An `if` on the third line that is never closed.
      {"block",
       [&] { Edit(script, "subPlayerMain\r\n", "subPlayerMain\r\n  if Player.Up == 1\r\n"); },
       [&] { WriteFileAtomic(script, good); },
       "scripts/Hero.txt:3: 'if' without 'endif' before 'endsub'"},
      {"build", [&] { Edit(config, "\"title\"", "\"title\" 1"); },
       [&] { WriteFileAtomic(config, goodConfig); }, (g.p / "game.json").string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.breakIt();
    EXPECT_FALSE(g.Poll());
    EXPECT_EQ(g.d.error.rfind(c.error, 0), 0u) << g.d.error;
    EXPECT_EQ(e.core.running, 1);
    EXPECT_EQ(e.modes.StageMode, base::kStageRun);  // not reloaded: the stage goes on

    c.fixIt();
    EXPECT_TRUE(g.Poll());
    EXPECT_EQ(g.d.error, "");
  }
}

// The author's mode checks what it built as `zephrin-tool build` does: a finding that is not the
// compiler's shows while the new data plays, unpacked; the clean build packs again.
TEST(DevSession, TheBuildsCheckShowsOverThePictureAndHoldsThePack) {
  Project g;
  g.Start();
  Engine& e = *g.e;
  ASSERT_TRUE(engine::StartInStage(e, data::kRegular, 0, 0));
  engine::Tick(e);
  const fs::path script = g.p / "scripts/Hero.txt";
  const std::string good = ReadText(script);
  Edit(script, "subPlayerMain\r\n", "subPlayerMain\r\n  LoadSpriteSheet(\"Nope.gif\")\r\n");
  EXPECT_TRUE(g.Poll());  // it compiles: the game plays the new data
  EXPECT_FALSE(g.d.failed);
  EXPECT_EQ(g.d.error.rfind("scripts/Hero.txt:3: LoadSpriteSheet(\"Nope.gif\") loads nothing: "
                            "Data/Sprites/Nope.gif does not exist",
                            0),
            0u)
      << g.d.error;
  EXPECT_FALSE(fs::exists(g.d.gameDir / "Data.bin"));
  EXPECT_TRUE(g.Logged("not packed: check found problems"));
  EXPECT_EQ(e.modes.EngineMode, base::kModeStage);

  WriteFileAtomic(script, good);
  EXPECT_TRUE(g.Poll());
  EXPECT_EQ(g.d.error, "");
  EXPECT_TRUE(fs::exists(g.d.gameDir / "Data.bin"));
}

// A loop that never ends is stopped at the budget: the session names the while's source line and
// the object, pauses the game, and the next good build reloads and lets it run again.
TEST(DevSession, ALoopWithoutEndIsStoppedAndNamedUntilTheNextReload) {
  Project g;
  g.Start();
  Engine& e = *g.e;
  ASSERT_TRUE(engine::StartInStage(e, data::kRegular, 0, 0));
  engine::Tick(e);
  EXPECT_FALSE(TakeStuckScript(e, g.d));
  EXPECT_EQ(e.script.loopLimit, kDevLoopBudget);

  const fs::path script = g.p / "scripts/Hero.txt";
  const std::string good = ReadText(script);
  Edit(script, "subPlayerMain\r\n",
       "subPlayerMain\r\n  TempValue0 = 0\r\n  while TempValue0 == 0\r\n    TempValue1++\r\n"
       "  loop\r\n");
  ASSERT_TRUE(g.Poll());
  engine::Tick(e);  // the stage loads
  engine::Tick(e);  // and the hero's sub runs
  ASSERT_TRUE(TakeStuckScript(e, g.d));
  // Player 0 runs as object 0.
  EXPECT_EQ(g.d.error,
            "loops without end: scripts/Hero.txt:4, object 0 (Hero); paused until the next save\n");
  EXPECT_TRUE(g.Logged("loops without end: scripts/Hero.txt:4"));
  EXPECT_TRUE(e.shell.paused);
  EXPECT_FALSE(TakeStuckScript(e, g.d));  // said once

  WriteFileAtomic(script, good);
  ASSERT_TRUE(g.Poll());
  EXPECT_FALSE(e.shell.paused);
  EXPECT_EQ(g.d.error, "");
  for (int i = 0; i < 3; ++i) engine::Tick(e);
  EXPECT_FALSE(TakeStuckScript(e, g.d));
}

TEST(DevSession, AFailedFirstBuildHoldsUntilOneWorks) {
  Project g;
  Edit(g.p / "zephrin.json", "\"palette\"", "\"palette\" :");
  EXPECT_FALSE(DevBuild(g.d));
  EXPECT_NE(g.d.error.find("zephrin.json"), std::string::npos) << g.d.error;
  EXPECT_TRUE(g.d.held);

  g.e->platform = g.backend.Devices();
  g.e->pack.root = g.d.gameDir.string();
  engine::StartUp(*g.e);
  Edit(g.p / "zephrin.json", "\"palette\" :", "\"palette\"");
  g.d.startList = data::kRegular;
  EXPECT_TRUE(g.Poll());
  EXPECT_FALSE(g.d.held);
  EXPECT_TRUE(g.Logged("started"));
  EXPECT_EQ(g.e->modes.EngineMode, base::kModeStage);
  EXPECT_EQ(g.e->config.activeList, data::kRegular);
}

TEST(DevSession, ObjectTypesAreNamedByTheirScripts) {
  Project g;
  Edit(g.p / "zephrin.json", R"("sharedScripts": false)",
       R"("sharedScripts": false, "scripts": ["Extra.txt"])");
  testing::WriteFile(g.p / "scripts/Extra.txt", std::string("subObjectMain\r\nendsub\r\n"));
  ASSERT_TRUE(DevBuild(g.d)) << g.d.error;
  ReadTypeNames(g.d, data::kRegular, 0);
  EXPECT_STREQ(g.d.typeNames[2].data(), "Extra.txt");
  EXPECT_STREQ(g.d.typeNames[3].data(), "");
}

// The overlay over the starter's field: the ground (solid from every side) and the thin platform
// (solid from above only) at their places in view, the hero's box and an object's sprite frame
// box at their positions, the stage bounds around the field.
TEST(DebugOverlay, ShapesOfTheStageInView) {
  Project g;
  g.Start();
  Engine& e = *g.e;
  ASSERT_TRUE(engine::StartInStage(e, data::kRegular, 0, 0));
  engine::Tick(e);
  // The view's top-left corner at stage pixel (500, 100): the platform's tile (32, 8) shows at
  // (12, 28), the ground's top row (y 192) at picture row 92.
  e.stage.XScrollOffset = 500;
  e.stage.YScrollOffset = 100;
  e.players.players[0].XPos = 520 << 16;
  e.players.players[0].YPos = 150 << 16;
  objects::ObjectEntity& o = e.objects.entities[40];
  o.Type = 2;
  o.Frame = 1;
  o.XPos = 540 << 16;
  o.YPos = 120 << 16;
  e.script.objectTypes[2].frames = 10;
  e.objects.spriteFrames[11] = {0, 0, 16, 8, -8, -4, 0};

  auto shapes = std::make_unique<platform::DebugShapes>();
  engine::ComputeDebugShapes(e, *shapes);
  auto at = [&](int x, int y) { return shapes->mask[y * platform::kOverlayWidth + x]; };
  struct Pixel {
    int x, y;
    uint8_t mask;
  } pixels[] = {
      {12, 28, platform::kMaskTopOnly}, {27, 32, platform::kMaskTopOnly},  // the platform's rows
      {12, 33, platform::kMaskEmpty},   {28, 28, platform::kMaskTopOnly},  // below it; the next
      {76, 28, platform::kMaskEmpty},   {100, 91, platform::kMaskEmpty},   // sky
      {100, 92, platform::kMaskSolid},  {267, 155, platform::kMaskSolid},  // ground
  };
  for (const Pixel& p : pixels) EXPECT_EQ(at(p.x, p.y), p.mask) << p.x << "," << p.y;

  std::vector<std::tuple<uint8_t, int, int, int, int>> boxes;
  for (int i = 0; i < shapes->boxCount; ++i) {
    const platform::OverlayBox& b = shapes->boxes[i];
    boxes.emplace_back(b.kind, b.left, b.top, b.right, b.bottom);
  }
  // The hero's standing box is (-6, -12, 6, 12); the frame's 16 x 8 from (-8, -4); the field is
  // 48 x 16 tiles.
  const std::vector<std::tuple<uint8_t, int, int, int, int>> expected = {
      {platform::kBoxPlayer, 14, 38, 26, 62},
      {platform::kBoxObject, 32, 16, 47, 23},
      {platform::kBoxStageBounds, -500, -100, 767 - 500, 255 - 100},
  };
  EXPECT_EQ(boxes, expected);
  EXPECT_EQ(shapes->boxes[1].type, 2);
}

}  // namespace
}  // namespace zephrin::authoring
