// The author's mode of the player program (zephrin --dev PROJECT): builds the project with the
// same function as `zephrin-tool build`, checks the game as it does (authoring/check.h), watches
// the sources and, when one changes, rebuilds what changed and restarts the current stage on the
// new data. A failed build or a script problem never ends the game: the findings (file and line)
// are kept for the window to show until a build is clean, and what ran before goes on running;
// a script whose loop runs without end is stopped and the game paused until the next save.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zephrin {
struct Engine;
}

namespace zephrin::authoring {

// Sources are looked at every this many ticks (half a second).
inline constexpr int kDevPollTicks = 30;

// The author's mode ends a run of a sub whose loops go round more than this many times in it
// (`ScriptState::loopLimit`): an endless tight loop gets there in a few milliseconds, and a sub
// that needs more in one tick could not keep to 60 ticks a second anyway.
inline constexpr uint32_t kDevLoopBudget = 1000000;

struct WatchedFile {
  std::filesystem::path path;
  int64_t size = -1;  // -1: missing (or a folder)
  int64_t time = 0;   // modification time, in the file clock's units
};

struct DevSession {
  std::filesystem::path project;  // the folder holding zephrin.json, or the manifest itself
  std::filesystem::path gameDir;  // where the build writes the game
  // Start where --stage asked (-1: the game's own start) with this character.
  int startList = -1, startPos = 0, character = 0;

  // What the last build, its check or a stopped script found, for the overlay; empty when
  // nothing.
  std::string error;
  bool failed = false;  // the last build failed or a script did not compile: no reload
  // True until a build has succeeded and the game started on it: nothing runs meanwhile.
  bool held = true;
  int lastBuilt = 0;  // outputs the last build wrote
  int builds = 0;     // builds tried so far

  std::vector<WatchedFile> watched;  // the project's files and folders, as the last build saw them
  int ticksToPoll = kDevPollTicks;

  // The script file name of each object type of the stage that `namesFor` identifies.
  std::array<std::array<char, 64>, 256> typeNames = {};
  int32_t namesFor = -1;  // list * 65536 + position; -1: none read yet

  std::function<void(const std::string&)> log;  // progress lines (builds, warnings)
  // What also shows over the picture: errors, reloads, stopped scripts. Given to `log` when
  // this is not set.
  std::function<void(const std::string&)> shown;
  // A script was stopped for looping without end: the game is paused until the next reload.
  bool stuck = false;
  std::unique_ptr<Engine> scratch;  // loads stages for their type names
  DevSession();
  ~DevSession();
};

// Builds the project and checks the game as `zephrin-tool build` does (its Data.bin written when
// the manifest asks for one and check finds nothing, removed otherwise), keeping every finding
// in `error`. True when the build worked and every script compiles (other findings show but
// do not hold the game back); false with the reason in `error` otherwise. The watched list is
// taken afresh just before, so a change made while the build runs is seen at the next look.
bool DevBuild(DevSession& d);

// Whether a watched file or folder changed (in size or time), appeared or disappeared since the
// last build. Allocates nothing.
bool SourcesChanged(const DevSession& d);

// Makes the engine play the newly built data: reads the game configuration again and restarts
// the current stage from its start (same stage list and position, same character), or the
// game's start when no stage was running. The first call after a held start starts the game.
void DevReload(Engine& e, DevSession& d);

// Once per tick: every kDevPollTicks calls looks at the sources, and when one changed rebuilds
// and, on success, reloads. True when it reloaded.
bool DevStep(Engine& e, DevSession& d);

// Once after each tick: when a loop of a script ran past kDevLoopBudget in it (the engine ended
// that run), names it in `error` and says so ("loops without end: scripts/HUD.txt:12, object 40
// (HUD)": the while's source file and line, the object's slot and type), and pauses the game
// until the next reload. True when it did. Also sets the budget for the next tick.
bool TakeStuckScript(Engine& e, DevSession& d);

// Reads the object types' script names for stage `pos` of list `list` into `typeNames`, unless
// they were read for that stage already.
void ReadTypeNames(DevSession& d, int list, int pos);

}  // namespace zephrin::authoring
