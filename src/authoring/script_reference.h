// What an editor shows about the script language: every function with its named operands and a
// one-line description, every variable with its width and meaning, the built-in aliases. All of
// it is read from the scripting guide (docs/scripting.md, built into the program), so the editor
// says what the guide says; the vocabulary tables fill in what the guide has no row for.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zephrin::authoring {

struct FunctionDoc {
  std::string name;                   // as the compiler spells it: "DrawSpriteXY", "endif"
  std::vector<std::string> operands;  // the guide's operand names: "frame", "x", "y"
  std::string description;            // the first sentence of the guide's text for it
  std::string Signature() const;      // "DrawSpriteXY(frame, x, y)"
};

struct VariableDoc {
  std::string name;   // "Object.XPos"
  std::string width;  // "s32", "u8", "s8", with ", read-only" for those that ignore writes
  std::string notes;  // the guide's note, may be empty
};

struct AliasDoc {
  std::string name, value;
};

struct ScriptReference {
  std::vector<FunctionDoc> functions;  // in opcode order, each once
  std::vector<VariableDoc> variables;  // in code order
  std::vector<AliasDoc> aliases;       // the built-in ones

  const FunctionDoc* Function(std::string_view name) const;  // letter case ignored
  const VariableDoc* Variable(std::string_view name) const;  // letter case ignored
};

// Reads the function reference and the variable table of a guide in the scripting guide's form.
ScriptReference ParseScriptReference(std::string_view guide);

// The reference from the guide this program was built with.
std::string_view BuiltInScriptGuide();

}  // namespace zephrin::authoring
