// The script reference read from the scripting guide: its function reference (rows whose first
// cells hold calls in code spans, the last cell what they do) and its variable table (rows of
// codes, names, width and notes).
#include "authoring/script_reference.h"

#include <cctype>
#include <regex>
#include <sstream>

#include "script/vocabulary.h"

namespace zephrin::authoring {
namespace {

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// The part of `guide` from the heading `title` to the next heading of the same level.
std::string Section(std::string_view guide, std::string_view title) {
  const size_t from = guide.find(title);
  if (from == std::string_view::npos) return {};
  const size_t to = guide.find("\n## ", from + title.size());
  return std::string(guide.substr(from, to == std::string_view::npos ? to : to - from));
}

// The cells of a table row "| a | b |", with "\|" read as "|".
std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  std::string cell;
  for (size_t i = 1; i < row.size(); ++i) {
    if (row[i] == '\\' && i + 1 < row.size() && row[i + 1] == '|') {
      cell += '|';
      ++i;
    } else if (row[i] == '|') {
      const size_t a = cell.find_first_not_of(' '), b = cell.find_last_not_of(' ');
      cells.push_back(a == std::string::npos ? "" : cell.substr(a, b - a + 1));
      cell.clear();
    } else {
      cell += row[i];
    }
  }
  return cells;
}

// The first sentence of a guide's text: up to the first ". " or the end.
std::string FirstSentence(const std::string& text) {
  const size_t end = text.find(". ");
  return end == std::string::npos ? text : text.substr(0, end + 1);
}

std::vector<std::string> OperandNames(const std::string& list) {
  std::vector<std::string> names;
  std::stringstream in(list);
  for (std::string name; std::getline(in, name, ',');) {
    const size_t a = name.find_first_not_of(' '), b = name.find_last_not_of(' ');
    names.push_back(a == std::string::npos ? "" : name.substr(a, b - a + 1));
  }
  return names;
}

void ReadFunctionRows(const std::string& section, ScriptReference& ref) {
  const std::regex span("`([A-Za-z0-9]+)(\\(([^`]*)\\))?`");
  std::istringstream in(section);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("| ", 0) != 0) continue;
    const std::vector<std::string> cells = Cells(line);
    if (cells.size() < 2) continue;
    const std::string description = FirstSentence(cells.back());
    for (size_t c = 0; c + 1 < cells.size(); ++c) {
      const std::string& cell = cells[c];
      for (std::sregex_iterator it(cell.begin(), cell.end(), span), end; it != end; ++it) {
        for (FunctionDoc& f : ref.functions) {
          if (f.name != (*it)[1].str() || !f.description.empty()) continue;
          if ((*it)[2].matched) f.operands = OperandNames((*it)[3]);
          f.description = description;
        }
      }
    }
  }
}

// "0, 1", "9-13" or "55": whether `code` is among them.
bool CodesHold(const std::string& codes, int code) {
  std::stringstream in(codes);
  for (std::string part; std::getline(in, part, ',');) {
    int first = 0, last = 0;
    char dash = 0;
    std::stringstream p(part);
    if (!(p >> first)) continue;
    last = first;
    if (p >> dash && dash == '-') p >> last;
    if (code >= first && code <= last) return true;
  }
  return false;
}

void ReadVariableRows(const std::string& section, ScriptReference& ref) {
  std::istringstream in(section);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("| ", 0) != 0) continue;
    const std::vector<std::string> cells = Cells(line);
    if (cells.size() != 4 || cells[0].empty() || !std::isdigit(cells[0][0])) continue;
    for (size_t code = 0; code < ref.variables.size(); ++code) {
      if (CodesHold(cells[0], static_cast<int>(code))) ref.variables[code].notes = cells[3];
    }
  }
}

}  // namespace

std::string FunctionDoc::Signature() const {
  std::string text = name + "(";
  for (size_t i = 0; i < operands.size(); ++i) text += (i > 0 ? ", " : "") + operands[i];
  return text + ")";
}

const FunctionDoc* ScriptReference::Function(std::string_view name) const {
  for (const FunctionDoc& f : functions) {
    if (SameName(f.name, name)) return &f;
  }
  return nullptr;
}

const VariableDoc* ScriptReference::Variable(std::string_view name) const {
  for (const VariableDoc& v : variables) {
    if (SameName(v.name, name)) return &v;
  }
  return nullptr;
}

ScriptReference ParseScriptReference(std::string_view guide) {
  ScriptReference ref;
  for (int op = 0; op < script::kFunctionCount; ++op) {
    ref.functions.push_back({script::kFunctions[op].name, {}, {}});
  }
  for (const script::VariableInfo& v : script::kVariables) {
    const char* width = v.width == script::Width::kU8   ? "u8"
                        : v.width == script::Width::kS8 ? "s8"
                                                        : "s32";
    ref.variables.push_back({v.name, std::string(width) + (v.readOnly ? ", read-only" : ""), {}});
  }
  for (const script::AliasInfo& a : script::kBuiltinAliases)
    ref.aliases.push_back({a.name, a.value});
  ReadFunctionRows(Section(guide, "## Function reference"), ref);
  ReadVariableRows(Section(guide, "## Variables"), ref);
  // A function the guide gives no operand names (the words written in other forms) gets plain
  // ones, so that every signature shows how many it takes.
  for (size_t op = 0; op < ref.functions.size(); ++op) {
    FunctionDoc& f = ref.functions[op];
    const int n = script::kFunctions[op].operands;
    if (static_cast<int>(f.operands.size()) == n) continue;
    f.operands.clear();
    for (int i = 0; i < n; ++i) f.operands.push_back("operand" + std::to_string(i + 1));
  }
  return ref;
}

}  // namespace zephrin::authoring
