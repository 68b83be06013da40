// The vocabulary tables and their name lookups.
#include "script/vocabulary.h"

#include <array>

#include "data/text.h"

namespace zephrin::script {

// Holds the word tables of the script language and turns a function or variable name into its
// position in its table. That position is the result callers work with, so the order of the rows
// is part of the meaning and must agree with the codes used elsewhere. Lookups go through a
// LengthIndex, built from the table on the first call and kept afterwards, which compares a name
// only with entries of the same length. The operator and alias tables are plain data with no
// lookup here.
#define ZEPHRIN_FUNCTION_INFO(name, spelling, operands, kind) {spelling, operands},
// The function list is expanded with the macro above, one row per function in list order. Only the
// spelling and the operands are kept; the macro ignores the name and the kind.
const FunctionInfo kFunctions[kFunctionCount] = {ZEPHRIN_SCRIPT_FUNCTIONS(ZEPHRIN_FUNCTION_INFO)};
#undef ZEPHRIN_FUNCTION_INFO

namespace {
constexpr Width U8 = Width::kU8, S8 = Width::kS8, S32 = Width::kS32;
// The last column of a variable row is a read-only flag, which is why RW is false and RO is true.
constexpr bool RW = false, RO = true;
}  // namespace

const VariableInfo kVariables[kVariableCount] = {
    {"Object.Type", U8, RW},
    {"Object.PropertyValue", U8, RW},
    {"Object.XPos", S32, RW},
    {"Object.YPos", S32, RW},
    {"Object.iXPos", S32, RW},
    {"Object.iYPos", S32, RW},
    {"Object.State", U8, RW},
    {"Object.Rotation", S32, RW},
    {"Object.Scale", S32, RW},
    {"Object.Priority", U8, RW},
    {"Object.DrawOrder", U8, RW},
    {"Object.Direction", U8, RW},
    {"Object.InkEffect", U8, RW},
    {"Object.Frame", U8, RW},
    {"Object.Value0", S32, RW},
    {"Object.Value1", S32, RW},
    {"Object.Value2", S32, RW},
    {"Object.Value3", S32, RW},
    {"Object.Value4", S32, RW},
    {"Object.Value5", S32, RW},
    {"Object.Value6", S32, RW},
    {"Object.Value7", S32, RW},
    {"TempValue0", S32, RW},
    {"TempValue1", S32, RW},
    {"TempValue2", S32, RW},
    {"TempValue3", S32, RW},
    {"TempValue4", S32, RW},
    {"TempValue5", S32, RW},
    {"TempValue6", S32, RW},
    {"TempValue7", S32, RW},
    {"CheckResult", S32, RW},
    {"ArrayPos0", S32, RW},
    {"ArrayPos1", S32, RW},
    {"KeyDown.Up", U8, RO},
    {"KeyDown.Down", U8, RO},
    {"KeyDown.Left", U8, RO},
    {"KeyDown.Right", U8, RO},
    {"KeyDown.ButtonA", U8, RO},
    {"KeyDown.ButtonB", U8, RO},
    {"KeyDown.ButtonC", U8, RO},
    {"KeyDown.Start", U8, RO},
    {"KeyPress.Up", U8, RO},
    {"KeyPress.Down", U8, RO},
    {"KeyPress.Left", U8, RO},
    {"KeyPress.Right", U8, RO},
    {"KeyPress.ButtonA", U8, RO},
    {"KeyPress.ButtonB", U8, RO},
    {"KeyPress.ButtonC", U8, RO},
    {"KeyPress.Start", U8, RO},
    {"Menu1.Selection", S8, RW},
    {"Menu2.Selection", S8, RW},
    {"Stage.ActiveList", U8, RW},
    {"Stage.ListPos", S32, RW},
    {"XScrollOffset", S32, RW},
    {"YScrollOffset", S32, RW},
    {"Global", S32, RW},
    {"Stage.TimeEnabled", U8, RW},
    {"Stage.MilliSeconds", U8, RW},
    {"Stage.Seconds", U8, RW},
    {"Stage.Minutes", U8, RW},
    {"Stage.ActNo", S32, RW},
    {"Object.EntityNo", S32, RO},
    {"Player.Type", U8, RW},
    {"Player.State", U8, RW},
    {"Player.ControlMode", S8, RW},
    {"Player.CollisionMode", U8, RW},
    {"Player.CollisionPlane", U8, RW},
    {"Player.XPos", S32, RW},
    {"Player.YPos", S32, RW},
    {"Player.ScreenXPos", S32, RW},
    {"Player.ScreenYPos", S32, RW},
    {"Player.Speed", S32, RW},
    {"Player.XVelocity", S32, RW},
    {"Player.YVelocity", S32, RW},
    {"Player.Gravity", U8, RW},
    {"Player.Angle", S32, RW},
    {"Player.Rotation", S32, RW},
    {"Player.Direction", U8, RW},
    {"Player.Animation", U8, RW},
    {"Player.Frame", U8, RW},
    {"Player.Skidding", U8, RW},
    {"Player.Pushing", U8, RW},
    {"Player.FrictionLoss", U8, RW},
    {"Player.WalkingSpeed", U8, RW},
    {"Player.RunningSpeed", U8, RW},
    {"Player.JumpingSpeed", U8, RW},
    {"Player.TrackScroll", U8, RW},
    {"Player.Up", U8, RW},
    {"Player.Down", U8, RW},
    {"Player.Left", U8, RW},
    {"Player.Right", U8, RW},
    {"Player.JumpPress", U8, RW},
    {"Player.JumpHold", U8, RW},
    {"Player.FollowPlayer1", U8, RW},
    {"Player.LookPos", S32, RW},
    {"Player.Water", U8, RW},
    {"Player.TopSpeed", S32, RW},
    {"Player.Acceleration", S32, RW},
    {"Player.Deceleration", S32, RW},
    {"Player.AirAcceleration", S32, RW},
    {"Player.AirDeceleration", S32, RW},
    {"Player.GravityStrength", S32, RW},
    {"Player.JumpStrength", S32, RW},
    {"Player.RollingAcceleration", S32, RW},
    {"Player.RollingDeceleration", S32, RW},
    {"Player.EntityNo", U8, RW},
    {"Player.CollisionLeft", S8, RO},
    {"Player.CollisionTop", S8, RO},
    {"Player.CollisionRight", S8, RO},
    {"Player.CollisionBottom", S8, RO},
    {"Player.Flailing", U8, RW},
    {"Stage.PauseEnabled", U8, RW},
    {"Stage.ListSize", S32, RO},
    {"Player.Timer", S32, RW},
    {"Player.AnimationSpeed", U8, RW},
    {"Player.TileCollisions", U8, RW},
    {"Player.ObjectInteraction", U8, RW},
    {"Stage.CameraEnabled", U8, RW},
    {"Stage.CameraStyle", U8, RW},
    {"Music.Volume", S32, RW},
    {"Music.CurrentTrack", S32, RW},
    {"Player.Visible", U8, RW},
    {"Stage.NewXBoundary1", S32, RW},
    {"Stage.NewXBoundary2", S32, RW},
    {"Stage.NewYBoundary1", S32, RW},
    {"Stage.NewYBoundary2", S32, RW},
    {"Stage.XBoundary1", S32, RW},
    {"Stage.XBoundary2", S32, RW},
    {"Stage.YBoundary1", S32, RW},
    {"Stage.YBoundary2", S32, RW},
    {"Object.OutOfBounds", S32, RO},
};

// The twelve assignment forms come first (0 to 11) and the six comparisons follow (12 to 17), so
// the position alone tells the two groups apart.
const char* const kOperators[kAssignmentCount + kComparisonCount] = {
    "=",  "+=", "-=", "++", "--", "*=", "/=", ">>=", "<<=",
    "&=", "|=", "^=", "==", ">",  ">=", "<",  "<=",  "!=",
};

// Values are text, like the value member of Alias. The 14 rows match kBuiltinAliasCount, the
// number aliasCount starts from, so a new row means changing both.
const AliasInfo kBuiltinAliases[14] = {
    {"true", "1"},          {"false", "0"},       {"FX_SCALE", "0"},
    {"FX_ROTATE", "1"},     {"FX_INK", "2"},      {"PRESENTATION_STAGE", "0"},
    {"REGULAR_STAGE", "1"}, {"BONUS_STAGE", "2"}, {"SPECIAL_STAGE", "3"},
    {"MENU_1", "0"},        {"MENU_2", "1"},      {"C_TOUCH", "0"},
    {"C_BOX", "1"},         {"C_PLATFORM", "2"},
};

namespace {

// Entries grouped by name length, each group in ascending entry order. A vocabulary name holds
// no space, so (the looked-up text being the first text of the equality) only a name of the
// same length can match.
template <int N>
struct LengthIndex {
  // Lengths 0 to 31 are indexed. An entry with a longer name would be left out of the index and
  // never found.
  static constexpr int kMaxLength = 32;
  std::array<int16_t, N> order = {};
  // Group len occupies order[start[len]] up to, but not including, order[start[len + 1]]. The
  // extra last element gives length 31 an end as well.
  std::array<int16_t, kMaxLength + 1> start = {};

  // Passes over the table once per length, which keeps each group in ascending entry order without
  // a sort. In kVariables the shortest name is Global (6 letters), then come ArrayPos0, ArrayPos1
  // and Player.Up (9), so order begins 55, 31, 32, 87, with start[9] = 1 and start[10] = 4.
  template <typename Table>
  explicit LengthIndex(const Table& table) {
    int pos = 0;
    for (int len = 0; len < kMaxLength; ++len) {
      start[len] = static_cast<int16_t>(pos);
      for (int i = 0; i < N; ++i) {
        if (data::TextLength(table[i].name) == len) order[pos++] = static_cast<int16_t>(i);
      }
    }
    start[kMaxLength] = static_cast<int16_t>(pos);
  }

  template <typename Table>
  int Find(const Table& table, const char* name) const {
    const int len = data::TextLength(name);
    // Needed before the loop: a length of 32 would read start[33], one past the last element.
    if (len >= kMaxLength) return -1;
    // Runs from the end of the group, so if two entries match the name, the one with the higher
    // number wins. An empty group has equal bounds and the loop does not run. Looking up ArrayPos1
    // tries order[3] (87), then order[2], and returns 32.
    for (int k = start[len + 1] - 1; k >= start[len]; --k) {
      // The looked-up name has to stay the first argument, since grouping by length depends on it.
      if (data::TextEqual(name, table[order[k]].name)) return order[k];
    }
    return -1;
  }
};

}  // namespace

// Returns the position in kFunctions, or -1 for an unknown name. The static index is built once,
// on the first call.
int FindFunction(const char* name) {
  static const LengthIndex<kFunctionCount> index(kFunctions);
  return index.Find(kFunctions, name);
}

// The result is the code that ReadVariable and WriteVariable take. Test for -1 before using it:
// ReadVariable returns 0 for that code instead of reporting an error.
int FindVariable(const char* name) {
  static const LengthIndex<kVariableCount> index(kVariables);
  return index.Find(kVariables, name);
}

}  // namespace zephrin::script
