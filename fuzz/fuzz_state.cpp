// libFuzzer target for a save state from elsewhere: a fixed small game (a stage of one object
// script, the player start and five objects) is run a few ticks and saved; the input stands for
// what follows the state's game and version header: the tick count, the record of what the sound
// device was playing, and the tables with their zero runs folded. The target reads the folded
// tables leniently (cut short or too long, they are padded or cut to the tables' size), writes a
// state around them with the checksum of those bytes, so that every mutation reaches the tables
// rather than stopping at the checksum, loads it, runs a few ticks and draws a frame.
//
// With ZEPHRIN_FUZZ_STATE_SEED=FILE set, the target writes the fixture's own state in the input's
// form to FILE at start-up (the seed in fuzz/corpus/fuzz_state/).
//
// Build with clang (-DZEPHRIN_FUZZ=ON) and run, for example:
//   build/fuzz/fuzz_state -max_len=40000 -rss_limit_mb=2048 corpus/
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/trig.h"
#include "base/version.h"
#include "data/text.h"
#include "engine/engine.h"
#include "engine/main_loop.h"
#include "engine/present.h"
#include "engine/save_state.h"
#include "platform/frame_hash.h"
#include "platform/headless/headless.h"

#include "scratch.h"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

void PutText(std::vector<uint8_t>& out, const std::string& text) {
  out.push_back(static_cast<uint8_t>(text.size()));
  out.insert(out.end(), text.begin(), text.end());
}

constexpr char kScript[] =
    "#alias Object.Value0:Counter\n"
    "subObjectStartup\n"
    "SpriteFrame(-8, -8, 16, 16, 0, 0)\n"
    "Object.Priority = 1\n"
    "endsub\n"
    "subObjectMain\n"
    "Counter++\n"
    "if Counter > 30\n"
    "Counter = 0\n"
    "Object.XPos += 0x10000\n"
    "else\n"
    "Object.YPos -= 65536\n"
    "endif\n"
    "TempValue0 = 0\n"
    "while TempValue0 < 5\n"
    "TempValue0++\n"
    "TempValue1 = Sin(TempValue0)\n"
    "loop\n"
    "Object[+1].Value1 = Object.Value0\n"
    "endsub\n"
    "subObjectPlayerInteraction\n"
    "PlayerObjectCollision(C_TOUCH, -8, -8, 8, 8)\n"
    "if CheckResult == 1\n"
    "Player.Speed = 0\n"
    "endif\n"
    "endsub\n"
    "subObjectDraw\n"
    "DrawSprite(0)\n"
    "DrawRect(0, 0, 16, 16, 255, 0, 0, 128)\n"
    "endsub\n";

// The stage folder "Fuzz" whose one stage script is "F.txt" (type 2), with an act of 4 x 2
// chunks holding the player start and five objects of type 2.
const fs::path& ScratchGame() {
  static const fs::path root = [] {
    const fs::path p = zephrin::fuzzing::ScratchFolder("state");
    fs::create_directories(p / "Data/Stages/Fuzz");
    fs::create_directories(p / "Data/Scripts");
    std::vector<uint8_t> config = {0};
    config.resize(1 + 96, 0);
    config.push_back(1);
    PutText(config, "F.txt");
    config.push_back(0);
    Write(p / "Data/Stages/Fuzz/StageConfig.bin", config);
    std::vector<uint8_t> act;
    PutText(act, "FUZZ-1");
    act.insert(act.end(), {0, 9, 9, 9, 1, 4, 2});
    act.resize(act.size() + 2 * 4 * 2, 0);
    act.push_back(0);
    const uint16_t objects[6][3] = {{1, 64, 64},  {2, 100, 100}, {2, 200, 120},
                                    {2, 300, 90}, {2, 40, 200},  {2, 9000, 9000}};
    act.push_back(0);
    act.push_back(6);
    for (const auto& o : objects) {
      act.push_back(static_cast<uint8_t>(o[0]));
      act.push_back(0);
      act.insert(act.end(), {static_cast<uint8_t>(o[1] >> 8), static_cast<uint8_t>(o[1]),
                             static_cast<uint8_t>(o[2] >> 8), static_cast<uint8_t>(o[2])});
    }
    Write(p / "Data/Stages/Fuzz/Act1.bin", act);
    const std::string script = kScript;
    Write(p / "Data/Scripts/F.txt", std::vector<uint8_t>(script.begin(), script.end()));
    return p;
  }();
  return root;
}

// An engine of the fixture game at its first tick.
void StartFixture(zephrin::Engine& e, zephrin::platform::headless::HeadlessBackend& backend) {
  zephrin::ResetEngine(e);
  e.platform = backend.Devices();
  e.pack.root = ScratchGame().string();
  zephrin::base::BuildTrigTables(e.trig);
  zephrin::input::InitInput(e.input);
  e.script.loopLimit = 1000;
  e.config.activeList = zephrin::data::kRegular;
  zephrin::data::StageList& list = e.config.stageLists[zephrin::data::kRegular];
  list.count = 1;
  zephrin::data::TextCopy(list.entries[0].folder, "Fuzz");
  zephrin::data::TextCopy(list.entries[0].act, "1");
  e.modes.EngineMode = zephrin::base::kModeStage;
  e.modes.StageMode = 0;
}

// Where the parts of a state start: the header up to the tick count is the same for every state
// of this game and build; the picture is left out of the input (nothing reads it on load).
constexpr size_t kPictureBytes =
    zephrin::engine::kStatePictureWidth * zephrin::engine::kStatePictureHeight * 3;
constexpr size_t kHeardBytes = 1 + 8 + zephrin::audio::kSoundSlots / 8;

struct Layout {
  std::vector<uint8_t> prefix;  // magic, version, layout signature, game identity
  size_t tablesSize = 0;
};

uint64_t ReadU64(const uint8_t* p) {
  uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(p[i]) << (8 * i);
  return v;
}

void PutU64(std::vector<uint8_t>& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// Unfolds (u32 literal count, the bytes, u32 zero count) records as far as they go, cut to and
// padded up to `size`.
void UnfoldLeniently(const uint8_t* data, size_t size, size_t tablesSize,
                     std::vector<uint8_t>& raw) {
  raw.assign(tablesSize, 0);
  size_t at = 0, out = 0;
  while (out < tablesSize && size - at >= 4) {
    size_t literal = std::min<size_t>(ReadU32(data + at), size - at - 4);
    literal = std::min(literal, tablesSize - out);
    at += 4;
    std::memcpy(raw.data() + out, data + at, literal);
    at += literal;
    out += literal;
    if (size - at < 4) break;
    out += std::min<size_t>(ReadU32(data + at), tablesSize - out);
    at += 4;
  }
}

struct Fixture {
  zephrin::platform::headless::HeadlessBackend backend;
  std::unique_ptr<zephrin::Engine> engine = zephrin::MakeEngine();
  Layout layout;
};

Fixture& Shared() {
  static Fixture f;
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fixture& f = Shared();
  zephrin::Engine& e = *f.engine;
  StartFixture(e, f.backend);
  for (int tick = 0; tick < 30; ++tick) {
    f.backend.HoldControls(tick % 7 == 0 ? 0x3 : 0x8, e.input.ControlMap.data());
    zephrin::engine::Tick(e);
  }
  std::vector<uint8_t> state;
  zephrin::engine::SaveState(e, state);
  const size_t prefix = 16 + 1 + std::strlen(zephrin::kVersion) + 8 + 8;
  f.layout.prefix.assign(state.begin(), state.begin() + static_cast<std::ptrdiff_t>(prefix));
  const size_t heardAt = prefix + 8 + kPictureBytes;
  const size_t rawSizeAt = heardAt + kHeardBytes;
  f.layout.tablesSize = static_cast<size_t>(ReadU64(state.data() + rawSizeAt));
  if (const char* seed = std::getenv("ZEPHRIN_FUZZ_STATE_SEED")) {
    std::vector<uint8_t> input(state.begin() + static_cast<std::ptrdiff_t>(prefix),
                               state.begin() + static_cast<std::ptrdiff_t>(prefix + 8));
    input.insert(input.end(), state.begin() + static_cast<std::ptrdiff_t>(heardAt),
                 state.begin() + static_cast<std::ptrdiff_t>(rawSizeAt));
    input.insert(input.end(), state.begin() + static_cast<std::ptrdiff_t>(rawSizeAt + 16),
                 state.end());
    Write(seed, input);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fixture& f = Shared();
  zephrin::Engine& e = *f.engine;
  if (size < 8 + kHeardBytes) return 0;
  static std::vector<uint8_t> raw;
  UnfoldLeniently(data + 8 + kHeardBytes, size - 8 - kHeardBytes, f.layout.tablesSize, raw);
  static std::vector<uint8_t> state;
  state = f.layout.prefix;
  state.insert(state.end(), data, data + 8);
  state.resize(state.size() + kPictureBytes, 0);
  state.insert(state.end(), data + 8, data + 8 + kHeardBytes);
  PutU64(state, raw.size());
  PutU64(state, zephrin::platform::Fnv1a64(raw.data(), raw.size()));
  // One record: every byte literal, no zeros after.
  const uint32_t literal = static_cast<uint32_t>(raw.size());
  for (int i = 0; i < 4; ++i) state.push_back(static_cast<uint8_t>(literal >> (8 * i)));
  state.insert(state.end(), raw.begin(), raw.end());
  for (int i = 0; i < 4; ++i) state.push_back(0);

  StartFixture(e, f.backend);
  zephrin::engine::Tick(e);
  std::string error;
  if (!zephrin::engine::LoadState(e, state.data(), state.size(), error)) return 0;
  for (int tick = 0; tick < 8; ++tick) {
    f.backend.HoldControls(static_cast<uint8_t>(tick * 37), e.input.ControlMap.data());
    zephrin::engine::Tick(e);
  }
  zephrin::engine::Present(e);
  return 0;
}
