// Save states on a small game: what is heard comes back with the state, and a state that does not
// fit (another game, another engine, damaged) is refused with the engine left as it was. The
// demo's replays, cut in pieces through the tool, are in tests/demo/save_state_replays_test.cpp.
#include "engine/save_state.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "base/version.h"
#include "engine/engine.h"
#include "engine/main_loop.h"
#include "platform/frame_hash.h"
#include "platform/headless/headless.h"
#include "script/interpreter.h"
#include "support/game_builder.h"

namespace zephrin {
namespace {

using testing::Bytes;

// An 8-bit mono 44100 Hz wave file with a few bytes of sound.
Bytes Wav() {
  Bytes out = {'R', 'I', 'F', 'F', 40,  0,   0,   0,   'W',  'A',  'V', 'E', 'f',  'm',  't', ' ',
               16,  0,   0,   0,   1,   0,   1,   0,   0x44, 0xAC, 0,   0,   0x44, 0xAC, 0,   0,
               1,   0,   8,   0,   'd', 'a', 't', 'a', 4,    0,    0,   0,   1,    2,    3,   4};
  return out;
}

// A game folder with three effects and a track; `title` tells games apart.
struct SoundGame {
  testing::TempDir dir;
  explicit SoundGame(const std::string& title = "Test Game") {
    testing::GameConfigDesc desc;
    desc.title = title;
    desc.sounds = {"Hum.wav", "Blip.wav", "Step.wav"};
    testing::WriteGameConfig(dir.path(), desc);
    for (const char* name : {"Hum.wav", "Blip.wav", "Step.wav"}) {
      testing::WriteFile(dir.path() / "Data/SoundFX" / name, Wav());
    }
    Bytes ogg = {'O', 'g', 'g', 'S'};
    ogg.resize(64, 1);
    testing::WriteFile(dir.path() / "Data/Music/Theme.ogg", ogg);
  }
};

// A started engine on its own headless device.
struct Running {
  platform::headless::HeadlessBackend backend;
  std::unique_ptr<Engine> engine = MakeEngine();
  explicit Running(const SoundGame& game) {
    engine->platform = backend.Devices();
    engine->pack.root = game.dir.str();
    backend.gameFolder = game.dir.str();
    engine::StartUp(*engine);
  }
  Engine& e() { return *engine; }
  audio::AudioContext a() { return AudioOf(*engine); }
  platform::AudioHandle Sample(int slot) { return engine->audio.sampleSlots[slot]; }
};

// The saved game: the looping hum and a one-off blip, the theme at half volume, and marks in the
// tables.
std::vector<uint8_t> SaveBusyGame(Running& r) {
  audio::SetMusicTrack(r.a(), "Theme.ogg", 3, 1);
  audio::PlayMusic(r.a(), 3);
  audio::SetMusicVolume(r.a(), 50);
  audio::PlaySound(r.a(), 0, 1);
  audio::PlaySound(r.a(), 1, 0);
  r.e().objects.entities[40].XPos = 12345;
  r.e().gfx.FrameBuffer[777] = 9;
  r.e().core.ticks = 321;
  std::vector<uint8_t> state;
  engine::SaveState(r.e(), state);
  return state;
}

TEST(SaveState, TheStateBringsBackItsTablesTrackAndLoopingEffects) {
  SoundGame game;
  Running saved(game);
  const std::vector<uint8_t> state = SaveBusyGame(saved);

  // Into an engine that has been playing something else, with the music switched off.
  Running later(game);
  audio::PlaySound(later.a(), 2, 1);
  later.e().audio.musicEnabled = false;
  later.e().input.ControlMap[0] = 17;  // the player's own key stays
  std::string error;
  ASSERT_TRUE(engine::LoadState(later.e(), state.data(), state.size(), error)) << error;
  Engine& e = later.e();
  EXPECT_EQ(e.objects.entities[40].XPos, 12345);
  EXPECT_EQ(e.gfx.FrameBuffer[777], 9);
  EXPECT_EQ(e.core.ticks, 321u);
  EXPECT_EQ(e.input.ControlMap[0], 17);
  EXPECT_FALSE(e.audio.musicEnabled);
  EXPECT_EQ(e.audio.musicChannel, 0u);  // the switch is off: no track starts
  EXPECT_EQ(e.audio.CurrentTrack, 3);
  EXPECT_EQ(e.audio.Volume, 50);
  EXPECT_TRUE(later.backend.SampleLooping(later.Sample(0)));
  EXPECT_FALSE(later.backend.SampleLooping(later.Sample(2)));  // stopped with the old state

  // With music on, the track plays again at its volume.
  Running again(game);
  ASSERT_TRUE(engine::LoadState(again.e(), state.data(), state.size(), error)) << error;
  ASSERT_NE(again.e().audio.musicChannel, 0u);
  EXPECT_GE(again.backend.TrackPosition(again.e().audio.musicChannel), 0);
  EXPECT_EQ(again.e().audio.Volume, 50);
  EXPECT_TRUE(again.backend.SampleLooping(again.Sample(0)));
  for (int s = 0; s < 3; ++s) EXPECT_NE(again.Sample(s), 0u) << "effect " << s << " loaded";
}

TEST(SaveState, AStateThatDoesNotFitIsRefusedAndNothingChanges) {
  SoundGame game, otherGame("Another Game");
  Running saved(game);
  const std::vector<uint8_t> good = SaveBusyGame(saved);
  const size_t versionAt = 17;  // after the magic and the version's length
  ASSERT_EQ(std::string(good.begin() + versionAt, good.begin() + versionAt + 5),
            std::string(kVersion).substr(0, 5));

  struct Case {
    const char* what;
    bool otherGame;
    std::function<void(std::vector<uint8_t>&)> change;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"another game", true, [](std::vector<uint8_t>&) {}, "another game"},
      {"another version", false, [&](std::vector<uint8_t>& b) { b[versionAt] ^= 1; },
       "another version of the engine"},
      {"cut short", false, [](std::vector<uint8_t>& b) { b.resize(b.size() / 2); }, "damaged"},
      {"cut in the header", false, [](std::vector<uint8_t>& b) { b.resize(200); }, "cut short"},
      {"a changed byte", false, [](std::vector<uint8_t>& b) { b[b.size() - 3] ^= 0x40; },
       "damaged"},
      {"bytes after the end", false, [](std::vector<uint8_t>& b) { b.push_back(0); }, "damaged"},
      {"a text file", false, [](std::vector<uint8_t>& b) { b.assign(40, 'x'); },
       "not a save state"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bytes = good;
    c.change(bytes);
    Running target(c.otherGame ? otherGame : game);
    audio::PlaySound(target.a(), 2, 1);
    target.e().objects.entities[40].XPos = 7;
    const uint64_t frame =
        platform::Fnv1a64(target.e().gfx.FrameBuffer.data(), target.e().gfx.FrameBuffer.size());
    const platform::AudioHandle hum = target.Sample(0);
    std::string error;
    EXPECT_FALSE(engine::LoadState(target.e(), bytes.data(), bytes.size(), error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_EQ(target.e().objects.entities[40].XPos, 7);
    EXPECT_EQ(target.e().core.ticks, 0u);
    EXPECT_EQ(
        platform::Fnv1a64(target.e().gfx.FrameBuffer.data(), target.e().gfx.FrameBuffer.size()),
        frame);
    EXPECT_EQ(target.Sample(0), hum);
    EXPECT_TRUE(target.backend.SampleLooping(target.Sample(2)));
    engine::StateSummary summary;
    EXPECT_EQ(engine::ReadStateSummary(target.e(), bytes.data(), bytes.size(), summary, error),
              std::string(c.message) == "damaged");
  }
}

// A saved position that the engine uses without checking it again (the sprite sheet a video draws
// into) and that lies past its table: the state is refused whole, with the field named.
TEST(SaveState, AStateWithAVideoSheetPastTheTableIsRefused) {
  SoundGame game;
  Running saved(game);
  saved.e().gfx.VideoState.slot = graphics::kSheetCount;
  saved.e().gfx.VideoState.playing = 1;
  saved.e().objects.entities[40].XPos = 12345;
  std::vector<uint8_t> state;
  engine::SaveState(saved.e(), state);

  Running later(game);
  std::string error;
  EXPECT_FALSE(engine::LoadState(later.e(), state.data(), state.size(), error));
  EXPECT_NE(error.find("video draws into sprite sheet 24, past the 24 sheets"), std::string::npos)
      << error;
  EXPECT_EQ(later.e().objects.entities[40].XPos, 0);
  EXPECT_EQ(later.e().gfx.VideoState.slot, 0);

  saved.e().gfx.VideoState.slot = graphics::kSheetCount - 1;  // the last sheet is a sheet
  engine::SaveState(saved.e(), state);
  EXPECT_TRUE(engine::LoadState(later.e(), state.data(), state.size(), error)) << error;
}

// The interpreter's fast path trusts its pre-decoded instructions; a state's copy of them is
// outside input, so a load makes them again from the loaded code: an edited entry (an operand
// location far past the interpreter's few, an unknown kind) comes back as what the code says.
TEST(SaveState, PreDecodedInstructionsAreMadeAgainFromTheLoadedCode) {
  SoundGame game;
  Running saved(game);
  script::ScriptState& s = saved.e().script;
  // An opcode that translates on its own (a control word), found by trying them.
  script::FastOp clean;
  for (int32_t op = 0; op < 256 && clean.kind == 0; ++op) {
    s.ScriptCode[100] = op;
    script::TranslateInstruction(s, 100);
    clean = s.fast[100];
  }
  ASSERT_NE(clean.kind, 0);
  s.fast[100].a = 250;
  s.fast[100].rec = 1 << 30;
  s.fast[7] = {200, 250, 251, 0, -5, 1 << 30};  // over code that is no instruction
  s.fast[script::kScriptCodeSize].kind = 3;     // the always-empty end
  std::vector<uint8_t> state;
  engine::SaveState(saved.e(), state);

  Running later(game);
  std::string error;
  ASSERT_TRUE(engine::LoadState(later.e(), state.data(), state.size(), error)) << error;
  const script::ScriptState& l = later.e().script;
  EXPECT_EQ(l.ScriptCode[100], s.ScriptCode[100]);
  EXPECT_EQ(l.fast[100].kind, clean.kind);
  EXPECT_EQ(l.fast[100].a, clean.a);
  EXPECT_EQ(l.fast[100].rec, clean.rec);
  EXPECT_EQ(l.fast[7].kind, 0);
  EXPECT_EQ(l.fast[script::kScriptCodeSize].kind, 0);
}

// The slot list's picture: each pixel the mean of a 4x4 block of the frame through the palette in
// use.
TEST(SaveState, TheSummaryHoldsTheTickAndAQuarterSizedPicture) {
  SoundGame game;
  Running r(game);
  Engine& e = r.e();
  e.gfx.MainPalette.Colour32[1] = 0x804020;
  e.gfx.MainPalette.Colour32[2] = 0x000000;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) e.gfx.FrameBuffer[y * 320 + 4 + x] = (x + y) % 2 == 0 ? 1 : 2;
  }
  e.core.ticks = 99;
  std::vector<uint8_t> state;
  engine::SaveState(e, state);
  engine::StateSummary s;
  std::string error;
  ASSERT_TRUE(engine::ReadStateSummary(e, state.data(), state.size(), s, error)) << error;
  EXPECT_EQ(s.ticks, 99u);
  EXPECT_EQ((std::vector<int>{s.picture[3], s.picture[4], s.picture[5]}),
            (std::vector<int>{0x40, 0x20, 0x10}));
  EXPECT_EQ(s.picture[0], 0);
}

}  // namespace
}  // namespace zephrin
