// The fixed vocabulary of the script language: the 94 functions (the entry number is the
// opcode), the 131 variables (the entry number is the variable code), the 18 operator
// spellings and the 14 built-in aliases. The numbers appear in compiled bytecode and never
// change.
#pragma once

#include <cstdint>

#include "script/function_list.h"

namespace zephrin::script {

inline constexpr int kFunctionCount = 94;
inline constexpr int kVariableCount = 131;
inline constexpr int kAssignmentCount = 12;
inline constexpr int kComparisonCount = 6;
inline constexpr int kMaxOperands = 7;

struct FunctionInfo {
  const char* name;
  int8_t operands;
};

enum class Width : uint8_t { kU8, kS8, kS32 };

struct VariableInfo {
  const char* name;
  Width width;
  bool readOnly;  // writes are accepted and ignored
};

struct AliasInfo {
  const char* name;
  const char* value;
};

extern const FunctionInfo kFunctions[kFunctionCount];
extern const VariableInfo kVariables[kVariableCount];
// Operator spellings in search order: 0-11 assignments ("=" ... "^="), 12-17 comparisons
// ("==" ... "!="). Assignment k becomes function k + 1; comparison k (12-17) becomes function
// k + 7 in an "if" and k + 15 in a "while".
extern const char* const kOperators[kAssignmentCount + kComparisonCount];
extern const AliasInfo kBuiltinAliases[14];

// Every function by its opcode (its entry number in kFunctions), from function_list.h.
#define ZEPHRIN_OPCODE(name, spelling, operands, kind) kOp##name,
enum Opcode : uint8_t { ZEPHRIN_SCRIPT_FUNCTIONS(ZEPHRIN_OPCODE) };
#undef ZEPHRIN_OPCODE
static_assert(kOpStopStageSfx + 1 == kFunctionCount);

// Variable codes the interpreter, the compiler and the variable bindings name directly.
enum VariableCode : uint8_t {
  kVarObjectType = 0,
  kVarObjectXPos = 2,
  kVarObjectYPos = 3,
  kVarObjectIXPos = 4,
  kVarObjectIYPos = 5,
  kVarObjectRotation = 7,
  kVarObjectScale = 8,
  kVarObjectValue0 = 14,
  kVarObjectValue7 = 21,
  kVarTempValue0 = 22,
  kVarCheckResult = 30,
  kVarArrayPos0 = 31,
  kVarArrayPos1 = 32,
  kVarKeyDownUp = 33,   // KeyDown.Up .. KeyDown.Start: the eight controls in input order
  kVarKeyPressUp = 41,  // KeyPress.Up .. KeyPress.Start
  kVarMenu1Selection = 49,
  kVarMenu2Selection = 50,
  kVarStageActiveList = 51,
  kVarStageListPos = 52,
  kVarXScrollOffset = 53,
  kVarYScrollOffset = 54,
  kVarGlobal = 55,
  kVarStageTimeEnabled = 56,
  kVarStageMilliSeconds = 57,
  kVarStageSeconds = 58,
  kVarStageMinutes = 59,
  kVarStageActNo = 60,
  kVarObjectEntityNo = 61,
  kVarPlayerType = 62,  // the first player field
  kVarPlayerEntityNo = 105,
  kVarPlayerCollisionLeft = 106,  // .. CollisionBottom (109): the hitbox edges
  kVarPlayerCollisionBottom = 109,
  kVarPlayerFlailing = 110,
  kVarStagePauseEnabled = 111,
  kVarStageListSize = 112,
  kVarStageCameraEnabled = 117,
  kVarStageCameraStyle = 118,
  kVarMusicVolume = 119,
  kVarMusicCurrentTrack = 120,
  kVarStageNewXBoundary1 = 122,
  kVarStageNewXBoundary2 = 123,
  kVarStageNewYBoundary1 = 124,
  kVarStageNewYBoundary2 = 125,
  kVarStageXBoundary1 = 126,
  kVarStageXBoundary2 = 127,
  kVarStageYBoundary1 = 128,
  kVarStageYBoundary2 = 129,
  kVarObjectOutOfBounds = 130,
};

// True for the opcodes whose operand slots are written back into their variables: 1-14 and
// 37-46.
inline bool WritesBack(int opcode) {
  return (opcode >= kOpEqual && opcode <= kOpFlipSign) ||
         (opcode >= kOpRand && opcode <= kOpInterpolateXY);
}

// Opcode of `name` (letter case ignored, the last matching entry wins), or -1.
int FindFunction(const char* name);

// Variable code of `name` (letter case ignored, the last matching entry wins), or -1.
int FindVariable(const char* name);

}  // namespace zephrin::script
