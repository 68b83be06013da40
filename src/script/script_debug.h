// The interpreter's debug hook: one way for the author's tools to watch scripts run, used only
// while something is attached (a debugger, a budget for stuck scripts).
//
// With no hook set (`Engine::scriptWatch.hook` null, the engine's normal case) RunSub takes its
// fast loop and this file costs one test per run. With a hook set, RunSub runs the sub through
// RunWatched instead: instruction by instruction on the generic decoder (the same results as the
// fast loop), telling the hook when the run starts, before each instruction, and when it ends.
// The hook may end the run early, or keep the caller waiting inside BeforeInstruction (a
// debugger stopped at a breakpoint): the run then goes on from that same instruction, so the
// rest of the sub, and of the tick, continues exactly as if it had never stopped.
#pragma once

#include <cstdint>

#include "script/script_state.h"

namespace zephrin {
struct Engine;
}

namespace zephrin::script {

// What the interpreter does after BeforeInstruction.
enum class DebugAction : uint8_t {
  kRun,     // run the instruction and go on
  kEndRun,  // end the run here, as `End` would (the instruction does not run)
};

// Implemented by the author's tools; set in `Engine::scriptWatch.hook`. Called on the engine's own
// thread, from inside RunSub; the engine state is as the scripts left it before the instruction
// (the registers, the running entity and player, `codeBase`, `jumpBase`, `subKind`).
class DebugHook {
 public:
  virtual ~DebugHook() = default;
  // A run of `sub` starts, for `e.objects.runningEntity`.
  virtual void SubStarted(Engine& e, ScriptSub sub, SubKind kind) = 0;
  // The instruction whose opcode word is at `pos` (a ScriptCode index) is next.
  virtual DebugAction BeforeInstruction(Engine& e, int32_t pos) = 0;
  // The run ended (at `End`, at a malformed word, or because the hook ended it).
  virtual void SubEnded(Engine& e) = 0;
};

// Runs `sub` as RunSub does, telling `hook`. Called by RunSub when a hook is set.
void RunWatched(Engine& e, ScriptSub sub, SubKind kind, DebugHook& hook);

// The script line of the instruction at `pos` (1 = the first line), or 0 when no instruction
// starts there.
int32_t LineAt(const ScriptState& s, int32_t pos);

// The compiled file whose code holds `pos`, or null.
const CompiledFile* FileAt(const ScriptState& s, int32_t pos);

}  // namespace zephrin::script
