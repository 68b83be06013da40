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

// Every function by its opcode (its entry number in kFunctions).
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
  kOpCheckGreater = 16,
  kOpCheckLower = 17,
  kOpCheckNotEqual = 18,
  kOpIfEqual = 19,
  kOpIfGreater = 20,
  kOpIfGreaterOrEqual = 21,
  kOpIfLower = 22,
  kOpIfLowerOrEqual = 23,
  kOpIfNotEqual = 24,
  kOpElse = 25,
  kOpEndIf = 26,
  kOpWEqual = 27,
  kOpWGreater = 28,
  kOpWGreaterOrEqual = 29,
  kOpWLower = 30,
  kOpWLowerOrEqual = 31,
  kOpWNotEqual = 32,
  kOpLoop = 33,
  kOpSwitch = 34,
  kOpBreak = 35,
  kOpEndSwitch = 36,
  kOpRand = 37,
  kOpSin = 38,
  kOpCos = 39,
  kOpSin256 = 40,
  kOpCos256 = 41,
  kOpSinChange = 42,
  kOpCosChange = 43,
  kOpATan2 = 44,
  kOpInterpolate = 45,
  kOpInterpolateXY = 46,
  kOpLoadSpriteSheet = 47,
  kOpRemoveSpriteSheet = 48,
  kOpDrawSprite = 49,
  kOpDrawSpriteXY = 50,
  kOpDrawSpriteScreenXY = 51,
  kOpDrawSprite3D = 52,
  kOpDrawNumbers = 53,
  kOpDrawActName = 54,
  kOpDrawMenu = 55,
  kOpSpriteFrame = 56,
  kOpSetDebugIcon = 57,
  kOpLoadPalette = 58,
  kOpRotatePalette = 59,
  kOpSetFade = 60,
  kOpSetWaterColor = 61,
  kOpSetBlendTable = 62,
  kOpSetTintTable = 63,
  kOpClearScreen = 64,
  kOpDrawSpriteFX = 65,
  kOpDrawSpriteScreenFX = 66,
  kOpDrawLifeIcon = 67,
  kOpSetupMenu = 68,
  kOpAddMenuEntry = 69,
  kOpEditMenuEntry = 70,
  kOpLoadStage = 71,
  kOpDrawTintRect = 72,
  kOpResetObjectEntity = 73,
  kOpPlayerObjectCollision = 74,
  kOpCreateTempObject = 75,
  kOpDefaultGroundMovement = 76,
  kOpDefaultAirMovement = 77,
  kOpDefaultRollingMovement = 78,
  kOpDefaultGravityTrue = 79,
  kOpDefaultGravityFalse = 80,
  kOpDefaultJumpAction = 81,
  kOpSetMusicTrack = 82,
  kOpPlayMusic = 83,
  kOpStopMusic = 84,
  kOpPlaySfx = 85,
  kOpStopSfx = 86,
  kOpSetSfxAttributes = 87,
  kOpObjectTileCollision = 88,
  kOpObjectTileGrip = 89,
  kOpLoadVideo = 90,
  kOpNextVideoFrame = 91,
  kOpPlayStageSfx = 92,
  kOpStopStageSfx = 93,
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
