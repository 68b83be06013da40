// docs/scripting.md held to the vocabulary: every built-in has an entry in its function reference
// with the right number of operands, the reference names no function the compiler does not know,
// and every script example of the guide compiles without a problem.
#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "script/vocabulary.h"
#include "script_fixture.h"

namespace zephrin::script {
namespace {

namespace fs = std::filesystem;

std::string Guide() {
  std::ifstream in(fs::path(ZEPHRIN_SOURCE_DIR) / "docs/scripting.md");
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The names in code spans of the reference's table cells before the last (the last cell says
// what the call does), with their operand count, or -1 when written without parentheses.
std::map<std::string, int> ReferenceEntries(const std::string& guide) {
  const size_t from = guide.find("## Function reference");
  const size_t to = guide.find("\n## ", from + 1);
  EXPECT_NE(from, std::string::npos) << "the guide has no function reference";
  std::map<std::string, int> entries;
  if (from == std::string::npos) return entries;
  std::istringstream section(guide.substr(from, to - from));
  const std::regex span("`([A-Za-z0-9]+)(\\(([^`]*)\\))?`");
  for (std::string line; std::getline(section, line);) {
    if (line.rfind("|", 0) != 0) continue;
    const size_t lastCell = line.rfind('|', line.size() - 2);
    const std::string cells = line.substr(0, lastCell);
    for (std::sregex_iterator it(cells.begin(), cells.end(), span), end; it != end; ++it) {
      int operands = -1;
      if ((*it)[2].matched) {
        const std::string list = (*it)[3];
        operands =
            list.empty() ? 0 : 1 + static_cast<int>(std::count(list.begin(), list.end(), ','));
      }
      entries[(*it)[1]] = operands;
    }
  }
  return entries;
}

bool IsBlockWord(int opcode) {
  return opcode == kOpEnd || (opcode >= kOpIfEqual && opcode <= kOpEndSwitch);
}

TEST(ScriptingGuide, EveryBuiltinHasAnEntryWithItsOperands) {
  const std::map<std::string, int> entries = ReferenceEntries(Guide());
  for (int op = 0; op < kFunctionCount; ++op) {
    const FunctionInfo& f = kFunctions[op];
    const auto it = entries.find(f.name);
    if (it == entries.end()) {
      ADD_FAILURE() << f.name << " (opcode " << op << ") has no entry in docs/scripting.md";
      continue;
    }
    if (IsBlockWord(op) && it->second < 0) continue;  // written as a word, not a call
    EXPECT_EQ(it->second, f.operands) << f.name << ": the entry names another operand count";
  }
  for (const auto& [name, operands] : entries) {
    if (operands < 0) continue;
    bool known = false;
    for (const FunctionInfo& f : kFunctions) known = known || name == f.name;
    EXPECT_TRUE(known) << "the guide describes '" << name << "', which is no built-in";
  }
}

class GuideExamples : public ScriptTest {};

TEST_F(GuideExamples, EveryScriptExampleCompilesWithoutAProblem) {
  // The examples use the global Score of a game configuration.
  data::TextCopy(e.config.globalNames[0].data(), e.config.globalNames[0].size(), "Score");
  e.config.globalCount = 1;
  const std::string guide = Guide();
  const std::regex block("```script\n([^`]*)```");
  int count = 0;
  for (std::sregex_iterator it(guide.begin(), guide.end(), block), end; it != end; ++it) {
    std::string text = (*it)[1];
    for (size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2) {
      text.insert(at, "\r");  // script files end their lines with CR LF
    }
    const std::string name = "Example" + std::to_string(count++) + ".txt";
    WriteScript(name, text);
    ResetScriptStore(e);
    diagnostics.items.clear();
    CompileScript(CompilerOf(e), name.c_str(), 2, &diagnostics);
    for (const Diagnostic& d : diagnostics.items) {
      ADD_FAILURE() << "example " << count << ", line " << d.line << ": " << d.message << "\n"
                    << (*it)[1];
    }
  }
  EXPECT_GT(count, 0);  // the examples were found
}

}  // namespace
}  // namespace zephrin::script
