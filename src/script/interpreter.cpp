// The interpreter.
//
// [SECTION] Shared helpers: jump records, the control stack, jumps
// [SECTION] Operand decoding and write-back (the generic path)
// [SECTION] The generic step: one instruction decoded from its words
// [SECTION] Fast path: pre-decoded instructions
// [SECTION] RunSub
#include "script/interpreter.h"

#include <algorithm>
#include <cstring>

#include "base/wrap.h"
#include "script/builtins.h"
#include "script/script_debug.h"
#include "script/variables.h"
#include "script/vocabulary.h"
#include "state/engine_state.h"

// The fast path dispatches by computed goto where the compiler has it (GCC, Clang), else by a
// switch; defining ZEPHRIN_PORTABLE_DISPATCH picks the switch everywhere (the native tests run
// the script tests with both).
#if !defined(ZEPHRIN_PORTABLE_DISPATCH) && (defined(__GNUC__) || defined(__clang__))
#define ZEPHRIN_COMPUTED_GOTO 1
#else
#define ZEPHRIN_COMPUTED_GOTO 0
#endif

namespace zephrin::script {
namespace {

// [SECTION] Shared helpers ---------------------------------------------------------------------

// Word j of the record at position `rel` (relative to the sub's jump base). False when it lies
// outside JumpTable.
inline bool RecordWord(const ScriptState& s, int32_t rel, int j, int32_t& out) {
  const int64_t i = static_cast<int64_t>(s.jumpBase) + rel + j;
  if (i < 0 || i >= kJumpTableSize) return false;
  out = s.JumpTable[static_cast<size_t>(i)];
  return true;
}

inline void Push(ScriptState& s, int32_t r) {
  if (s.controlTop < kControlStackSize - 1) s.ControlStack[++s.controlTop] = r;
}

// The record position on top of the stack; with nothing open it reads the never-used slot 0.
inline int32_t Top(const ScriptState& s) {
  return s.ControlStack[s.controlTop];
}

inline void Pop(ScriptState& s) {
  if (s.controlTop > 0) --s.controlTop;
}

// Jumps to sub position `rel` from the instruction at `from`. Only forward jumps are taken; any
// other target ends the run (returns -1).
inline int32_t Forward(const ScriptState& s, int32_t rel, int32_t from) {
  const int64_t target = static_cast<int64_t>(s.codeBase) + rel;
  return (target > from && target <= kScriptCodeSize) ? static_cast<int32_t>(target) : -1;
}

// Jumps to record word j of `rel`; -1 when the record or the target is not acceptable.
inline int32_t JumpToRecord(const ScriptState& s, int32_t rel, int j, int32_t from) {
  int32_t target;
  if (!RecordWord(s, rel, j, target)) return -1;
  return Forward(s, target, from);
}

// A run's loop used up `loopLimit` at the while test `pos`: noted for the author's tools.
#if defined(__GNUC__)
__attribute__((cold, noinline))
#endif
void NoteLoopStopped(Engine& e, int32_t pos) {
  e.script.loopStoppedAt = pos;
  e.script.loopStoppedEntity = e.objects.runningEntity;
}

// The `loop` word: back to the while test whose record it pops. The target must hold a W
// instruction whose hidden operand is that same record; anything else ends the run.
int32_t LoopBack(Engine& e, uint32_t& loopsLeft) {
  ScriptState& s = e.script;
  const int32_t r = Top(s);
  Pop(s);
  int32_t rel;
  if (!RecordWord(s, r, 0, rel)) return -1;
  const int64_t target = static_cast<int64_t>(s.codeBase) + rel;
  if (target < 0 || target + 2 >= kScriptCodeSize) return -1;
  const int32_t* w = &s.ScriptCode[static_cast<size_t>(target)];
  if (w[0] < kOpWEqual || w[0] > kOpWNotEqual || w[1] != 2 || w[2] != r) return -1;
  if (s.loopLimit != 0 && --loopsLeft == 0) {
    NoteLoopStopped(e, static_cast<int32_t>(target));
    return -1;
  }
  return static_cast<int32_t>(target);
}

inline bool Compare(int kind, int32_t a, int32_t b) {
  switch (kind) {
    case 0:
      return a == b;
    case 1:
      return a > b;
    case 2:
      return a >= b;
    case 3:
      return a < b;
    case 4:
      return a <= b;
    default:
      return a != b;
  }
}

// [SECTION] Operand decoding and write-back ----------------------------------------------------

// Entity number of a variable operand with index mode `m`, kind `k`, value `x`; false for a
// layout the compiler never makes.
inline bool EntityNumber(const Engine& e, int32_t m, int32_t k, int32_t x, int32_t& out) {
  const int32_t running = e.objects.runningEntity;
  if (m == 0) {
    out = running;
    return true;
  }
  int64_t v;
  if (k == 0) {
    v = x;
  } else if (k == 1 && x >= 0 && x <= 2) {
    v = e.script.registers[kRegArrayPos0 + x];
  } else {
    return false;
  }
  int64_t n;
  switch (m) {
    case 1:
      n = v;
      break;
    case 2:
      n = running + v;
      break;
    case 3:
      n = running - v;
      break;
    default:
      return false;
  }
  out = (n < INT32_MIN || n > INT32_MAX) ? -1 : static_cast<int32_t>(n);
  return true;
}

// Decodes the operand at `p` into slot i; returns the position after it, or -1 when the words
// are malformed or run past the store.
int32_t DecodeOperand(Engine& e, int32_t p, int i) {
  ScriptState& s = e.script;
  const int32_t* code = s.ScriptCode.data();
  if (p + 1 > kScriptCodeSize) return -1;
  switch (code[p]) {
    case 1: {
      const int32_t m = code[p + 1];
      int32_t k = 0, x = 0, var;
      int32_t next;
      if (m == 0) {
        if (p + 2 > kScriptCodeSize) return -1;
        var = code[p + 2];
        next = p + 3;
      } else {
        if (p + 4 > kScriptCodeSize) return -1;
        k = code[p + 2];
        x = code[p + 3];
        var = code[p + 4];
        next = p + 5;
      }
      int32_t n;
      if (!EntityNumber(e, m, k, x, n)) return -1;
      s.OperandSlots[i] = ReadVariable(e, var, n);
      return next;
    }
    case 2:
      s.OperandSlots[i] = code[p + 1];
      return p + 2;
    case 3: {
      const int32_t n = code[p + 1];
      if (n < 0 || n >= kTextBufferSize) return -1;
      const int32_t words = n / 4 + 1;
      if (p + 1 + words > kScriptCodeSize) return -1;
      for (int32_t c = 0; c < n; ++c) {
        const uint32_t w = static_cast<uint32_t>(code[p + 2 + c / 4]);
        s.TextBuffer[c] = static_cast<char>(static_cast<int8_t>(w >> (24 - 8 * (c % 4))));
      }
      s.TextBuffer[n] = 0;
      return p + 2 + words;
    }
    default:
      return -1;
  }
}

// Writes slots 0 .. n-1 back into the variable operands from `p` on (the layout is known to be
// sound: it was just decoded). Entity numbers are computed again with the registers as they are
// now.
void WriteBack(Engine& e, int32_t p, int n) {
  ScriptState& s = e.script;
  const int32_t* code = s.ScriptCode.data();
  for (int i = 0; i < n; ++i) {
    switch (code[p]) {
      case 1: {
        const int32_t m = code[p + 1];
        int32_t n2 = -1;
        if (m == 0) {
          EntityNumber(e, 0, 0, 0, n2);
          WriteVariable(e, code[p + 2], n2, s.OperandSlots[i]);
          p += 3;
        } else {
          if (EntityNumber(e, m, code[p + 2], code[p + 3], n2)) {
            WriteVariable(e, code[p + 4], n2, s.OperandSlots[i]);
          }
          p += 5;
        }
        break;
      }
      case 2:
        p += 2;
        break;
      default:  // 3, a string
        p += 2 + code[p + 1] / 4 + 1;
        break;
    }
  }
}

// [SECTION] The generic step ---------------------------------------------------------------

// Runs the instruction at `pos` from its words; returns the position to continue at, or -1 when
// the run ends.
int32_t Step(Engine& e, int32_t pos, uint32_t& loopsLeft) {
  ScriptState& s = e.script;
  const int32_t op = s.ScriptCode[pos];
  if (op <= kOpEnd || op >= kFunctionCount) return -1;
  const int n = kFunctions[op].operands;
  int32_t p = pos + 1;
  for (int i = 0; i < n; ++i) {
    p = DecodeOperand(e, p, i);
    if (p < 0) return -1;
  }
  if (p > kScriptCodeSize) return -1;  // the operands ran into the end of the store
  const auto& v = s.OperandSlots;
  switch (op) {
    case kOpIfEqual:
    case kOpIfGreater:
    case kOpIfGreaterOrEqual:
    case kOpIfLower:
    case kOpIfLowerOrEqual:
    case kOpIfNotEqual:
      Push(s, v[0]);
      return Compare(op - kOpIfEqual, v[1], v[2]) ? p : JumpToRecord(s, v[0], 0, pos);
    case kOpElse: {
      const int32_t next = JumpToRecord(s, Top(s), 1, pos);
      Pop(s);
      return next;
    }
    case kOpEndIf:
    case kOpEndSwitch:
      Pop(s);
      return p;
    case kOpWEqual:
    case kOpWGreater:
    case kOpWGreaterOrEqual:
    case kOpWLower:
    case kOpWLowerOrEqual:
    case kOpWNotEqual:
      if (Compare(op - kOpWEqual, v[1], v[2])) {
        Push(s, v[0]);
        return p;
      }
      return JumpToRecord(s, v[0], 1, pos);
    case kOpLoop:
      return LoopBack(e, loopsLeft);
    case kOpSwitch: {
      Push(s, v[0]);
      int32_t lo, hi;
      if (!RecordWord(s, v[0], 0, lo) || !RecordWord(s, v[0], 1, hi)) return -1;
      if (v[1] < lo || v[1] > hi) return JumpToRecord(s, v[0], 2, pos);
      const int64_t j = 4 + static_cast<int64_t>(v[1]) - lo;
      if (j > kJumpTableSize) return -1;
      return JumpToRecord(s, v[0], static_cast<int>(j), pos);
    }
    case kOpBreak: {
      const int32_t next = JumpToRecord(s, Top(s), 3, pos);
      Pop(s);
      return next;
    }
    default:
      CallBuiltin(e, op);
      if (WritesBack(op)) WriteBack(e, pos + 1, n);
      return p;
  }
}

// [SECTION] Fast path ------------------------------------------------------------------------
//
// Locations a fast instruction names: 0-10 the registers TempValue0 ... ArrayPos1 (variable
// codes 22-32), 16-27 the s32 fields of the running entity without an index: XPos, YPos,
// Value0-7, Rotation, Scale.

constexpr int kLocEntity = 16;
constexpr int kLocCount = 28;

enum FastKind : uint8_t {
  kFastGeneric = 0,
  kFastEqualLK,
  kFastEqualLL,
  kFastAddLK,
  kFastAddLL,
  kFastSubLK,
  kFastSubLL,
  kFastIncL,
  kFastDecL,
  kFastIfLK,  // six kinds each, in comparison order ==, >, >=, <, <=, !=
  kFastIfLL = kFastIfLK + 6,
  kFastWLK = kFastIfLL + 6,
  kFastWLL = kFastWLK + 6,
  kFastElse = kFastWLL + 6,
  kFastEndBlock,  // endif, endswitch
  kFastLoop,
  kFastBreak,
};

// Words of an instruction of each pre-decoded kind. The shape fixes the length (a location takes
// 3 words, a constant 2, the record of a test 2), so the fast loop steps over an instruction by a
// constant instead of a position loaded from the table: a loaded position would chain every
// instruction's start to the load of the one before.
constexpr int32_t kLenSetLK = 1 + 3 + 2;
constexpr int32_t kLenSetLL = 1 + 3 + 3;
constexpr int32_t kLenIncDec = 1 + 3;
constexpr int32_t kLenTestLK = 1 + 2 + 3 + 2;
constexpr int32_t kLenTestLL = 1 + 2 + 3 + 3;
constexpr int32_t kLenControl = 1;

constexpr int32_t FastLength(uint8_t kind) {
  if (kind >= kFastElse) return kLenControl;
  if (kind >= kFastIfLK) return ((kind - kFastIfLK) / 6) % 2 == 0 ? kLenTestLK : kLenTestLL;
  if (kind >= kFastIncL) return kLenIncDec;
  return (kind - kFastEqualLK) % 2 == 0 ? kLenSetLK : kLenSetLL;
}

// Location of a variable operand at `p` with no index, or -1.
int LocationOf(const int32_t* code, int32_t p) {
  if (code[p] != 1 || code[p + 1] != 0) return -1;
  const int32_t var = code[p + 2];
  if (var >= kVarTempValue0 && var <= kVarArrayPos1) return var - kVarTempValue0;
  if (var == kVarObjectXPos) return kLocEntity;
  if (var == kVarObjectYPos) return kLocEntity + 1;
  if (var >= kVarObjectValue0 && var < kVarObjectValue0 + 8) {
    return kLocEntity + 2 + (var - kVarObjectValue0);
  }
  if (var == kVarObjectRotation) return kLocEntity + 10;
  if (var == kVarObjectScale) return kLocEntity + 11;
  return -1;
}

// Operand shapes: a location (3 words) or a constant (2 words).
struct Shape {
  int loc = -1;  // location, or -1 for a constant
  int32_t imm = 0;
  int32_t size = 0;  // 0: neither
};

Shape ShapeAt(const int32_t* code, int32_t p) {
  Shape sh;
  if (p + 2 >= kScriptCodeSize) return sh;
  if (code[p] == 2) {
    sh.imm = code[p + 1];
    sh.size = 2;
  } else if ((sh.loc = LocationOf(code, p)) >= 0) {
    sh.size = 3;
  }
  return sh;
}

}  // namespace

int32_t StepInstruction(Engine& e, int32_t pos, uint32_t& loopsLeft) {
  if (pos < 0 || pos > kScriptCodeSize) return -1;
  return Step(e, pos, loopsLeft);
}

void ClearTranslations(ScriptState& s) {
  // The compiler translates each instruction as it stores it, so every translation lies below
  // codeCount: the (much larger) rest of the table is already clear.
  const size_t used =
      std::min<size_t>(static_cast<size_t>(std::max(s.codeCount, 0)) + 1, s.fast.size());
  std::memset(static_cast<void*>(s.fast.data()), 0, sizeof(FastOp) * used);
}

void TranslateInstruction(ScriptState& s, int32_t pos) {
  if (pos < 0 || pos >= kScriptCodeSize) return;
  const int32_t* code = s.ScriptCode.data();
  FastOp f;
  const int32_t op = code[pos];
  int32_t p = pos + 1;
  switch (op) {
    case kOpElse:
      f.kind = kFastElse;
      break;
    case kOpEndIf:
    case kOpEndSwitch:
      f.kind = kFastEndBlock;
      break;
    case kOpLoop:
      f.kind = kFastLoop;
      break;
    case kOpBreak:
      f.kind = kFastBreak;
      break;
    case kOpInc:
    case kOpDec: {
      const Shape a = ShapeAt(code, p);
      if (a.size != 3) return;
      f.kind = op == kOpInc ? kFastIncL : kFastDecL;
      f.a = static_cast<uint8_t>(a.loc);
      p += 3;
      break;
    }
    case kOpEqual:
    case kOpAdd:
    case kOpSub: {
      const Shape a = ShapeAt(code, p);
      if (a.size != 3) return;
      const Shape b = ShapeAt(code, p + 3);
      if (b.size == 0 || b.loc == a.loc) return;  // the same location twice stays generic
      const uint8_t base = op == kOpEqual ? kFastEqualLK : (op == kOpAdd ? kFastAddLK : kFastSubLK);
      f.kind = static_cast<uint8_t>(base + (b.size == 3 ? 1 : 0));
      f.a = static_cast<uint8_t>(a.loc);
      f.b = static_cast<uint8_t>(b.loc < 0 ? 0 : b.loc);
      f.imm = b.imm;
      p += 3 + b.size;
      break;
    }
    case kOpIfEqual:
    case kOpIfGreater:
    case kOpIfGreaterOrEqual:
    case kOpIfLower:
    case kOpIfLowerOrEqual:
    case kOpIfNotEqual:
    case kOpWEqual:
    case kOpWGreater:
    case kOpWGreaterOrEqual:
    case kOpWLower:
    case kOpWLowerOrEqual:
    case kOpWNotEqual: {
      const Shape r = ShapeAt(code, p);
      if (r.size != 2) return;
      const Shape a = ShapeAt(code, p + 2);
      if (a.size != 3) return;
      const Shape b = ShapeAt(code, p + 5);
      if (b.size == 0) return;
      const bool isIf = op <= kOpIfNotEqual;
      const int cmp = op - (isIf ? kOpIfEqual : kOpWEqual);
      const uint8_t base =
          isIf ? (b.size == 3 ? kFastIfLL : kFastIfLK) : (b.size == 3 ? kFastWLL : kFastWLK);
      f.kind = static_cast<uint8_t>(base + cmp);
      f.rec = r.imm;
      f.a = static_cast<uint8_t>(a.loc);
      f.b = static_cast<uint8_t>(b.loc < 0 ? 0 : b.loc);
      f.imm = b.imm;
      p += 2 + 3 + b.size;
      break;
    }
    default:
      return;
  }
  if (p - pos != FastLength(f.kind)) return;  // cannot happen: the shapes fix the length
  s.fast[pos] = f;
}

// [SECTION] RunSub -----------------------------------------------------------------------------
//
// The fast loop dispatches on the pre-decoded kind with a table of label addresses (a GCC and
// Clang extension) and keeps the control stack top in a local, stored back around every generic
// step, which may push and pop through the state.
//
// What bounds a tight script loop is not the instruction count but the chains of values that each
// pass waits for. So the loop's program counter is a pointer to the pre-decoded instruction that
// every handler moves by its kind's constant length; and `loop` checks its target against the
// while test that last passed (kept in a local) and, when they agree, goes on from that local, so
// the next pass does not wait for the loads of the control stack and the jump record (they only
// decide a branch that is predicted).

namespace {

void RunGeneric(Engine& e, int32_t pos, uint32_t loopsLeft) {
  while (pos >= 0) pos = Step(e, pos, loopsLeft);
}

// Points the location numbers of the pre-decoded operands at the registers and at the running
// entity's fields. False when no entity runs: then nothing is bound.
bool BindLocations(Engine& e, int32_t* (&loc)[kLocCount]) {
  const int32_t running = e.objects.runningEntity;
  if (running < 0 || running >= objects::kEntityCount) return false;
  for (int i = 0; i <= kRegArrayPos1; ++i) loc[i] = &e.script.registers[i];
  objects::ObjectEntity& self = e.objects.entities[running];
  loc[kLocEntity] = &self.XPos;
  loc[kLocEntity + 1] = &self.YPos;
  for (int i = 0; i < 8; ++i) loc[kLocEntity + 2 + i] = &self.Values[i];
  loc[kLocEntity + 10] = &self.Rotation;
  loc[kLocEntity + 11] = &self.Scale;
  return true;
}

}  // namespace

// The pre-decoded handlers of RunSub, as macros over its locals (f, loc, push, jumpTo, head): an
// assignment to the first operand, an `if` test and a `while` test. `len` is the kind's length.
#define ZEPHRIN_SET(label, len, value) \
  label:                               \
  *loc[f->a] = value;                  \
  f += len;                            \
  ZEPHRIN_NEXT();
#define ZEPHRIN_IF(label, len, cond)                \
  label:                                            \
  push(f->rec);                                     \
  if (cond) {                                       \
    f += len;                                       \
  } else {                                          \
    const int32_t to = jumpTo(f->rec, 0, PosOf(f)); \
    if (to < 0) goto Done;                          \
    f = fast + to;                                  \
  }                                                 \
  ZEPHRIN_NEXT();
#define ZEPHRIN_WHILE(label, len, cond)             \
  label:                                            \
  if (cond) {                                       \
    push(f->rec);                                   \
    head = f;                                       \
    f += len;                                       \
  } else {                                          \
    const int32_t to = jumpTo(f->rec, 1, PosOf(f)); \
    if (to < 0) goto Done;                          \
    f = fast + to;                                  \
  }                                                 \
  ZEPHRIN_NEXT();

namespace {

inline bool IsFastWhile(uint8_t kind) {
  return kind >= kFastWLK && kind < kFastWLL + 6;
}

// An unconverted `while` word of record `r` at `c`: its three words as LoopBack leaves them.
bool IsWhileTest(const int32_t* c, int32_t r) {
  return c[0] >= kOpWEqual && c[0] <= kOpWNotEqual && c[1] == 2 && c[2] == r;
}

// The pre-decoded kinds in order, each with the label that runs it.
// clang-format off
#define ZEPHRIN_FAST_LABELS(X)                                                                    \
X(Generic) X(EqualLK) X(EqualLL) X(AddLK) X(AddLL) X(SubLK) X(SubLL) X(IncL) X(DecL)            \
X(IfEqLK) X(IfGtLK) X(IfGeLK) X(IfLtLK) X(IfLeLK) X(IfNeLK)                                     \
X(IfEqLL) X(IfGtLL) X(IfGeLL) X(IfLtLL) X(IfLeLL) X(IfNeLL)                                     \
X(WEqLK) X(WGtLK) X(WGeLK) X(WLtLK) X(WLeLK) X(WNeLK)                                           \
X(WEqLL) X(WGtLL) X(WGeLL) X(WLtLL) X(WLeLL) X(WNeLL)                                           \
X(Else) X(EndBlock) X(Loop) X(Break)
// clang-format on
#define ZEPHRIN_LABEL_INDEX(label) kLabel##label,
enum LabelIndex { ZEPHRIN_FAST_LABELS(ZEPHRIN_LABEL_INDEX) kLabelCount };
#undef ZEPHRIN_LABEL_INDEX

}  // namespace

static_assert(int{kLabelCount} == int{kFastBreak} + 1 && int{kLabelIfEqLK} == int{kFastIfLK} &&
              int{kLabelWEqLK} == int{kFastWLK} && int{kLabelElse} == int{kFastElse});

// GCC merges the handlers' identical dispatch tails into a few shared indirect jumps, each of
// which then has to guess among every handler's successors; kept apart, each handler's jump
// learns its own (the usual pattern of a script runs markedly faster).
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("no-gcse", "no-crossjumping")))
#endif
void RunSub(Engine& e, ScriptSub sub, SubKind kind) {
  ScriptState& s = e.script;
  if (e.scriptWatch.hook != nullptr) {
    // An author's tool is watching (script_debug.h): the instruction-by-instruction run.
    RunWatched(e, sub, kind, *e.scriptWatch.hook);
    return;
  }
  if (sub.code < 0 || sub.code > kScriptCodeSize) return;
  s.controlTop = 0;
  s.subKind = kind;
  s.codeBase = sub.code;
  s.jumpBase = sub.jump;
  uint32_t loopsLeft = s.loopLimit;
  int32_t* loc[kLocCount] = {};
  if (!BindLocations(e, loc)) {
    RunGeneric(e, sub.code, loopsLeft);  // no entity fields to point at; every access reads 0
    return;
  }

  const FastOp* const fast = s.fast.data();
  const int32_t* const code = s.ScriptCode.data();
  const int32_t* const jumps = s.JumpTable.data();
  int32_t* const stack = s.ControlStack.data();
  const int64_t base = sub.code, jumpBase = sub.jump;
  int32_t top = 0;
  // The instruction to run next; every pre-decoded kind's length keeps it inside `fast`.
  const FastOp* f = fast + sub.code;
  // The pre-decoded while test that passed last (see Loop), or null.
  const FastOp* head = nullptr;

  const auto PosOf = [&](const FastOp* op) { return static_cast<int32_t>(op - fast); };
  // Position of record word j of `rel` as a forward jump from `from`, or -1.
  const auto jumpTo = [&](int32_t rel, int j, int32_t from) -> int32_t {
    const int64_t i = jumpBase + rel + j;
    if (i < 0 || i >= kJumpTableSize) return -1;
    const int64_t t = base + jumps[i];
    return (t > from && t <= kScriptCodeSize) ? static_cast<int32_t>(t) : -1;
  };
  const auto push = [&](int32_t r) {
    if (top < kControlStackSize - 1) stack[++top] = r;
  };

#if ZEPHRIN_COMPUTED_GOTO
  // GCC and Clang: each kind jumps straight to its label (a branch per kind for the predictor).
#define ZEPHRIN_LABEL_ADDRESS(label) &&label,
  static const void* const kDispatch[] = {ZEPHRIN_FAST_LABELS(ZEPHRIN_LABEL_ADDRESS)};
#undef ZEPHRIN_LABEL_ADDRESS
#define ZEPHRIN_NEXT()        \
  do {                        \
    goto* kDispatch[f->kind]; \
  } while (0)
#else
  // Standard C++: one switch that every kind passes through, with the same labels and results.
#define ZEPHRIN_NEXT() \
  do {                 \
    goto Dispatch;     \
  } while (0)
#endif

  ZEPHRIN_NEXT();

#if !ZEPHRIN_COMPUTED_GOTO
Dispatch:
  switch (f->kind) {
#define ZEPHRIN_LABEL_CASE(label) \
  case kLabel##label:             \
    goto label;
    ZEPHRIN_FAST_LABELS(ZEPHRIN_LABEL_CASE)
#undef ZEPHRIN_LABEL_CASE
    default:
      goto Done;
  }
#endif

Generic : {
  s.controlTop = top;
  uint32_t left = loopsLeft;  // a copy, so that the loop's own count stays in a register
  const int32_t pos = Step(e, PosOf(f), left);
  loopsLeft = left;
  top = s.controlTop;
  if (pos < 0) goto Done;
  f = fast + pos;
  ZEPHRIN_NEXT();
}
  ZEPHRIN_SET(EqualLK, kLenSetLK, f->imm)
  ZEPHRIN_SET(EqualLL, kLenSetLL, *loc[f->b])
  ZEPHRIN_SET(AddLK, kLenSetLK, AddWrap(*loc[f->a], f->imm))
  ZEPHRIN_SET(AddLL, kLenSetLL, AddWrap(*loc[f->a], *loc[f->b]))
  ZEPHRIN_SET(SubLK, kLenSetLK, SubWrap(*loc[f->a], f->imm))
  ZEPHRIN_SET(SubLL, kLenSetLL, SubWrap(*loc[f->a], *loc[f->b]))
  ZEPHRIN_SET(IncL, kLenIncDec, AddWrap(*loc[f->a], 1))
  ZEPHRIN_SET(DecL, kLenIncDec, SubWrap(*loc[f->a], 1))

  ZEPHRIN_IF(IfEqLK, kLenTestLK, *loc[f->a] == f->imm)
  ZEPHRIN_IF(IfGtLK, kLenTestLK, *loc[f->a] > f->imm)
  ZEPHRIN_IF(IfGeLK, kLenTestLK, *loc[f->a] >= f->imm)
  ZEPHRIN_IF(IfLtLK, kLenTestLK, *loc[f->a] < f->imm)
  ZEPHRIN_IF(IfLeLK, kLenTestLK, *loc[f->a] <= f->imm)
  ZEPHRIN_IF(IfNeLK, kLenTestLK, *loc[f->a] != f->imm)
  ZEPHRIN_IF(IfEqLL, kLenTestLL, *loc[f->a] == *loc[f->b])
  ZEPHRIN_IF(IfGtLL, kLenTestLL, *loc[f->a] > *loc[f->b])
  ZEPHRIN_IF(IfGeLL, kLenTestLL, *loc[f->a] >= *loc[f->b])
  ZEPHRIN_IF(IfLtLL, kLenTestLL, *loc[f->a] < *loc[f->b])
  ZEPHRIN_IF(IfLeLL, kLenTestLL, *loc[f->a] <= *loc[f->b])
  ZEPHRIN_IF(IfNeLL, kLenTestLL, *loc[f->a] != *loc[f->b])
  ZEPHRIN_WHILE(WEqLK, kLenTestLK, *loc[f->a] == f->imm)
  ZEPHRIN_WHILE(WGtLK, kLenTestLK, *loc[f->a] > f->imm)
  ZEPHRIN_WHILE(WGeLK, kLenTestLK, *loc[f->a] >= f->imm)
  ZEPHRIN_WHILE(WLtLK, kLenTestLK, *loc[f->a] < f->imm)
  ZEPHRIN_WHILE(WLeLK, kLenTestLK, *loc[f->a] <= f->imm)
  ZEPHRIN_WHILE(WNeLK, kLenTestLK, *loc[f->a] != f->imm)
  ZEPHRIN_WHILE(WEqLL, kLenTestLL, *loc[f->a] == *loc[f->b])
  ZEPHRIN_WHILE(WGtLL, kLenTestLL, *loc[f->a] > *loc[f->b])
  ZEPHRIN_WHILE(WGeLL, kLenTestLL, *loc[f->a] >= *loc[f->b])
  ZEPHRIN_WHILE(WLtLL, kLenTestLL, *loc[f->a] < *loc[f->b])
  ZEPHRIN_WHILE(WLeLL, kLenTestLL, *loc[f->a] <= *loc[f->b])
  ZEPHRIN_WHILE(WNeLL, kLenTestLL, *loc[f->a] != *loc[f->b])

Else : {
  const int32_t to = jumpTo(stack[top], 1, PosOf(f));
  if (top > 0) --top;
  if (to < 0) goto Done;
  f = fast + to;
  ZEPHRIN_NEXT();
}
EndBlock:
  if (top > 0) --top;
  f += kLenControl;
  ZEPHRIN_NEXT();
Break : {
  const int32_t to = jumpTo(stack[top], 3, PosOf(f));
  if (top > 0) --top;
  if (to < 0) goto Done;
  f = fast + to;
  ZEPHRIN_NEXT();
}
Loop : {
  // Back to the while test whose record this pops; it must be that test (see LoopBack). A
  // pre-decoded test pushes this same record again, so its handler runs the test.
  const int32_t r = stack[top];
  if (top > 0) --top;
  const int64_t i = jumpBase + r;
  if (i < 0 || i >= kJumpTableSize) goto Done;
  const int64_t t = base + jumps[i];
  // The usual case, the innermost loop going round: the target is the test that passed last.
  // Going on from `head` gives the same instruction as going on from `t`, without waiting for the
  // loads that found `t` (they only decide this branch).
  if (head != nullptr && t == PosOf(head) && head->rec == r && IsFastWhile(head->kind)) {
    if (loopsLeft != 0 && --loopsLeft == 0) {
      NoteLoopStopped(e, PosOf(head));
      goto Done;
    }
    f = head;
    ZEPHRIN_NEXT();
  }
  if (t < 0 || t + 2 >= kScriptCodeSize) goto Done;
  const FastOp* const w = fast + t;
  if ((!IsFastWhile(w->kind) || w->rec != r) && !IsWhileTest(&code[t], r)) {
    goto Done;
  }
  if (loopsLeft != 0 && --loopsLeft == 0) {
    NoteLoopStopped(e, static_cast<int32_t>(t));
    goto Done;
  }
  f = w;
  ZEPHRIN_NEXT();
}

Done:
  s.controlTop = top;

#undef ZEPHRIN_NEXT
}

#undef ZEPHRIN_FAST_LABELS
#undef ZEPHRIN_SET
#undef ZEPHRIN_IF
#undef ZEPHRIN_WHILE

}  // namespace zephrin::script
