// The language server's reference of the script language, read from the scripting guide: the
// guide built into the program describes every function authors call, and the reader takes the
// guide's table forms as written (several calls in one row, "\|" in a cell, code ranges).
#include <gtest/gtest.h>

#include <cctype>

#include "authoring/script_reference.h"
#include "script/vocabulary.h"

namespace zephrin::authoring {
namespace {

TEST(ScriptReference, TheBuiltInGuideDescribesEveryFunctionWithItsOperands) {
  const ScriptReference ref = ParseScriptReference(BuiltInScriptGuide());
  ASSERT_EQ(ref.functions.size(), static_cast<size_t>(script::kFunctionCount));
  for (int op = 0; op < script::kFunctionCount; ++op) {
    const FunctionDoc& f = ref.functions[op];
    EXPECT_EQ(f.operands.size(), static_cast<size_t>(script::kFunctions[op].operands)) << f.name;
    EXPECT_FALSE(f.description.empty()) << f.name << " has no description";
    // The block words are written in other forms (`if a == b`, `switch value`).
    const bool written = f.name != "End" && f.name.rfind("If", 0) != 0 && f.name[0] != 'W' &&
                         !std::islower(static_cast<unsigned char>(f.name[0]));
    if (written && !f.operands.empty()) {
      EXPECT_NE(f.operands[0], "operand1") << f.name << ": the guide names no operands";
    }
  }
  EXPECT_EQ(ref.Function("drawspritexy")->Signature(), "DrawSpriteXY(frame, x, y)");
  EXPECT_EQ(ref.Variable("Object.XPos")->notes, "16.16 fixed point");
  EXPECT_EQ(ref.Variable("Object.XPos")->width, "s32");
  EXPECT_EQ(ref.Variable("KeyDown.Start")->width, "u8, read-only");
  EXPECT_EQ(ref.Variable("Player.Flailing")->notes, "`Player.Flailing[n]`, n = 0-2");
  EXPECT_EQ(ref.aliases.size(), 14u);
}

TEST(ScriptReference, ReadsTheGuidesTableForms) {
  const char* guide =
      "## Function reference\n"
      "| Call | Effect |\n"
      "|---|---|\n"
      "| `Add(a, b)`, `Sub(a, b)` | a = a + b, a = a - b. More words here. |\n"
      "| `Or(a, b)` | bitwise (`a \\|= b`) |\n"
      "| `Rand(result)` | a row with too few operands keeps plain names |\n"
      "## Variables\n"
      "| Codes | Variables | Width | Notes |\n"
      "|---|---|---|---|\n"
      "| 0, 1 | `Object.Type`, `Object.PropertyValue` | u8 | the first two |\n"
      "| 9-13 | `Object.Priority` ... | u8 | five in a range |\n";
  const ScriptReference ref = ParseScriptReference(guide);
  EXPECT_EQ(ref.Function("Add")->description, "a = a + b, a = a - b.");
  EXPECT_EQ(ref.Function("Sub")->Signature(), "Sub(a, b)");
  EXPECT_EQ(ref.Function("Or")->description, "bitwise (`a |= b`)");
  EXPECT_EQ(ref.Function("Rand")->Signature(), "Rand(operand1, operand2)");
  EXPECT_EQ(ref.Function("Mul")->description, "");
  EXPECT_EQ(ref.Variable("Object.PropertyValue")->notes, "the first two");
  EXPECT_EQ(ref.Variable("Object.Frame")->notes, "five in a range");  // code 13
  EXPECT_EQ(ref.Variable("Object.Value0")->notes, "");                // code 14
}

}  // namespace
}  // namespace zephrin::authoring
