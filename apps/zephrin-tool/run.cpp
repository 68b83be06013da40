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

// kGoOn, or the exit status of a help or a mistake.
int ParseRunOptions(const Args& args, RunOptions& o) {
  app::CommandParser p(
      "zephrin-tool run",
      "[--data DIR] [--ticks N] [--input FILE] [--stage LIST:POS [--player N]]\n"
      "       [--png FILE] [--state FILE] [--hashes FILE] [--audio-log FILE]\n"
      "       [--ui-log FILE] [--save-state FILE] [--load-state FILE]",
      "Runs the game in DIR headless, exactly as the player would, for N ticks; no "
      "real time\npasses. Exit status 2 when the arguments are wrong.");
  std::string ticks;
  p.Value("--data", o.data, "DIR", "the game folder (default: the current folder)");
  p.Value("--ticks", ticks, "N",
          "main-loop ticks to run (default 1; a recording of zephrin --record runs\n"
          "to its last tick)");
  p.Value("--input", o.input, "FILE",
          "an input script: lines 'TICK KEYS' (below); a recording starts in the\n"
          "stage it was made in unless --stage says otherwise");
  p.Value("--stage", o.stage, "LIST:POS",
          "start in entry POS (from 0) of stage list LIST (0-3 or PRESENTATION,\n"
          "REGULAR, BONUS, SPECIAL)");
  p.Value("--player", o.player, "N", "with --stage: play character N (from 0)");
  p.Value("--png", o.png, "FILE", "the last frame as an RGB PNG");
  p.Value("--state", o.state, "FILE", "the state after the last tick as JSON");
  p.Value("--hashes", o.hashes, "FILE", "'TICK HASH' per tick: the FNV-1a hash of the frame");
  p.Value("--audio-log", o.audioLog, "FILE", "one line per sound operation");
  p.Value("--ui-log", o.uiLog, "FILE", "one line per message box");
  p.Value("--save-state", o.saveState, "FILE", "a save state after the last tick");
  p.Value("--load-state", o.loadState, "FILE",
          "go on from a save state for N more ticks (the input and the\n"
          "hashes count on from the state's tick)");
  p.Footer(
      "example: zephrin-tool run --data mygame/build --ticks 300 --input keys.txt --png last.png\n"
      "  keys.txt holds lines 'TICK KEYS', each holding exactly those controls from that tick on\n"
      "  (U D L R A B C S, or - for none): '0 -', '60 R', '120 RA', '126 R' runs right from\n"
      "  tick 60 and jumps at tick 120; last.png is the picture after tick 300.\n"
      "example: zephrin-tool run --data mygame/build --stage REGULAR:0 --ticks 600 --state s.json");
  std::vector<std::string> positional;
  if (const int status = ReadArgs(p, "run", args, positional); status != kGoOn) return status;
  if (!positional.empty()) {
    return UsageError("run: unexpected argument '" + positional[0] +
                      "' (the game folder goes after --data)");
  }
  if (p.Given("--png") && !CanWritePng()) {
    return UsageError("run: --png is not available in this build (it has no PNG writer)");
  }
  o.ticksGiven = p.Given("--ticks");
  if (o.ticksGiven && !app::ParseWholeNumber(ticks, kMaxTicks, o.ticks)) {
    return UsageError("run: --ticks takes a whole number, not '" + ticks + "'");
  }
  return kGoOn;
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

// A failed open leaves the stream in its failed state: the loop then writes nothing and the result
// is false. Binary mode keeps each '\n' a single byte on every system. An empty list still creates
// the file, or empties an old one.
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
  if (const int status = ParseRunOptions(args, o); status != kGoOn) return status;
  if (!CheckStageChoice(o, error)) return UsageError(error);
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
