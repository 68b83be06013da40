// zephrin: the player program. Plays a game in a window with sound, keyboard and controller, the
// Game/Options/Help menu bar with its hot keys and dialogs, full screen, and replays; with --dev,
// the author's mode that builds a project and rebuilds it while it plays.
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "authoring/build_record.h"
#include "authoring/debug_server.h"
#include "authoring/dev_session.h"
#include "base/version.h"
#include "common/command_line.h"
#include "data/data_pack.h"
#include "data/game_config.h"
#include "data/game_folder.h"
#include "engine/debug_overlay.h"
#include "engine/dialogs.h"
#include "engine/engine.h"
#include "engine/main_loop.h"
#include "engine/present.h"
#include "engine/save_state.h"
#include "engine/shell.h"
#include "engine/side_panel.h"
#include "engine/start_in_stage.h"
#include "platform/replay.h"
#include "platform/sdl/sdl_app.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_clock.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_window.h"
#include "platform/slot_strip.h"
#include "zephrin/player_args.h"
#include "zephrin/save_slots.h"
#include "zephrin/settings.h"
#include "zephrin/watchdog.h"

namespace zephrin {
namespace {

// Keeps the window up without running ticks until it is closed or a signal asks the player to
// end (tests take their screenshot meanwhile).
void HoldFrame(Engine& e, platform::sdl::SdlWindow& window, const app::Watchdog& watchdog) {
  std::printf("frozen at tick %llu\n", static_cast<unsigned long long>(e.core.ticks));
  std::fflush(stdout);
  while (e.core.running != 0 && !watchdog.QuitRequested()) {
    platform::Event event;
    while (window.PollEvent(event)) {
      if (event.kind == platform::EventKind::kQuit ||
          (event.kind == platform::EventKind::kKey && event.code == platform::kKeyEscape)) {
        e.core.running = 0;
      }
    }
    window.Redraw();
    platform::sdl::SleepMs(100);
  }
}

void OpenDialog(Engine& e, const std::string& kind) {
  if (kind == "about") engine::HandleHotKey(e, platform::kKeyF1);
  if (kind == "video") engine::HandleHotKey(e, platform::kKeyF5);
  if (kind == "controls") engine::HandleHotKey(e, platform::kKeyF6);
}

// The window size of the setup dialog, chosen as its OK would and the window rebuilt.
void ChooseWindowSize(Engine& e, int64_t size) {
  engine::ApplySetupChoices(e, -1, static_cast<int32_t>(size), -1);
  if (e.shell.displayState == platform::kDisplayNotReady) {
    e.shell.windowed = false;
    engine::SwitchScreenMode(e, false);
  }
}

// The author's mode's view for the window: the session's error text and, while F3 has it on,
// the debug overlay of the running stage.
class DevScreen final : public platform::DevView {
 public:
  DevScreen(Engine& e, authoring::DevSession& d) : e_(e), d_(d) {}
  ~DevScreen() override { panel_.Detach(e_); }
  DevScreen(const DevScreen&) = delete;
  DevScreen& operator=(const DevScreen&) = delete;
  const char* ErrorText() override {
    if (stop_.empty()) return d_.error.c_str();
    shown_ = "stopped at " + stop_ + "\n" + d_.error;
    return shown_.c_str();
  }
  // Where the script debugger stopped ("" when the game runs on).
  void SetStop(const std::string& where) { stop_ = where; }
  const platform::DebugShapes* Shapes() override {
    if (!e_.shell.debugOverlay || d_.held || e_.modes.EngineMode != base::kModeStage) {
      return nullptr;
    }
    engine::ComputeDebugShapes(e_, *shapes_);
    return shapes_.get();
  }
  const char* TypeName(uint8_t type) override {
    authoring::ReadTypeNames(d_, e_.config.activeList, e_.config.listPos);
    return d_.typeNames[type].data();
  }
  const platform::PanelLine* Panel(int& count) override {
    count = 0;
    if (d_.held) return nullptr;
    const auto name = [](void* self, uint8_t type) {
      return static_cast<const char*>(static_cast<DevScreen*>(self)->TypeName(type));
    };
    return panel_.Lines(e_, name, this, count);
  }
  void PickAt(int x, int y) override { panel_.PickAt(e_, x, y); }
  void TogglePin(int32_t pin) override { panel_.TogglePin(pin); }
  // After each tick: the profiler closes the tick's counts.
  void AfterTick() { panel_.AfterTick(e_); }
  bool Paused() override { return e_.shell.paused; }

 private:
  Engine& e_;
  authoring::DevSession& d_;
  std::unique_ptr<platform::DebugShapes> shapes_ = std::make_unique<platform::DebugShapes>();
  engine::SidePanel panel_;
  std::string stop_, shown_;
};

// The script debugger of the author's mode on 127.0.0.1 (--debug-port). While a script is
// stopped the window is drawn and its close box works; nothing else of the game moves.
std::unique_ptr<authoring::DebugServer> StartDebugServer(Engine& e, authoring::DevSession& d,
                                                         platform::sdl::SdlWindow& window,
                                                         DevScreen& screen, int port,
                                                         const app::Watchdog& watchdog) {
  auto server = std::make_unique<authoring::DebugServer>(e);
  std::string error;
  if (!server->Listen(port, error)) {
    std::fprintf(stderr, "zephrin: debugger: %s\n", error.c_str());
    return nullptr;
  }
  std::printf("debugger on 127.0.0.1:%d\n", port);
  std::fflush(stdout);
  server->log = [](const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  };
  server->idle = [&e, &window, &watchdog]() {
    platform::Event event;
    while (window.PollEvent(event)) {
      if (event.kind == platform::EventKind::kQuit) e.core.running = 0;
    }
    // SIGTERM or SIGINT: the stop ends, the tick finishes and the game shuts down as on a quit.
    if (watchdog.QuitRequested()) e.core.running = 0;
    window.Redraw();
  };
  server->sourcesChanged = [&d]() {
    if (!authoring::SourcesChanged(d)) return false;
    d.ticksToPoll = 1;  // rebuilt and reloaded at the end of this tick
    return true;
  };
  server->sourceOf = [&d](const std::string& name) {
    const std::filesystem::path built = d.gameDir / "Data" / "Scripts" / name;
    const std::filesystem::path source = authoring::SourceOfOutput(d.gameDir, built);
    return source.empty() ? built : source;
  };
  server->onStop = [&screen, &window](const std::string& where) {
    screen.SetStop(where);
    if (!where.empty()) std::fprintf(stderr, "stopped at %s\n", where.c_str());
    window.Redraw();
  };
  return server;
}

// True when the two streams write to the same file (a terminal both print on).
bool SameFile(FILE* a, FILE* b) {
  struct stat sa = {}, sb = {};
  if (fstat(fileno(a), &sa) != 0 || fstat(fileno(b), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino && sa.st_ino != 0;
}

std::unique_ptr<authoring::DevSession> StartDevSession(const app::PlayerOptions& o) {
  auto d = std::make_unique<authoring::DevSession>();
  d->project = o.gameDir;
  d->startList = o.stageList;
  d->startPos = o.stagePos;
  d->character = o.character;
  d->log = [](const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  };
  // What the picture shows goes to stderr, and to stdout as well unless both are the same
  // terminal or file (a shell that captures stdout alone still sees it).
  const bool sameStream = SameFile(stdout, stderr);
  d->shown = [sameStream](const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    if (!sameStream) {
      std::printf("%s\n", line.c_str());
      std::fflush(stdout);
    }
  };
  d->held = !authoring::DevBuild(*d);
  return d;
}

// While no build has worked yet: a black picture with the error, the shell's events, and the
// sources looked at as if ticks ran.
void HeldPass(Engine& e, platform::sdl::SdlWindow& window, authoring::DevSession& d) {
  platform::Event event;
  if (window.PollEvent(event)) {
    engine::HandleShellEvent(e, event);
    return;
  }
  if (authoring::DevStep(e, d)) return;
  window.Redraw();
  platform::sdl::SleepMs(16);
}

// Why the --stage and --player choice does not exist in the game at `gameDir`; empty when it
// does. Read before any window opens, from the game configuration alone.
std::string StageProblem(const std::string& gameDir, const app::PlayerOptions& o) {
  std::unique_ptr<Engine> probe = MakeEngine();
  probe->pack.root = gameDir;
  data::DetectPack(probe->pack, "Data.bin");
  data::ReadGameConfig(probe->config, probe->pack);
  return engine::StageChoiceProblem(*probe, o.stage, static_cast<uint8_t>(o.stageList), o.stagePos,
                                    o.character);
}

// A folder without a playable game still runs as the engine would (its built-in menus or a black
// picture); the player says what it found on stderr and in the window title.
void ReportGameFolder(const std::string& gameDir, platform::sdl::SdlWindow& window, Engine& e) {
  const data::GameFolderReport report = data::DescribeGameFolder(gameDir);
  for (const std::string& note : report.notes) std::fprintf(stderr, "zephrin: %s\n", note.c_str());
  if (!report.title.empty()) {
    window.SetCaption((std::string(e.config.title) + ": " + report.title).c_str());
  }
}

// While the author paused the game (F8): the picture stays, events are handled, saved sources
// still rebuild, and F9 lets one tick through.
void PausedPass(Engine& e, platform::sdl::SdlWindow& window, authoring::DevSession& d) {
  platform::Event event;
  if (window.PollEvent(event)) {
    engine::HandleShellEvent(e, event);
    return;
  }
  authoring::DevStep(e, d);
  window.Redraw();
  platform::sdl::SleepMs(16);
}

// How long the list of slots shows after a slot key.
constexpr int kSlotStripMs = 2000;

// The list of slots with their pictures, drawn once per slot key (made once, with the player).
struct SlotList {
  platform::SlotStrip strip;
  std::vector<uint32_t> pixels =
      std::vector<uint32_t>(platform::kSlotStripWidth * platform::kSlotStripHeight);
};

// The player's save-state keys, between two ticks; what they did goes to the window's title and
// the error output, and the slots with their pictures show over the game for a moment.
void TakeSlotKeys(Engine& e, platform::sdl::SdlWindow& window, app::SaveSlots& slots,
                  SlotList& list) {
  int32_t key = 0;
  bool shown = false;
  while (window.TakePlayerKey(key)) {
    const std::string said = app::HandleSlotKey(e, slots, key);
    if (said.empty()) continue;
    std::fprintf(stderr, "zephrin: %s\n", said.c_str());
    window.SetCaption((std::string(e.config.title) + " - " + said).c_str());
    shown = true;
  }
  if (!shown) return;
  app::ReadSlotPictures(e, slots, list.strip);
  platform::DrawSlotStrip(list.strip, list.pixels.data());
  window.ShowSlotStrip(list.pixels.data(), kSlotStripMs);
}

// Rewind: a moment every 15 ticks, 40 of them (10 seconds), each with room for 256 KiB of
// changes (act 1 of the demo needs at most 82).
constexpr int kRewindEvery = 15;
constexpr int kRewindMoments = 40;
constexpr size_t kRewindMomentBytes = 256 * 1024;
// While the key is held, a step back every this many passes of about 16 ms (15 ticks back in 67
// ms: about four times as fast as play).
constexpr int kRewindPassesPerStep = 4;

// While the rewind key is held: the game steps back through its moments, the window shows each,
// and events are handled as in a pause (the window is drawn again only when it needs it).
void RewindPass(Engine& e, platform::sdl::SdlWindow& window, engine::RewindRing& ring,
                int& passes) {
  platform::Event event;
  if (window.PollEvent(event)) {
    engine::HandleShellEvent(e, event);
    return;
  }
  if (passes++ % kRewindPassesPerStep == 0 && engine::StepBack(e, ring)) engine::Present(e);
  platform::sdl::SleepMs(16);
}

// Writes the settings when one of them changed since they were read or last written.
void KeepSettings(const Engine& e, const std::filesystem::path& file, app::PlayerSettings& kept) {
  if (file.empty()) return;
  const app::PlayerSettings now = app::CurrentSettings(e);
  if (now == kept) return;
  kept = now;
  if (!app::WriteSettings(file, now)) {
    std::fprintf(stderr, "zephrin: cannot write the settings to %s\n", file.string().c_str());
  }
}

// The player's work after each tick: the recording, the author's mode, --exit-after.
class PlayerTicks final : public engine::TickObserver {
 public:
  PlayerTicks(const app::PlayerOptions& o, platform::InputRecorder& recorder,
              authoring::DevSession* dev, engine::RewindRing* ring)
      : o_(o), recorder_(recorder), dev_(dev), ring_(ring) {}
  DevScreen* screen = nullptr;  // the author's view, in the author's mode
  void AfterTick(Engine& e) override {
    e.shell.stepTick = false;
    if (ring_ != nullptr) engine::KeepMoment(e, *ring_);
    if (!o_.record.empty()) recorder_.Record(e.core.ticks - 1, platform::HeldControls(e.input));
    if (screen != nullptr) screen->AfterTick();
    if (dev_ != nullptr && !authoring::TakeStuckScript(e, *dev_)) authoring::DevStep(e, *dev_);
    if (o_.exitAfter >= 0 && e.core.ticks >= static_cast<uint64_t>(o_.exitAfter)) {
      e.core.running = 0;
    }
  }

 private:
  const app::PlayerOptions& o_;
  platform::InputRecorder& recorder_;
  authoring::DevSession* dev_;
  engine::RewindRing* ring_;
};

int Play(const app::PlayerOptions& o, app::Watchdog& watchdog) {
  platform::InputRecorder recorder;
  if (!o.record.empty() && !recorder.Open(o.record, o.stageList >= 0 ? o.stage : "", o.character)) {
    std::fprintf(stderr, "zephrin: cannot write the recording '%s'\n", o.record.c_str());
    return 2;
  }
  std::unique_ptr<authoring::DevSession> dev;
  if (o.dev) dev = StartDevSession(o);
  const std::string gameDir = dev ? dev->gameDir.string() : o.gameDir;
  if (o.stageList >= 0 && !(dev && dev->held)) {
    const std::string why = StageProblem(gameDir, o);
    if (!why.empty()) {
      std::fprintf(stderr, "zephrin: %s\n", why.c_str());
      return 2;
    }
  }
  // A Data.bin that is no sound pack (cut short, padded, a pipe) would play as a black window
  // for ever: say so and stop before any window opens.
  if (const std::string bad = dev ? "" : data::PackProblem(gameDir); !bad.empty()) {
    std::fprintf(stderr, "zephrin: %s\n", bad.c_str());
    return 1;
  }
  if (!platform::sdl::StartSdl()) return 1;
  int status = 0;
  {
    std::unique_ptr<Engine> engine = MakeEngine();
    Engine& e = *engine;
    platform::sdl::SdlClock clock;
    platform::sdl::SdlInput input;
    platform::sdl::SdlWindow window(input);
    platform::sdl::SdlAudio audio;
    platform::ReplayInput replay(o.replayScript, e.core.ticks, e.input.ControlMap.data());
    window.SetDialogAutoClose(o.closeDialogAfterMs);
    window.SetScale(o.scale);
    e.platform.clock = &clock;
    e.platform.display = &window;
    e.platform.input = o.replay.empty() ? static_cast<platform::InputDevice*>(&input) : &replay;
    e.platform.audio = &audio;
    e.platform.ui = &window;
    e.pack.root = gameDir;
    std::unique_ptr<DevScreen> devScreen;
    if (dev) {
      e.shell.devMode = true;
      devScreen = std::make_unique<DevScreen>(e, *dev);
      window.SetDevView(devScreen.get());
    }
    std::unique_ptr<authoring::DebugServer> debugServer;
    if (dev && o.debugPort > 0) {
      debugServer = StartDebugServer(e, *dev, window, *devScreen, o.debugPort, watchdog);
      if (!debugServer) status = 2;
    }

    engine::StartUp(e);
    if (dev) e.script.loopLimit = authoring::kDevLoopBudget;
    if (e.core.running == 0) status = 1;  // the window or a device could not be made
    if (status == 0 && !dev) ReportGameFolder(gameDir, window, e);
    if (status == 0 && o.stageList >= 0 && !(dev && dev->held) &&
        !engine::StartInStage(e, static_cast<uint8_t>(o.stageList), o.stagePos, o.character)) {
      std::fprintf(stderr, "zephrin: --stage %s%s: the game has no such stage or character\n",
                   o.stage.c_str(),
                   o.character > 0 ? (" --player " + std::to_string(o.character)).c_str() : "");
      e.core.running = 0;
      status = 2;
    }
    // The settings the dialogs chose in earlier runs, applied as the dialogs would apply them.
    const std::filesystem::path settingsFile = o.defaults ? "" : app::SettingsFile(gameDir);
    app::PlayerSettings keptSettings = app::CurrentSettings(e);
    if (status == 0 && !settingsFile.empty()) {
      std::string problem;
      if (app::ReadSettings(settingsFile, keptSettings, problem)) {
        app::ApplySettings(e, keptSettings);
      } else if (!problem.empty()) {
        std::fprintf(stderr, "zephrin: %s\n", problem.c_str());
      }
    }
    if (status == 0 && o.windowSize >= 0) ChooseWindowSize(e, o.windowSize);
    if (status == 0 && !o.openDialog.empty()) OpenDialog(e, o.openDialog);
    if (status != 0) e.core.running = 0;
    // Rewind where it cannot tangle anything: not while recording (the recording would go back in
    // time) and not in the author's mode (which reloads stages under the game).
    std::unique_ptr<engine::RewindRing> ring;
    if (status == 0 && o.record.empty() && !dev) {
      ring = std::make_unique<engine::RewindRing>();
      engine::StartRewind(e, *ring, kRewindEvery, kRewindMoments, kRewindMomentBytes);
    }
    int rewindPasses = 0;
    PlayerTicks afterTick(o, recorder, dev.get(), ring.get());
    afterTick.screen = devScreen.get();
    app::SaveSlots slots;
    slots.folder = app::SaveStateFolder(gameDir);
    slots.rewind = ring.get();
    const auto slotList = std::make_unique<SlotList>();
    engine::FrameBudget onePass;  // one pass at a time: the passes above may take the next one
    onePass.passes = 1;
    while (e.core.running != 0) {
      if (watchdog.QuitRequested()) break;  // SIGTERM or SIGINT: shut down as on a quit
      if (debugServer) debugServer->Poll();
      TakeSlotKeys(e, window, slots, *slotList);
      KeepSettings(e, settingsFile, keptSettings);
      if (o.freezeAt >= 0 && e.core.ticks >= static_cast<uint64_t>(o.freezeAt)) {
        HoldFrame(e, window, watchdog);
        break;
      }
      if (dev && dev->held) {
        HeldPass(e, window, *dev);
        continue;
      }
      if (dev && e.shell.paused && !e.shell.stepTick) {
        PausedPass(e, window, *dev);
        continue;
      }
      if (ring && !engine::DialogOpen(e) && window.RewindHeld()) {
        RewindPass(e, window, *ring, rewindPasses);
        continue;
      }
      if (ring && ring->rewinding) {
        engine::EndRewind(e, *ring);
        rewindPasses = 0;
        const std::string said = "rewound to tick " + std::to_string(e.core.ticks);
        std::fprintf(stderr, "zephrin: %s\n", said.c_str());
        window.SetCaption((std::string(e.config.title) + " - " + said).c_str());
      }
      engine::DriveLoop(e, onePass, &afterTick);
    }
    watchdog.LoopEnded();
    if (debugServer) debugServer->GameEnded();
    window.SetDevView(nullptr);
    engine::ShutDown(e);
    if (o.stats) {
      const auto& s = window.stats();
      const double n = s.frames > s.kUntimed ? static_cast<double>(s.frames - s.kUntimed) : 1.0;
      std::printf(
          "presents %llu (and %llu unchanged frames left on screen), after the first %llu: "
          "upload and draw %.3f ms mean, %.3f ms max; with swap %.3f ms mean, %.3f ms max; "
          "processor time %.3f ms mean\n",
          static_cast<unsigned long long>(s.frames), static_cast<unsigned long long>(s.unchanged),
          static_cast<unsigned long long>(s.kUntimed), s.drawMs / n, s.drawMaxMs, s.totalMs / n,
          s.totalMaxMs, s.cpuMs / n);
      if (s.dialogFrames) {
        std::printf("dialog frames %llu: %.3f ms mean\n",
                    static_cast<unsigned long long>(s.dialogFrames),
                    s.dialogMs / static_cast<double>(s.dialogFrames));
      }
    }
  }
  platform::sdl::StopSdl();
  return status;
}

}  // namespace
}  // namespace zephrin

int main(int argc, char** argv) {
  zephrin::app::UseParentConsole();
  zephrin::app::Watchdog watchdog;  // before any other thread (see watchdog.h)
  std::vector<std::string> args(argv + 1, argv + argc);
  zephrin::app::PlayerOptions options;
  std::string error;
  if (!zephrin::app::ParsePlayerArgs(args, options, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(zephrin::app::PlayerHelp().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("zephrin %s\n", zephrin::kVersion);
    return 0;
  }
  // Started without a folder from elsewhere (a shortcut, another folder's prompt), a game handed
  // out with the player beside it still plays.
  if (!options.gameDirGiven && !options.dev) {
    options.gameDir =
        zephrin::app::DefaultGameFolder(".", zephrin::app::OwnExecutable().parent_path());
  }
  // scripts/play asks this before it opens a window.
  if (options.checkDisplay) return zephrin::platform::sdl::CanOpenWindow() ? 0 : 1;
  return zephrin::Play(options, watchdog);
}
