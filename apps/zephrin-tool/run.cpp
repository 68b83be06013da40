// run: the headless runner. Runs the engine exactly as the player program does (start-up, main
// loop, engine modes), on the headless backend, for N ticks; every loop pass is a tick. The loop
// is the engine's driver and the input script plays through the replay input, as in the window.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "common/command_line.h"
#include "data/game_folder.h"
#include "engine/engine.h"
#include "engine/main_loop.h"
#include "engine/save_state.h"
#include "engine/start_in_stage.h"
#include "platform/frame_hash.h"
#include "platform/headless/headless.h"
#include "platform/input_script.h"
#include "platform/replay.h"
#include "png.h"
#include "state_dump.h"
#include "tool.h"

namespace zephrin::tool {
namespace {

struct RunOptions {
  std::string data = ".";
  uint64_t ticks = 1;
  std::string input, png, state, hashes, audioLog, uiLog;
  std::string saveState, loadState;  // --save-state, --load-state
  std::string stage, player;         // --stage LIST:POS, --player N as given
  int stageList = -1, stagePos = 0, character = 0;
  bool ticksGiven = false;
};

// Ticks: up to 12 digits.
constexpr uint64_t kMaxTicks = 999999999999;

bool ParseRunOptions(const Args& args, RunOptions& o, std::string& error) {
  app::ArgCursor cursor(args);
  while (cursor.More()) {
    const std::string& a = cursor.Take();
    std::string* target = nullptr;
    if (a == "--data")
      target = &o.data;
    else if (a == "--input")
      target = &o.input;
    else if (a == "--png" && !CanWritePng()) {
      error = "run: --png is not available in this build (it has no PNG writer)";
      return false;
    } else if (a == "--png")
      target = &o.png;
    else if (a == "--state")
      target = &o.state;
    else if (a == "--hashes")
      target = &o.hashes;
    else if (a == "--audio-log")
      target = &o.audioLog;
    else if (a == "--ui-log")
      target = &o.uiLog;
    else if (a == "--save-state")
      target = &o.saveState;
    else if (a == "--load-state")
      target = &o.loadState;
    else if (a == "--stage")
      target = &o.stage;
    else if (a == "--player")
      target = &o.player;
    else if (a != "--ticks") {
      error = "run: unknown option '" + a + "'";
      return false;
    }
    std::string value;
    if (!cursor.TakeValue(a, value, error)) {
      error = "run: " + error;
      return false;
    }
    if (target != nullptr) {
      *target = value;
    } else if (!app::ParseWholeNumber(value, kMaxTicks, o.ticks)) {
      error = "run: --ticks takes a whole number, not '" + value + "'";
      return false;
    } else {
      o.ticksGiven = true;
    }
  }
  return true;
}

// The stage choice, checked: from the command line, or from the notes of a recording.
bool CheckStageChoice(RunOptions& o, std::string& error) {
  if (!o.stage.empty() && !data::ParseStageChoice(o.stage.c_str(), o.stageList, o.stagePos)) {
    error =
        "run: --stage takes LIST:POS (LIST 0-3 or PRESENTATION, REGULAR, BONUS, SPECIAL; "
        "POS from 0), not '" +
        o.stage + "'";
    return false;
  }
  if (!o.player.empty() &&
      (o.stage.empty() || !app::ParseWholeNumber(o.player, 255, o.character))) {
    error = o.stage.empty() ? "run: --player goes with --stage"
                            : "run: --player takes a whole number, not '" + o.player + "'";
    return false;
  }
  return true;
}

bool LoadStateFile(Engine& e, const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) {
    error = "cannot read '" + path + "'";
    return false;
  }
  if (!engine::LoadState(e, bytes.data(), bytes.size(), error)) {
    error = path + ": " + error + "; nothing loaded";
    return false;
  }
  return true;
}

bool SaveStateFile(Engine& e, const std::string& path) {
  std::vector<uint8_t> bytes;
  engine::SaveState(e, bytes);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool WriteLines(const std::string& path, const std::vector<std::string>& lines) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) out << line << '\n';
  return static_cast<bool>(out);
}

// Writes "TICK HASH" after each tick, TICK counted from `firstTick` (0, or the tick of the state
// the run goes on from).
class HashWriter final : public engine::TickObserver {
 public:
  HashWriter(std::ofstream& out, uint64_t firstTick) : out_(out), tick_(firstTick) {}
  void AfterTick(Engine& e) override {
    if (out_.is_open()) {
      out_ << tick_ << ' '
           << platform::HashHex(
                  platform::Fnv1a64(e.gfx.FrameBuffer.data(), e.gfx.FrameBuffer.size()))
           << '\n';
    }
    ++tick_;
  }

 private:
  std::ofstream& out_;
  uint64_t tick_ = 0;
};

}  // namespace

int RunCommand(const Args& args) {
  RunOptions o;
  std::string error;
  if (!ParseRunOptions(args, o, error) || !CheckStageChoice(o, error)) return UsageError(error);
  std::error_code ec;
  if (!std::filesystem::is_directory(o.data, ec)) {
    return UsageError("run: game folder '" + o.data + "' does not exist");
  }
  platform::InputScript script;
  if (!o.input.empty()) {
    std::string text;
    if (!ReadTextFile(o.input, text)) return UsageError("run: cannot read '" + o.input + "'");
    if (!ParseInputScript(text, script, error)) {
      return UsageError("run: " + o.input + ": " + error);
    }
    // A recording replays as it was played: in the stage it started in and, unless --ticks or
    // a save state says otherwise, to its last tick.
    if (o.stage.empty() && o.player.empty() && o.loadState.empty() && !script.stage.empty()) {
      o.stage = script.stage;
      o.player = script.player;
    }
    if (!o.ticksGiven && o.loadState.empty() && script.lastTick >= 0) {
      o.ticks = static_cast<uint64_t>(script.lastTick) + 1;
    }
  }
  if (!CheckStageChoice(o, error)) return UsageError(error);

  std::unique_ptr<Engine> engine = MakeEngine();
  Engine& e = *engine;
  platform::headless::HeadlessBackend backend;
  e.platform = backend.Devices();
  e.pack.root = o.data;
  backend.gameFolder = o.data;
  // The input script plays through the engine's input path as a replay does in the window.
  platform::ReplayInput replay(script, e.core.ticks, e.input.ControlMap.data(),
                               backend.controllerAttached);
  e.platform.input = &replay;

  std::ofstream hashes;
  if (!o.hashes.empty()) {
    hashes.open(o.hashes, std::ios::binary | std::ios::trunc);
    if (!hashes) return UsageError("run: cannot write '" + o.hashes + "'");
  }

  engine::StartUp(e);
  if (o.stageList >= 0) {
    const int list = o.stageList, player = o.character;
    if (!engine::StartInStage(e, static_cast<uint8_t>(list), o.stagePos, player)) {
      const std::string why =
          engine::StageChoiceProblem(e, o.stage, static_cast<uint8_t>(list), o.stagePos, player);
      engine::ShutDown(e);
      return UsageError("run: " + why);
    }
  } else {
    // The engine runs whatever files are missing; say what it found, so that a black picture is
    // not a mystery.
    for (const std::string& note : data::DescribeGameFolder(o.data).notes) {
      std::fprintf(stderr, "zephrin-tool: run: %s\n", note.c_str());
    }
  }
  if (e.pack.packInUse && data::LooseFilesNewerThanPack(o.data)) {
    std::fprintf(stderr,
                 "zephrin-tool: run: Data.bin is in use; the loose files under Data/ are "
                 "not read (pack again after editing them)\n");
  }
  uint64_t firstTick = 0;
  if (!o.loadState.empty()) {
    // The run goes on from the state's tick: the input script and the hashes count from there.
    if (!LoadStateFile(e, o.loadState, error)) {
      engine::ShutDown(e);
      return UsageError("run: " + error);
    }
    firstTick = e.core.ticks;
  }
  HashWriter writeHashes(hashes, firstTick);
  engine::FrameBudget budget;
  budget.ticks = o.ticks;
  engine::DriveLoop(e, budget, &writeHashes);

  int status = 0;
  auto fail = [&status](const std::string& what) {
    std::fprintf(stderr, "zephrin-tool: run: cannot write '%s'\n", what.c_str());
    status = 1;
  };
  // Before the shutdown: the state records what the sound device is playing.
  if (!o.saveState.empty() && !SaveStateFile(e, o.saveState)) fail(o.saveState);
  engine::ShutDown(e);

  if (!o.png.empty() &&
      !WriteRgbPng(o.png, backend.Frame().data(), backend.FrameWidth(), backend.FrameHeight())) {
    fail(o.png);
  }
  if (!o.state.empty()) {
    std::ofstream out(o.state, std::ios::binary | std::ios::trunc);
    out << DumpState(e).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
        << '\n';
    if (!out) fail(o.state);
  }
  if (!o.audioLog.empty() && !WriteLines(o.audioLog, backend.audioLog)) fail(o.audioLog);
  if (!o.uiLog.empty() && !WriteLines(o.uiLog, backend.uiLog)) fail(o.uiLog);
  return status;
}

}  // namespace zephrin::tool
