// zephrin-web: the player in a web page. The page (page.js) fetches the game's Data.bin, writes
// it into the in-memory file system at /game and calls zephrin_start; from then on the
// browser's frame callback runs the engine through the core's loop driver: start-up as the player
// program does, ticks at 60 per second, the toolbar's commands and the hot keys as the desktop's
// menu and keys, the core's dialogs drawn by the page (the web backend) and run by the core. With a
// replay it plays an input script instead of the live controls, tick for tick as `zephrin-tool run
// --input`, and freezes at a given tick for tests; stepped, it runs the live controls but only the
// ticks the page asks for (tests hold a control over known ticks that way). The page's on-screen
// controls come in as the controls they hold and join the keyboard and the pad in the backend.
// A live run keeps the player's settings as the desktop does (common/player_settings.h), in the
// page's storage instead of a file, and makes and loads the save states the page keeps in its
// slots.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/player_settings.h"
#include "data/data_pack.h"
#include "data/pack_writer.h"
#include "engine/dialogs.h"
#include "engine/engine.h"
#include "engine/main_loop.h"
#include "engine/present.h"
#include "engine/save_state.h"
#include "engine/shell.h"
#include "platform/audio_log.h"
#include "platform/input_script.h"
#include "platform/replay.h"
#include "platform/web/frame_pacer.h"
#include "platform/web/key_codes.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_backend.h"
#include "platform/web/web_page.h"

namespace zephrin {
namespace {

namespace web = platform::web;

constexpr const char* kGameFolder = "/game";

// Everything the page's run holds; made once by zephrin_start.
struct WebPlayer {
  std::unique_ptr<Engine> engine = MakeEngine();
  platform::web::WebBackend backend;
  platform::web::WebAudio audio;
  std::vector<std::string> audioLog;
  size_t audioLogSent = 0;
  std::string gameFolder = kGameFolder;
  std::string keyNames;  // zephrin_control_keys's answer
  bool logAudio = false;
  platform::AudioLogger logger{audio, audioLog, gameFolder, logAudio};

  platform::InputScript script;
  std::unique_ptr<platform::ReplayInput> replay;
  int64_t freezeAt = -1;
  bool finished = false;  // shut down: no more refreshes

  platform::web::FramePacer pacer;
  bool held = true;
  bool stepped = false;
  int64_t stepsAsked = 0;

  // The settings as last read or kept (a live run only: replays and stepped runs start from the
  // engine's defaults and keep nothing, as `zephrin --defaults`).
  bool keepSettings = false;
  app::PlayerSettings keptSettings;

  // The last state made for the page's slots, its summary and the last load's answer.
  std::vector<uint8_t> state;
  engine::StateSummary stateSummary;
  std::string loadAnswer;
};

// The page's one run. The browser calls in through the exported functions below and the frame
// callback, which carry no context: this pointer is their way to the run.
WebPlayer* thePlayer = nullptr;

// The lines the audio log gained since the last call, over to the page.
void SendAudioLog(WebPlayer& p) {
  for (; p.audioLogSent < p.audioLog.size(); ++p.audioLogSent) {
    web::PageAudioLog(p.audioLog[p.audioLogSent].c_str());
  }
}

void Finish(WebPlayer& p) {
  engine::ShutDown(*p.engine);
  SendAudioLog(p);
  p.finished = true;
}

// The settings as the page keeps them: full screen is left out, since a page may go full screen
// only from a click or a key.
app::PlayerSettings PageSettings(const Engine& e) {
  app::PlayerSettings s = app::CurrentSettings(e);
  s.windowed = true;
  return s;
}

// The settings kept earlier, applied through the dialogs' own logic; a kept value that cannot be
// read is reported and left alone until a setting changes.
void ApplyKeptSettings(WebPlayer& p) {
  Engine& e = *p.engine;
  p.keepSettings = true;
  p.keptSettings = PageSettings(e);
  std::string text;
  if (!web::PageReadSettings(text)) return;
  app::PlayerSettings read = p.keptSettings;
  if (!app::ParseSettings(text, read)) {
    web::PageSettingsProblem();
    return;
  }
  read.windowed = true;
  app::ApplySettings(e, read);
  p.keptSettings = read;
}

// Keeps the settings when one of them changed since they were read or last kept.
void KeepSettings(WebPlayer& p) {
  if (!p.keepSettings) return;
  const app::PlayerSettings now = PageSettings(*p.engine);
  if (now == p.keptSettings) return;
  p.keptSettings = now;
  web::PageWriteSettings(app::SettingsText(now).c_str());
}

// Ticks paced by the page for about 10 ms of a screen refresh (the backend's clock counts
// milliseconds).
engine::FrameBudget TimedBudget(Engine& e) {
  engine::FrameBudget budget;
  budget.untilCounter = e.platform.clock->Counter() + 10;
  budget.pacing = engine::Pacing::kCaller;
  return budget;
}

// Replays run as many ticks as fit in a part of each screen refresh: the frames do not depend on
// time, and tests get to the tick they look at sooner.
void ReplayFrame(WebPlayer& p) {
  Engine& e = *p.engine;
  if (p.freezeAt < 0 || e.core.ticks < static_cast<uint64_t>(p.freezeAt)) {
    engine::FrameBudget budget = TimedBudget(e);
    if (p.freezeAt >= 0) budget.ticks = static_cast<uint64_t>(p.freezeAt) - e.core.ticks;
    engine::DriveLoop(e, budget);
  }
  p.audio.Pump();
  p.backend.PutOnCanvas();
  web::PageSetTicks(e.core.ticks);
  SendAudioLog(p);
  if (e.core.running == 0 ||
      (p.freezeAt >= 0 && e.core.ticks >= static_cast<uint64_t>(p.freezeAt))) {
    // The run ends here as `zephrin-tool run` ends its run: shut down (so the audio log reads
    // the same to its last line), the picture kept.
    Finish(p);
    web::PageFrozen(e.core.ticks);
  }
}

// `refreshMs`: when this screen refresh began, which paces the ticks evenly however late the
// browser runs this callback.
void LiveFrame(WebPlayer& p, double refreshMs) {
  Engine& e = *p.engine;
  platform::web::WebBackend& b = p.backend;
  p.audio.Pump();
  // The page holds the game on its own (before the first click or key, in a hidden tab, while a
  // message box shows); the core's dialogs are the driver's: it runs no tick while one is open.
  if (web::PageHolds() && !b.DialogShown()) {
    p.held = true;
  } else {
    if (p.held) p.pacer.Restart();  // no catching up on the time spent waiting
    p.held = false;
    // The waiting events first, then the ticks owed (a stepped run: those asked for).
    engine::FrameBudget budget;
    budget.pacing = engine::Pacing::kCaller;
    if (p.stepped) {
      budget = TimedBudget(e);
      budget.ticks = static_cast<uint64_t>(p.stepsAsked);
      p.stepsAsked -= static_cast<int64_t>(engine::DriveLoop(e, budget));
    } else {
      budget.ticks = static_cast<uint64_t>(p.pacer.TicksDue(refreshMs));
      engine::DriveLoop(e, budget);
    }
  }
  KeepSettings(p);
  b.PutOnCanvas();
  web::PageSetTicks(e.core.ticks);
  SendAudioLog(p);
  if (e.core.running == 0) {
    Finish(p);
    web::PageEnded();
  }
}

bool Frame(double refreshMs) {
  if (thePlayer == nullptr || thePlayer->finished) return false;
  if (thePlayer->replay) {
    ReplayFrame(*thePlayer);
  } else {
    LiveFrame(*thePlayer, refreshMs);
  }
  return !thePlayer->finished;
}

enum class PackCheck { kGame, kNotAGame, kCutShort };

// Whether /game/Data.bin is a game's pack: every record lies whole inside it (a download cut
// short fails here, and says so; the engine would run such a pack with a black picture) and it
// holds the game configuration.
PackCheck CheckGamePack() {
  std::string error;
  if (!data::CheckPack(std::string(kGameFolder) + "/Data.bin", error)) {
    const bool cutShort = error.find("past the end") != std::string::npos ||
                          error.find("too short") != std::string::npos;
    return cutShort ? PackCheck::kCutShort : PackCheck::kNotAGame;
  }
  data::DataPack pack;
  pack.root = kGameFolder;
  if (!data::DetectPack(pack, "Data.bin")) return PackCheck::kNotAGame;
  data::FileInfo info;
  const bool found = data::OpenFile(pack, "Data/Game/GameConfig.bin", info);
  data::CloseFile(pack);
  return found ? PackCheck::kGame : PackCheck::kNotAGame;
}

}  // namespace
}  // namespace zephrin

using zephrin::thePlayer;

extern "C" {

// Starts the game in /game. `replayText` non-empty: plays that input script (ignoring the live
// controls and the hot keys) and freezes once `freezeAt` ticks have run (-1: never).
// `logAudio`: keeps the audio log for the page. `stepped` (live controls only): no ticks run but
// those zephrin_step asks for. Returns 0 when the game runs, 1 when Data.bin is not a game pack,
// 2 when the replay cannot be read (its error goes to the page's message), 3 when start-up
// failed, 4 when Data.bin ends before the records it lists (a download cut short).
int zephrin_start(const char* replayText, int freezeAt, int logAudio, int stepped) {
  using namespace zephrin;
  if (thePlayer != nullptr) return 3;
  const PackCheck check = CheckGamePack();
  if (check == PackCheck::kCutShort) return 4;
  if (check != PackCheck::kGame) return 1;
  thePlayer = new WebPlayer();
  WebPlayer& p = *thePlayer;
  Engine& e = *p.engine;
  p.logAudio = logAudio != 0;
  p.stepped = stepped != 0;
  std::string text = replayText != nullptr ? replayText : "";
  if (!text.empty()) {
    std::string error;
    if (!platform::ParseInputScript(text, p.script, error)) {
      platform::web::PageReplayError(error.c_str());
      return 2;
    }
    p.replay =
        std::make_unique<platform::ReplayInput>(p.script, e.core.ticks, e.input.ControlMap.data());
    p.freezeAt = freezeAt;
  }
  e.platform.clock = &p.backend;
  e.platform.display = &p.backend;
  e.platform.input = p.replay ? static_cast<platform::InputDevice*>(p.replay.get()) : &p.backend;
  e.platform.audio = &p.logger;
  e.platform.ui = &p.backend;
  e.pack.root = kGameFolder;
  p.backend.controlMap = e.input.ControlMap.data();
  if (!p.replay) p.backend.Listen();
  engine::StartUp(e);
  SendAudioLog(p);
  if (e.core.running == 0) return 3;
  if (!p.replay && !p.stepped) ApplyKeptSettings(p);
  platform::web::RunFrames(Frame);
  return 0;
}

// An event from the page's toolbar or the browser (kind and code as platform::Event).
void zephrin_push_event(int kind, int code) {
  if (thePlayer == nullptr || thePlayer->replay) return;
  thePlayer->backend.PushEvent({static_cast<zephrin::platform::EventKind>(kind), code});
}

// A button of the page's dialog (the core's open dialog), with the Set Controls dialog's check
// box and lists as they stand (ignored by the other dialogs).
void zephrin_dialog_command(int id, int useGamepad, int a, int b, int c, int start) {
  using namespace zephrin;
  if (thePlayer == nullptr || !engine::DialogOpen(*thePlayer->engine)) return;
  WebPlayer& p = *thePlayer;
  platform::DialogModel& m = p.engine->shell.dialog;
  if (m.kind == platform::DialogKind::kControlSetup) {
    m.useGamepad = useGamepad != 0;
    m.buttonA = a;
    m.buttonB = b;
    m.buttonC = c;
    m.buttonStart = start;
  }
  p.backend.PushEvent({platform::EventKind::kDialogCommand, id});
}

// The controls the page's on-screen controls hold from now on (bit 0 Up ... bit 7 Start).
void zephrin_touch_controls(int bits) {
  if (thePlayer != nullptr) thePlayer->backend.SetTouchControls(static_cast<uint8_t>(bits));
}

// A stepped run: `count` more ticks, run over the next screen refreshes.
void zephrin_step(int count) {
  if (thePlayer != nullptr && thePlayer->stepped && count > 0) thePlayer->stepsAsked += count;
}

// The names of the keys the eight controls are on now (Up, Down, Left, Right, Button A, B, C,
// Start), one a line, for the page's Set Controls dialog.
const char* zephrin_control_keys() {
  if (thePlayer == nullptr) return "";
  std::string& names = thePlayer->keyNames;
  names.clear();
  for (int k = 0; k < 8; ++k) {
    names += zephrin::platform::web::KeyNameOfScanCode(thePlayer->engine->input.ControlMap[k]);
    names += '\n';
  }
  return names.c_str();
}

// Releases every key (a page dialog closed: key-up events went to it).
void zephrin_release_keys() {
  if (thePlayer != nullptr) thePlayer->backend.ReleaseKeys();
}

// A save state of the game as it stands (between two ticks): its bytes lie at the address
// returned, zephrin_state_size of them, with its picture at zephrin_state_picture (80x60 RGB)
// and its tick at zephrin_state_ticks, until the next call.
const uint8_t* zephrin_save_state() {
  using namespace zephrin;
  if (thePlayer == nullptr || thePlayer->finished) return nullptr;
  WebPlayer& p = *thePlayer;
  engine::SaveState(*p.engine, p.state);
  std::string error;
  if (!engine::ReadStateSummary(*p.engine, p.state.data(), p.state.size(), p.stateSummary, error)) {
    p.state.clear();
    return nullptr;
  }
  return p.state.data();
}

int zephrin_state_size() {
  return thePlayer != nullptr ? static_cast<int>(thePlayer->state.size()) : 0;
}

const uint8_t* zephrin_state_picture() {
  return thePlayer != nullptr ? thePlayer->stateSummary.picture.data() : nullptr;
}

double zephrin_state_ticks() {
  return thePlayer != nullptr ? static_cast<double>(thePlayer->stateSummary.ticks) : 0;
}

// Loads the save state of `size` bytes at `bytes` and shows its picture. Returns "" when it was
// loaded, else why not (the game then goes on as it was).
const char* zephrin_load_state(const uint8_t* bytes, int size) {
  using namespace zephrin;
  if (thePlayer == nullptr || thePlayer->finished || thePlayer->replay) return "the game has ended";
  WebPlayer& p = *thePlayer;
  Engine& e = *p.engine;
  p.loadAnswer.clear();
  if (size <= 0 || !engine::LoadState(e, bytes, static_cast<size_t>(size), p.loadAnswer)) {
    if (p.loadAnswer.empty()) p.loadAnswer = "the state is empty";
    return p.loadAnswer.c_str();
  }
  engine::Present(e);
  p.backend.PutOnCanvas();
  web::PageSetTicks(e.core.ticks);
  SendAudioLog(p);
  return "";
}

}  // extern "C"
