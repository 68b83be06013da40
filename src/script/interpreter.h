// The bytecode interpreter: runs one compiled sub to its `End` for the running entity.
//
// Each instruction is an opcode word and its operands; operands are decoded into
// `OperandSlots` (a string operand into `TextBuffer`), the function runs, and for opcodes 1-14
// and 37-46 the slots are written back into the variables they came from, the index registers
// being read again for each write.
//
// Safety on code the compiler did not produce: a word outside the store, an opcode or operand
// kind outside the tables, or a jump record outside JumpTable ends the run; a jump must land
// after the instruction that makes it, except `loop`, which must land on the while test whose
// record it pops. So a run always ends unless the script itself holds a while loop whose test
// stays true.
#pragma once

#include <cstdint>

#include "script/script_state.h"

namespace zephrin {
struct Engine;
}

namespace zephrin::script {

// Runs `sub` with `kind`, for the entity `e.objects.runningEntity` and the player
// `e.script.PlayerNo`, both set by the caller. The caller tests that the sub's first word is
// above 0 first (see SubPresent); running an absent sub does nothing.
void RunSub(Engine& e, ScriptSub sub, SubKind kind);

// Runs the one instruction at `pos` from its words (the generic decoder, not the fast loop) with
// the bases and control stack of the run in progress; returns the position to go on at, or -1
// when the run ends there. `loopsLeft` counts down the `loop` jumps when `loopLimit` is set. For
// RunWatched, which steps a run one instruction at a time.
int32_t StepInstruction(Engine& e, int32_t pos, uint32_t& loopsLeft);

// True when the sub's first code word is above 0: the test every runner makes first.
inline bool SubPresent(const ScriptState& s, const ScriptSub& sub) {
  return sub.code >= 0 && sub.code <= kScriptCodeSize && s.ScriptCode[sub.code] > 0;
}

// Records the pre-decoded form of the instruction whose opcode word is at `pos`, when it has
// one of the shapes the fast path knows; otherwise leaves the generic form. Called by the
// compiler for each instruction it emits.
void TranslateInstruction(ScriptState& s, int32_t pos);

// Clears every pre-decoded instruction (a store reset).
void ClearTranslations(ScriptState& s);

}  // namespace zephrin::script
