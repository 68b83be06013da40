// The built-in functions: one handler, Builtin<Name>, per function of function_list.h, in a table
// made from that list. Arithmetic is 32-bit with wrap-around; the functions of other subsystems
// are called through builtin_calls.h.
#include "script/builtins.h"

#include <climits>

#include "base/wrap.h"
#include "script/builtin_calls.h"
#include "script/vocabulary.h"
#include "state/engine_state.h"

namespace zephrin::script {
namespace {

inline uint32_t U(int32_t v) {
  return static_cast<uint32_t>(v);
}

// Division by 0 gives 0, and the smallest value divided by -1 gives itself (the wrap-around of
// the true quotient), so no script can stop the engine.
int32_t Divide(int32_t a, int32_t b) {
  if (b == 0) return 0;
  if (a == INT32_MIN && b == -1) return INT32_MIN;
  return a / b;
}

// Shifts use the low five bits of the count, as the processor does: a count of 33 shifts by 1.
int32_t ShiftRight(int32_t a, int32_t b) {
  return a >> (b & 31);
}

void ResetEntity(objects::ObjectEntity& o, uint8_t priority, int32_t type, int32_t property,
                 int32_t x, int32_t y) {
  o = objects::ObjectEntity{};
  o.Priority = priority;
  o.Type = static_cast<uint8_t>(type);
  o.PropertyValue = static_cast<uint8_t>(property);
  o.XPos = x;
  o.YPos = y;
}

// SpriteFrame (pivot x, pivot y, width, height, sheet x, sheet y): only a Startup sub registers
// frames; frames past the table are dropped.
void BuiltinSpriteFrame(Engine& e) {
  ScriptState& s = e.script;
  objects::ObjectState& os = e.objects;
  if (s.subKind != kSubStartup) return;
  if (os.spriteFrameCount < 0 || os.spriteFrameCount >= objects::kSpriteFrameCount) return;
  const auto& v = s.OperandSlots;
  objects::SpriteFrameRecord& f = os.spriteFrames[os.spriteFrameCount++];
  f.SheetX = v[4];
  f.SheetY = v[5];
  f.Width = v[2];
  f.Height = v[3];
  f.PivotX = v[0];
  f.PivotY = v[1];
}

// ResetObjectEntity (entity, type, property value, x, y).
void BuiltinResetObjectEntity(Engine& e) {
  const auto& v = e.script.OperandSlots;
  if (v[0] < 0 || v[0] >= objects::kEntityCount) return;
  ResetEntity(e.objects.entities[v[0]], 0, v[1], v[2], v[3], v[4]);
}

// CreateTempObject (type, property value, x, y): moves TempObjectPos on by at most one slot,
// past an occupied one, wrapping from 1184 to 1056, and places the object there.
void BuiltinCreateTempObject(Engine& e) {
  ScriptState& s = e.script;
  int32_t& pos = s.registers[kRegTempObjectPos];
  if (pos < 0 || pos >= objects::kEntityCount) return;
  if (e.objects.entities[pos].Type > 0) {
    ++pos;
    if (pos == objects::kEntityCount) pos = objects::kFirstTempSlot;
  }
  const auto& v = s.OperandSlots;
  ResetEntity(e.objects.entities[pos], 1, v[0], v[1], v[2], v[3]);
}

}  // namespace

int32_t NextRandom(uint32_t& state) {
  state = state * 214013u + 2531011u;
  return static_cast<int32_t>((state >> 16) & 0x7FFF);
}

namespace {

// [SECTION] Handlers: arithmetic and logic (written back), comparisons (CheckResult only) and
// mathematics (written back). The functions of other subsystems are in builtin_calls.h.

using Slots = decltype(ScriptState::OperandSlots);

Slots& V(Engine& e) {
  return e.script.OperandSlots;
}
void SetCheck(Engine& e, bool result) {
  e.script.registers[kRegCheckResult] = result ? 1 : 0;
}

void BuiltinEqual(Engine& e) {
  V(e)[0] = V(e)[1];
}
void BuiltinAdd(Engine& e) {
  V(e)[0] = AddWrap(V(e)[0], V(e)[1]);
}
void BuiltinSub(Engine& e) {
  V(e)[0] = SubWrap(V(e)[0], V(e)[1]);
}
void BuiltinInc(Engine& e) {
  V(e)[0] = AddWrap(V(e)[0], 1);
}
void BuiltinDec(Engine& e) {
  V(e)[0] = SubWrap(V(e)[0], 1);
}
void BuiltinMul(Engine& e) {
  V(e)[0] = MulWrap(V(e)[0], V(e)[1]);
}
void BuiltinDiv(Engine& e) {
  V(e)[0] = Divide(V(e)[0], V(e)[1]);
}
void BuiltinShR(Engine& e) {
  V(e)[0] = ShiftRight(V(e)[0], V(e)[1]);
}
void BuiltinShL(Engine& e) {
  V(e)[0] = ShiftLeftWrap(V(e)[0], V(e)[1]);
}
void BuiltinAnd(Engine& e) {
  V(e)[0] = V(e)[0] & V(e)[1];
}
void BuiltinOr(Engine& e) {
  V(e)[0] = V(e)[0] | V(e)[1];
}
void BuiltinXor(Engine& e) {
  V(e)[0] = V(e)[0] ^ V(e)[1];
}
void BuiltinNot(Engine& e) {
  V(e)[0] = ~V(e)[0];
}
void BuiltinFlipSign(Engine& e) {
  V(e)[0] = SubWrap(0, V(e)[0]);
}

void BuiltinCheckEqual(Engine& e) {
  SetCheck(e, V(e)[0] == V(e)[1]);
}
void BuiltinCheckGreater(Engine& e) {
  SetCheck(e, V(e)[0] > V(e)[1]);
}
void BuiltinCheckLower(Engine& e) {
  SetCheck(e, V(e)[0] < V(e)[1]);
}
void BuiltinCheckNotEqual(Engine& e) {
  SetCheck(e, V(e)[0] != V(e)[1]);
}

// The draw happens even for a bound of 0, which gives 0.
void BuiltinRand(Engine& e) {
  const int32_t r = NextRandom(e.script.randomState);
  V(e)[0] = V(e)[1] == 0 ? 0 : r % V(e)[1];
}
void BuiltinSin(Engine& e) {
  V(e)[0] = e.trig.Sin512[ReduceAngle(V(e)[1], 512)];
}
void BuiltinCos(Engine& e) {
  V(e)[0] = e.trig.Cos512[ReduceAngle(V(e)[1], 512)];
}
void BuiltinSin256(Engine& e) {
  V(e)[0] = e.trig.Sin256[ReduceAngle(V(e)[1], 256)];
}
void BuiltinCos256(Engine& e) {
  V(e)[0] = e.trig.Cos256[ReduceAngle(V(e)[1], 256)];
}
// SinChange and CosChange (result, angle, shift, plus, minus).
void BuiltinSinChange(Engine& e) {
  auto& v = V(e);
  v[0] = Wrap32(U(e.trig.Sin512[ReduceAngle(v[1], 512)] >> (v[2] & 31)) + U(v[3]) - U(v[4]));
}
void BuiltinCosChange(Engine& e) {
  auto& v = V(e);
  v[0] = Wrap32(U(e.trig.Cos512[ReduceAngle(v[1], 512)] >> (v[2] & 31)) + U(v[3]) - U(v[4]));
}
// Interpolate (result, a, b, t).
void BuiltinInterpolate(Engine& e) {
  auto& v = V(e);
  v[0] = Wrap32(U(v[1]) * U(v[3]) + U(v[2]) * (256u - U(v[3]))) >> 8;
}
// InterpolateXY (x, y, x1, x2, y1, y2, t): each product shifted on its own.
void BuiltinInterpolateXY(Engine& e) {
  auto& v = V(e);
  const uint32_t tt = U(v[6]), rest = 256u - U(v[6]);
  v[0] = Wrap32(U(Wrap32(U(v[2]) * tt) >> 8) + U(Wrap32(U(v[3]) * rest) >> 8));
  v[1] = Wrap32(U(Wrap32(U(v[4]) * tt) >> 8) + U(Wrap32(U(v[5]) * rest) >> 8));
}

// LoadStage only asks: the stage loop loads the stage before the next frame.
void BuiltinLoadStage(Engine& e) {
  e.modes.StageMode = base::kStageLoad;
}

// [SECTION] The handler table, by opcode, from function_list.h: Builtin<Name> for each function
// of kind kBuiltin, empty for kind kNone.

using Handler = void (*)(Engine&);

#define ZEPHRIN_HANDLER_kBuiltin(name) &Builtin##name
#define ZEPHRIN_HANDLER_kNone(name) nullptr
#define ZEPHRIN_HANDLER(name, spelling, operands, kind) ZEPHRIN_HANDLER_##kind(name),
constexpr Handler kHandlers[kFunctionCount] = {ZEPHRIN_SCRIPT_FUNCTIONS(ZEPHRIN_HANDLER)};
#undef ZEPHRIN_HANDLER
#undef ZEPHRIN_HANDLER_kNone
#undef ZEPHRIN_HANDLER_kBuiltin

}  // namespace

void CallBuiltin(Engine& e, int opcode) {
  if (opcode < 0 || opcode >= kFunctionCount) return;
  if (const Handler h = kHandlers[opcode]) h(e);
}

}  // namespace zephrin::script
