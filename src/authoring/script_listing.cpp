/*
 * Turns the compiled script of one object type into a text listing, sub by sub in code order.
 * ScriptListing walks the code words: an opcode's entry in kFunctions gives its name and operand
 * count, OperandText renders the operands and moves the position on, and RecordText adds the jump
 * targets for an if, while or switch. Operand lengths vary, so a word that cannot be read ends its
 * sub, and the listing resumes at the next sub's known start.
 */
#include "authoring/script_listing.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "script/script_debug.h"
#include "script/vocabulary.h"

namespace zephrin::authoring {
namespace {

using script::kFunctions;
using script::kVariables;

// `code` is the sub's first word in ScriptCode; `jump` is the JumpTable base its record numbers
// count from.
struct NamedSub {
  std::string name;
  int32_t code = 0, jump = 0;
};

// Subs the script does not define (kNoSub) are left out. The order by code matters because
// ScriptListing takes a sub's end from the next one's start. Slots 0 and 1 also have player subs,
// so playerScripts is read for those alone.
std::vector<NamedSub> SubsOf(const script::ScriptState& s, int slot) {
  std::vector<NamedSub> out;
  auto add = [&out](const std::string& name, const script::ScriptSub& sub) {
    if (sub.code != script::kNoSub) out.push_back({name, sub.code, sub.jump});
  };
  const script::ObjectType& t = s.objectTypes[slot];
  add("ObjectMain", t.Main);
  add("ObjectPlayerInteraction", t.PlayerInteraction);
  add("ObjectDraw", t.Draw);
  add("ObjectStartup", t.Startup);
  if (slot <= 1) {
    const script::PlayerScript& p = s.playerScripts[slot];
    add("PlayerMain", p.PlayerMain);
    for (int n = 0; n < script::kPlayerStateSubs; ++n)
      add("PlayerState" + std::to_string(n), p.PlayerState[n]);
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const NamedSub& a, const NamedSub& b) { return a.code < b.code; });
  return out;
}

const char* kRegisters[] = {"ArrayPos0", "ArrayPos1", "TempObjectPos"};

// `Object[+ArrayPos0].XPos`, `Global[3] (Score)`, `TempValue0`: the operand as a script names it.
std::string VariableText(const data::GameConfig& config, int32_t m, int32_t k, int32_t x,
                         int32_t var) {
  std::string name = var >= 0 && var < script::kVariableCount
                         ? kVariables[var].name
                         : "<variable " + std::to_string(var) + ">";
  if (m == 0) return name;
  // `m` says how the index applies: 1 as it stands, 2 added, 3 subtracted. `k` of 1 makes `x` a
  // register number, otherwise it is a plain number, so m 3, k 0, x 4 gives "[-4]".
  std::string index = m == 2 ? "+" : m == 3 ? "-" : "";
  index += k == 1 && x >= 0 && x <= 2 ? kRegisters[x] : std::to_string(x);
  const size_t dot = name.find('.');
  if (name.rfind("Object.", 0) == 0) {
    name = name.substr(0, dot) + "[" + index + "]" + name.substr(dot);
  } else {
    name += "[" + index + "]";
  }
  // A global's name can be looked up just for a plain constant index; a register or relative index
  // is not known until the script runs.
  if (var == script::kVarGlobal && m == 1 && k == 0 && x >= 0 && x < config.globalCount) {
    name += " (" + std::string(config.globalNames[x].data()) + ")";
  }
  return name;
}

// The operand at `p` as text, advancing `p` past it; false for words the compiler never makes.
bool OperandText(const script::ScriptState& s, const data::GameConfig& config, int32_t& p,
                 int32_t end, std::string& out) {
  const auto& code = s.ScriptCode;
  // Even the shortest operand, a constant, takes two words. Longer kinds check their full length
  // against `end` before reading on, and `p` stays put on failure.
  if (p + 2 > end) return false;
  switch (code[p]) {
    case 1: {
      const int32_t m = code[p + 1];
      if (m == 0) {
        if (p + 3 > end) return false;
        out = VariableText(config, 0, 0, 0, code[p + 2]);
        p += 3;
        return true;
      }
      if (m < 0 || m > 3 || p + 5 > end) return false;
      out = VariableText(config, m, code[p + 2], code[p + 3], code[p + 4]);
      p += 5;
      return true;
    }
    case 2:
      out = std::to_string(code[p + 1]);
      p += 2;
      return true;
    case 3: {
      const int32_t n = code[p + 1];
      // Characters are packed four to a word, first in the high byte, and n / 4 + 1 words are
      // taken even when n divides evenly: 4 characters use two words, as 5 do.
      if (n < 0 || n >= script::kTextBufferSize || p + 2 + n / 4 + 1 > end) return false;
      out = "\"";
      for (int32_t c = 0; c < n; ++c) {
        const uint32_t w = static_cast<uint32_t>(code[p + 2 + c / 4]);
        out += static_cast<char>(w >> (24 - 8 * (c % 4)));
      }
      out += "\"";
      p += 2 + n / 4 + 1;
      return true;
    }
    default:
      return false;
  }
}

// The jump record at `record` (relative to the sub's jump base) of an if, while or switch.
std::string RecordText(const script::ScriptState& s, const NamedSub& sub, int op, int32_t record) {
  // If and while records hold two entries; a switch record holds four (lowest label, highest
  // label, default, end) followed by its targets. Hence the second length check further down.
  const int32_t at = sub.jump + record;
  if (record < 0 || at + 2 > s.jumpCount) return "  ; record " + std::to_string(record) + "?";
  const auto& j = s.JumpTable;
  std::string t = "  ; record " + std::to_string(record) + ": ";
  if (op >= script::kOpIfEqual && op <= script::kOpIfNotEqual) {
    return t + "false -> " + std::to_string(j[at]) + ", end -> " + std::to_string(j[at + 1]);
  }
  if (op >= script::kOpWEqual && op <= script::kOpWNotEqual) {
    return t + "test at " + std::to_string(j[at]) + ", end -> " + std::to_string(j[at + 1]);
  }
  if (at + 4 > s.jumpCount) return t + "?";
  const int32_t low = j[at], high = j[at + 1];
  if (high < low) {
    t += "no cases";
  } else {
    // The case table, one target per value from the lowest label to the highest; a long one is
    // cut, as a listing is for reading.
    t += "cases";
    constexpr int64_t kShown = 16;
    // With labels 3 to 5, value 4 is read from at + 5. The 64-bit counter lets the loop end when
    // `high` is the largest int32_t, and keeps v - low from overflowing for labels far apart.
    for (int64_t v = low; v <= high && v - low < kShown && at + 4 + (v - low) < s.jumpCount; ++v) {
      t += " " + std::to_string(v) + " -> " + std::to_string(j[at + 4 + (v - low)]) + ",";
    }
    if (int64_t{high} - low >= kShown) t += " ...,";
  }
  t += " default -> " + std::to_string(j[at + 2]) + ", end -> " + std::to_string(j[at + 3]);
  return t;
}

}  // namespace

std::string ScriptListing(const script::ScriptState& s, const data::GameConfig& config, int slot) {
  std::string out;
  const std::vector<NamedSub> subs = SubsOf(s, slot);
  char head[64];
  for (size_t i = 0; i < subs.size(); ++i) {
    const NamedSub& sub = subs[i];
    // A sub runs to the next one's start; the last to the end of the code.
    const int32_t end = i + 1 < subs.size() ? subs[i + 1].code : s.codeCount;
    out += "sub" + sub.name + "  ; code " + std::to_string(sub.code) + ", jump records from " +
           std::to_string(sub.jump) + "\n";
    for (int32_t p = sub.code; p < end;) {
      const int32_t at = p;
      const int op = s.ScriptCode[p++];
      std::snprintf(head, sizeof head, "%6d %5d  ", at - sub.code, s.codeLine[at]);
      if (op < 0 || op >= script::kFunctionCount) {
        out += head + std::string("<word ") + std::to_string(op) + ">  ; not an opcode\n";
        // An unknown opcode has no operand count, so where the next instruction starts cannot be
        // told.
        break;
      }
      std::string line = head + std::string(kFunctions[op].name);
      std::string first;
      bool ok = true;
      for (int n = 0; n < kFunctions[op].operands && ok; ++n) {
        std::string text;
        const int32_t operandAt = p;
        ok = OperandText(s, config, p, end, text);
        // Kept just for a constant, since a block's first operand is its record number. The text
        // came from an int32_t, so std::stoi below can read it back.
        if (n == 0 && s.ScriptCode[operandAt] == 2) first = text;
        line += (n == 0 ? " " : ", ") + (ok ? text : "<malformed operand>");
      }
      // For other opcodes a constant first operand is an ordinary argument, not a jump record.
      const bool block = (op >= script::kOpIfEqual && op <= script::kOpIfNotEqual) ||
                         (op >= script::kOpWEqual && op <= script::kOpWNotEqual) ||
                         op == script::kOpSwitch;
      if (ok && block && !first.empty()) line += RecordText(s, sub, op, std::stoi(first));
      out += line + "\n";
      if (!ok) break;
    }
  }
  return out;
}

}  // namespace zephrin::authoring
