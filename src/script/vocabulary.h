// The fixed vocabulary of the script language: the 94 functions (the entry number is the
// opcode), the 131 variables (the entry number is the variable code), the 18 operator
// spellings and the 14 built-in aliases. The numbers appear in compiled bytecode and never
// change.
#pragma once

#include <cstdint>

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

// Opcodes the compiler and interpreter treat specially.
enum Opcode : uint8_t {
  kOpEnd = 0,
  kOpEqual = 1,
  kOpAdd = 2,
  kOpSub = 3,
  kOpInc = 4,
  kOpDec = 5,
  kOpMul = 6,
  kOpDiv = 7,
  kOpShR = 8,
  kOpShL = 9,
  kOpAnd = 10,
  kOpOr = 11,
  kOpXor = 12,
  kOpNot = 13,
  kOpFlipSign = 14,
  kOpCheckEqual = 15,
  kOpCheckNotEqual = 18,
  kOpIfEqual = 19,
  kOpIfNotEqual = 24,
  kOpElse = 25,
  kOpEndIf = 26,
  kOpWEqual = 27,
  kOpWNotEqual = 32,
  kOpLoop = 33,
  kOpSwitch = 34,
  kOpBreak = 35,
  kOpEndSwitch = 36,
  kOpRand = 37,
  kOpInterpolateXY = 46,
};

// Variable codes the interpreter or compiler name directly.
enum VariableCode : uint8_t {
  kVarObjectType = 0,
  kVarObjectXPos = 2,
  kVarObjectYPos = 3,
  kVarObjectRotation = 7,
  kVarObjectScale = 8,
  kVarObjectValue0 = 14,
  kVarTempValue0 = 22,
  kVarCheckResult = 30,
  kVarArrayPos0 = 31,
  kVarArrayPos1 = 32,
  kVarGlobal = 55,
  kVarPlayerFlailing = 110,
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
