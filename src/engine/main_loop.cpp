// Start-up, the tick loop and shutdown.
#include "engine/main_loop.h"

#include "audio/audio.h"
#include "data/text.h"
#include "engine/dialogs.h"
#include "engine/engine.h"
#include "engine/present.h"
#include "engine/shell.h"
#include "menus/start_menu.h"
#include "script/script_store.h"

namespace zephrin::engine {
namespace {

// Brings up input, display and audio in that order, stopping at the first failure.
bool CreateDevices(Engine& e) {
  if (e.platform.input == nullptr) return false;
  input::InitInput(e.input);
  if (!CreateDisplay(e)) return false;
  return audio::StartAudio(AudioOf(e));
}

// Needs a clock: StartUp clears `running` when there is none, which keeps DriveLoop from getting
// here.
uint64_t ReadClock(Engine& e) {
  return e.platform.clock->Counter();
}

}  // namespace

// The pack is detected first because the configuration is read through it. On a device failure
// `running` is cleared and the menu and script set-up is skipped, so a following DriveLoop returns
// 0 ticks.
void StartUp(Engine& e) {
  BuildTrigTables(e.trig);
  data::DetectPack(e.pack, "Data.bin");
  data::ReadGameConfig(e.config, e.pack);
  if (!e.pack.packInUse) data::TextAppend(e.config.title, " (Using Data Folder)");

  if (!CreateDevices(e) || e.platform.clock == nullptr) {
    e.core.running = 0;
    return;
  }

  FrameClock& clock = e.core.clock;
  const uint64_t frequency = e.platform.clock->Frequency();
  if (frequency != 0) {
    clock.highResolution = true;
    // Counts per tick at 60 ticks a second, rounded down: a frequency of 10000000 gives 166666.
    clock.period = static_cast<uint32_t>(frequency / 60);
  }
  clock.nextTick = ReadClock(e);

  menus::StartMenuSetup(MenusOf(e));
  script::ResetScriptStore(e);
}

uint64_t DriveLoop(Engine& e, const FrameBudget& budget, TickObserver* observer) {
  uint64_t ticks = 0;
  for (uint64_t passes = 0; e.core.running != 0 && passes < budget.passes; ++passes) {
    // Only a non-zero tick budget stops here, before another event is polled. With a budget of 0
    // the passes go on handling events until the later check ends the drive ahead of a tick.
    if (budget.ticks != 0 && ticks >= budget.ticks) break;
    // The first pass is exempt, so a call made after the deadline still does some work.
    if (passes > 0 && budget.untilCounter != 0 && ReadClock(e) >= budget.untilCounter) break;
    platform::Event event;
    // One event per pass, ahead of any tick; `continue` rechecks `running` and the budgets, since
    // the event may have changed the state.
    if (e.platform.ui != nullptr && e.platform.ui->PollEvent(event)) {
      HandleShellEvent(e, event);
      continue;
    }
    if (DialogOpen(e)) {
      // Modal: no tick while a dialog is open. The dialog gets its frame and the drive ends (the
      // clock waits about a tick's time, as for a tick not yet due).
      DialogFrame(e);
      if (budget.pacing == Pacing::kClock) {
        e.platform.clock->WaitUntil(ReadClock(e) + e.core.clock.period);
      }
      break;
    }
    if (ticks >= budget.ticks) break;
    if (budget.pacing == Pacing::kClock) {
      const uint64_t now = ReadClock(e);
      // A wait uses up a pass without ticking. Starting over lets events that arrived meanwhile be
      // handled before the tick.
      if (now <= e.core.clock.nextTick) {
        e.platform.clock->WaitUntil(e.core.clock.nextTick);
        continue;
      }
      // Counted from `now`, not from the missed due time, so lost ticks are not caught up: due
      // 1000, period 100, now 1250 gives 1350.
      e.core.clock.nextTick = now + e.core.clock.period;
    }
    if (observer != nullptr) observer->BeforeTick(e);
    Tick(e);
    ++ticks;
    if (observer != nullptr) observer->AfterTick(e);
  }
  return ticks;
}

bool LoopIteration(Engine& e) {
  FrameBudget onePass;
  onePass.passes = 1;
  // False when the single pass went to an event, a wait or a dialog.
  return DriveLoop(e, onePass) == 1;
}

void RunMainLoop(Engine& e, TickObserver* observer) {
  DriveLoop(e, FrameBudget{}, observer);
}

void Tick(Engine& e) {
  input::PollDevices(e.input, e.platform);
  switch (e.modes.EngineMode) {
    case base::kModeMenu:
      menus::MenuDriverStep(MenusOf(e));
      Present(e);
      break;
    case base::kModeStage:
      StageStep(e);
      break;
    case base::kModeReset:
      data::ReadGameConfig(e.config, e.pack);
      menus::StartMenuSetup(MenusOf(e));
      data::ForgetStageFolder(e.config);
      break;
    case base::kModeQuit:
      // Takes effect at DriveLoop's next pass check; this tick is still counted and observed.
      e.core.running = 0;
      break;
    default:
      break;
  }
  ++e.core.ticks;
}

void ShutDown(Engine& e) {
  audio::ShutdownAudio(AudioOf(e));
}

}  // namespace zephrin::engine
