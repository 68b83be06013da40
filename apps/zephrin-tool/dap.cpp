// zephrin-tool dap: the script debugger as a debug adapter over stdin and stdout.
//
// `launch` with "headless": true plays the project here, in the author's mode (built, watched and
// reloaded as `zephrin --dev` does) on the headless backend, paced at 60 ticks a second. Without
// it, and for `attach`, the adapter passes the session on to a `zephrin --dev` with its
// debugger listening on 127.0.0.1 (see debug_relay.cpp).
#include <signal.h>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "authoring/build_record.h"
#include "authoring/dap_channel.h"
#include "authoring/debugger.h"
#include "authoring/dev_session.h"
#include "data/game_config.h"
#include "debug_relay.h"
#include "engine/engine.h"
#include "engine/main_loop.h"
#include "engine/start_in_stage.h"
#include "platform/headless/headless.h"
#include "platform/input_script.h"
#include "platform/replay.h"
#include "tool.h"

namespace zephrin::tool {
namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

constexpr auto kTick = std::chrono::microseconds(16667);

// What a launch asked for.
struct Launch {
  fs::path project;
  bool headless = false;
  int stageList = -1, stagePos = 0, character = 0;
  platform::InputScript input;
};

// Reads the launch arguments; an error text, or empty.
std::string ReadLaunch(const Json& args, Launch& l) {
  const std::string project = args.value("project", "");
  if (project.empty()) return "launch needs \"project\": a project folder or a game folder";
  l.project = fs::absolute(project);
  std::error_code ec;
  if (!fs::exists(l.project, ec)) return "no such project or game folder: " + project;
  l.headless = args.value("headless", false);
  const std::string stage = args.value("stage", "");
  if (!stage.empty() && !data::ParseStageChoice(stage.c_str(), l.stageList, l.stagePos)) {
    return "\"stage\" takes LIST:POS (LIST 0-3 or PRESENTATION, REGULAR, BONUS, SPECIAL), not '" +
           stage + "'";
  }
  l.character = args.value("player", 0);
  const std::string input = args.value("input", "");
  if (!input.empty()) {
    std::string text, error;
    if (!ReadTextFile(input, text)) return "cannot read the input script '" + input + "'";
    if (!platform::ParseInputScript(text, l.input, error)) return input + ": " + error;
  }
  return "";
}

bool IsProject(const fs::path& p) {
  std::error_code ec;
  return p.filename() == "zephrin.json" || fs::is_regular_file(p / "zephrin.json", ec);
}

// The author's mode's look at the sources after each tick.
class DevTicks final : public engine::TickObserver {
 public:
  explicit DevTicks(authoring::DevSession* dev) : dev_(dev) {}
  void AfterTick(Engine& e) override {
    if (dev_ != nullptr) authoring::DevStep(e, *dev_);
  }

 private:
  authoring::DevSession* dev_;
};

// Plays the launched game headless until it ends or the client leaves: the engine's one loop
// driver, a tick at a time, at 60 ticks a second of real time; the input script plays through
// the replay input, as in `run`.
int PlayHeadless(Engine& e, authoring::Debugger& debugger, const Launch& l,
                 authoring::DevSession* dev) {
  platform::headless::HeadlessBackend backend;
  backend.keepLogs = false;
  e.platform = backend.Devices();
  platform::ReplayInput replay(l.input, e.core.ticks, e.input.ControlMap.data(),
                               backend.controllerAttached);
  e.platform.input = &replay;
  const std::string gameDir = dev ? dev->gameDir.string() : l.project.string();
  e.pack.root = gameDir;
  backend.gameFolder = gameDir;
  if (dev) {
    e.shell.devMode = true;
    dev->held = !dev->error.empty();
  }
  engine::StartUp(e);
  if (l.stageList >= 0 && !(dev && dev->held) &&
      !engine::StartInStage(e, static_cast<uint8_t>(l.stageList), l.stagePos, l.character)) {
    debugger.Output("the game has no stage " + std::to_string(l.stageList) + ":" +
                        std::to_string(l.stagePos) + " with character " +
                        std::to_string(l.character) + "; starting from the beginning",
                    "stderr");
  }
  DevTicks afterTick(dev);
  engine::FrameBudget oneTick;
  oneTick.ticks = 1;
  using Clock = std::chrono::steady_clock;
  Clock::time_point next = Clock::now();
  while (e.core.running != 0 && !debugger.finished() && !debugger.terminateAsked()) {
    // Requests are served while waiting for the tick's time.
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now());
      debugger.Poll(left.count() > 0 ? static_cast<int>(left.count()) : 0);
      if (Clock::now() >= next || debugger.finished()) break;
    }
    next += kTick;
    if (Clock::now() > next + kTick) next = Clock::now();  // a late tick is not made up
    if (dev && dev->held) {
      authoring::DevStep(e, *dev);
      continue;
    }
    engine::DriveLoop(e, oneTick, &afterTick);
  }
  engine::ShutDown(e);
  e.platform = {};
  return 0;
}

}  // namespace

int DapCommand(const Args& args) {
  app::CommandParser p(
      "zephrin-tool dap", "",
      "The script debugger as a debug adapter (Debug Adapter Protocol) on stdin and stdout.\n"
      "launch: {\"project\": DIR, \"headless\": true, \"stage\": \"REGULAR:0\"}\n"
      "attach: {\"port\": N} joins a zephrin --dev --debug-port N on 127.0.0.1");
  p.Footer("example: an editor's debug client runs 'zephrin-tool dap'");
  Args positional;
  if (const int status = ReadArgs(p, "dap", args, positional); status != kGoOn) return status;
  if (!positional.empty()) {
    return UsageError("dap: takes no arguments (it speaks on stdin/stdout)");
  }
#ifdef _WIN32
  // The protocol's bytes as they are: no CR LF translation on stdin and stdout.
  _setmode(0, _O_BINARY);
  _setmode(1, _O_BINARY);
#else
  signal(SIGPIPE, SIG_IGN);  // a client gone away is seen as a failed write
#endif
  authoring::DapChannel channel(0, 1);
  std::unique_ptr<Engine> engine = MakeEngine();
  Engine& e = *engine;
  authoring::Debugger debugger(e, channel);
  std::unique_ptr<authoring::DevSession> dev;
  Launch launch;
  bool launched = false;
  fs::path gameDir;

  debugger.sourceOf = [&](const std::string& name) {
    const fs::path built = gameDir / "Data" / "Scripts" / name;
    if (dev) {
      const fs::path source = authoring::SourceOfOutput(gameDir, built);
      if (!source.empty()) return source;
    }
    return built;
  };
  debugger.onStart = [&](const Json& request) -> std::string {
    const Json a = request.value("arguments", Json::object());
    if (request.value("command", "") == "attach") return RelayAttach(request, channel);
    std::string why = ReadLaunch(a, launch);
    if (!why.empty()) return why;
    if (!launch.headless) return RelayLaunch(request, launch.project, channel);
    if (IsProject(launch.project)) {
      dev = std::make_unique<authoring::DevSession>();
      dev->project = launch.project;
      dev->startList = launch.stageList;
      dev->startPos = launch.stagePos;
      dev->character = launch.character;
      dev->log = [&debugger](const std::string& line) { debugger.Output(line); };
      authoring::DevBuild(*dev);
      gameDir = dev->gameDir;
    } else {
      gameDir = launch.project;
    }
    launched = true;
    return "";
  };
  debugger.sourcesChanged = [&]() {
    if (!dev || !authoring::SourcesChanged(*dev)) return false;
    dev->ticksToPoll = 1;  // rebuilt and reloaded at the end of this tick
    return true;
  };

  while (!launched && !debugger.finished()) debugger.Poll(-1);
  if (!launched) return 0;
  debugger.WaitUntilConfigured();
  if (debugger.finished()) return 0;
  PlayHeadless(e, debugger, launch, dev.get());
  if (!debugger.finished()) {
    debugger.GameEnded(0);
    // The client answers the end with a disconnect; it may also just close.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!debugger.finished() && std::chrono::steady_clock::now() < until) debugger.Poll(100);
  }
  return 0;
}

}  // namespace zephrin::tool
