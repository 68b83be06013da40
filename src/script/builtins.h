// The built-in functions other than the control-flow words: arithmetic, comparisons,
// mathematics, and the dispatch to the functions of the other subsystems.
#pragma once

#include <cstdint>

namespace zephrin {
struct Engine;
}

namespace zephrin::script {

// Carries out function `opcode` (1-18 or 37-93) on `e.script.OperandSlots` and
// `e.script.TextBuffer`. Control-flow opcodes (0, 19-36) belong to the interpreter and do
// nothing here.
void CallBuiltin(Engine& e, int opcode);

// The next number of the engine's generator, 0-32767.
int32_t NextRandom(uint32_t& state);

// Table index of an angle: a negative angle a is first replaced by `steps` - a; the result is
// masked to the table length (`steps` is 512 or 256).
inline int32_t ReduceAngle(int32_t angle, int32_t steps) {
  uint32_t a = static_cast<uint32_t>(angle);
  if (angle < 0) a = static_cast<uint32_t>(steps) - a;
  return static_cast<int32_t>(a & static_cast<uint32_t>(steps - 1));
}

}  // namespace zephrin::script
