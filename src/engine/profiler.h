// The author's profiler (zephrin --dev, F11): per object type, the script instructions run and
// the time they took in the last tick, the draw calls scripts made, and the stage's use of the
// engine's fixed tables (entities, graphics memory, chunks, tiles), as lines for the side panel.
//
// It watches the scripts through the interpreter's debug hook, attached only while the profiler
// is on: with it off the engine runs exactly as it does for a player (its fast loop, nothing
// counted). With it on, scripts run on the step-by-step decoder the hook needs, so the times
// are larger than in normal play; they compare types with each other.
#pragma once

#include <array>
#include <cstdint>

#include "platform/dev_view.h"
#include "script/script_debug.h"

namespace zephrin {
struct Engine;
}

namespace zephrin::engine {

// One object type's work in one tick.
struct TypeWork {
  uint32_t instructions = 0;  // instructions run (a sub's closing End not counted)
  uint32_t drawCalls = 0;     // calls of the script functions that draw
  uint32_t runs = 0;          // subs run
  uint64_t nanoseconds = 0;   // time spent in those subs
};

// What the stage holds of the engine's fixed tables.
struct TableUse {
  int32_t entities = 0;  // object slots whose Type is not 0, of objects::kEntityCount
  uint32_t gfxMemoryUsed = 0;
  int32_t chunks = 0;  // distinct chunks the shown layers' layouts name, of stage::kChunkCount
  int32_t tiles = 0;   // distinct tiles those chunks' cells use, of stage::kTileCount
};

// Counts the stage's use of the tables (a pass over the layouts of the layers that are drawn).
TableUse CountTableUse(const Engine& e);

class ScriptProfiler final : public script::DebugHook {
 public:
  // Starts watching `e`'s scripts; a hook already set (a debugger) is still told everything.
  void Attach(Engine& e);
  // Stops watching; the engine takes its fast loop again unless another tool watches.
  void Detach(Engine& e);
  bool Attached() const { return attached_; }
  // Ends the tick: its counts become Last(), and the next tick counts from 0.
  void EndTick();
  const std::array<TypeWork, 256>& Last() const { return last_; }
  uint64_t TicksCounted() const { return ticks_; }

  void SubStarted(Engine& e, script::ScriptSub sub, script::SubKind kind) override;
  script::DebugAction BeforeInstruction(Engine& e, int32_t pos) override;
  void SubEnded(Engine& e) override;

 private:
  // Runs nest (a sub can start another run: CreateTempObject's startup, a stage load): each
  // level remembers its type and when it started, and inner time is not counted twice.
  struct Level {
    uint8_t type = 0;
    int64_t started = 0, inner = 0;
  };
  static constexpr int kDepth = 16;
  std::array<Level, kDepth> levels_ = {};
  int depth_ = 0;
  std::array<TypeWork, 256> current_ = {}, last_ = {};
  uint64_t ticks_ = 0;
  bool attached_ = false;
  script::DebugHook* previous_ = nullptr;
};

// Writes the profiler's lines into `out` (room for `capacity`) and returns how many: the
// totals ("entities 37 of 1184", "draw calls 52", "instructions 900", "graphics memory 319744
// of 4 MiB (7%)", "chunks 120 of 512", "tiles 640 of 1024"), then one line per type that ran in
// the last tick, by type number, its script's name without the extension:
// "3 Coin: 120 instr, 2 draws, 0.015 ms". `typeName(type)` gives the name;
// the author sees what the state is when `use` was counted. Allocates nothing.
using TypeNameFn = const char* (*)(void* context, uint8_t type);
int ProfileLines(const ScriptProfiler& p, const TableUse& use, TypeNameFn typeName, void* context,
                 platform::PanelLine* out, int capacity);

}  // namespace zephrin::engine
