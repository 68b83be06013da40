// compile: compiles one script file into a fresh script store and prints its bytecode, jump
// records, sub positions and diagnostics as JSON, or with --listing as a readable listing.
#include <cstdio>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "authoring/check.h"
#include "authoring/script_listing.h"
#include "common/command_line.h"
#include "data/data_pack.h"
#include "data/game_config.h"
#include "engine/engine.h"
#include "script/compiler.h"
#include "script/diagnostics.h"
#include "script/script_store.h"
#include "tool.h"

namespace zephrin::tool {
namespace {

using Json = nlohmann::ordered_json;

// Writes one sub as a two-number array, code position first and jump position second. A sub
// without a code position gets no key, so a reader of the JSON tests for the name instead of for a
// special number.
void AddSub(Json& subs, const std::string& name, const script::ScriptSub& sub) {
  if (sub.code == script::kNoSub) return;  // no header for this sub
  subs[name] = {sub.code, sub.jump};
}

}  // namespace

// Bad arguments end the command before the game is opened. After that the exit status depends on
// the diagnostics alone: the listing or JSON is printed in full either way, then 0 for none and 1
// for one or more.
int CompileCommand(const Args& args) {
  std::string dataDir = ".", slotText, error;
  int slot = 2;
  bool listing = false;
  app::CommandParser p("zephrin-tool compile", "FILE [--data DIR] [--slot N] [--listing]",
                       "Compiles the script Data/Scripts/FILE of the game in DIR as object type N "
                       "and prints\nits bytecode, jump table, subs and problems as JSON; exit "
                       "status 1 when it has problems.");
  p.Value("--data", dataDir, "DIR", "the game folder (default: the current folder)");
  p.Value("--slot", slotText, "N", "the object type, 0-255 (default 2; 0 and 1: a player's)");
  p.Flag("--listing", listing,
         "print each sub's instructions instead: position, source line, opcode\n"
         "name and operands as the script names them");
  p.Footer(
      "example: zephrin-tool compile Objects/Ring.txt --data mygame/build\n"
      "example: zephrin-tool compile Objects/Ring.txt --data mygame/build --listing");
  std::vector<std::string> files;
  if (const int status = ReadArgs(p, "compile", args, files); status != kGoOn) return status;
  // Parsed only when given, so the default slot 2 stands otherwise. The 255 limit matters further
  // down, where the slot indexes objectTypes directly.
  if (p.Given("--slot") && !app::ParseWholeNumber(slotText, 255, slot)) {
    return UsageError("compile: --slot takes a number 0-255, not '" + slotText + "'");
  }
  if (files.size() > 1) return UsageError("compile: one script file at a time");
  if (files.empty()) return UsageError("usage: compile FILE [--data DIR] [--slot N] [--listing]");
  const std::string& file = files[0];
  std::error_code ec;
  if (!std::filesystem::is_directory(dataDir, ec)) {
    return UsageError("compile: game folder '" + dataDir + "' does not exist");
  }

  std::unique_ptr<Engine> engine = authoring::OpenGame(dataDir);
  Engine& e = *engine;
  // Emptied before compiling, because the output below reads the store from index 0 up to its
  // counts and should hold this script alone.
  script::ResetScriptStore(e);
  script::Diagnostics diagnostics;
  script::CompileScript(CompilerOf(e), file.c_str(), slot, &diagnostics);

  const script::ScriptState& s = e.script;
  if (listing) {
    std::printf(
        "; Data/Scripts/%s compiled as type %d: position in the sub, source line, "
        "instruction\n%s",
        file.c_str(), slot, authoring::ScriptListing(s, e.config, slot).c_str());
    // Problems follow the listing as lines starting with a semicolon, like its heading, so they
    // stay apart from the instructions.
    for (const script::Diagnostic& d : diagnostics.items) {
      std::printf("; line %d: %s\n", d.line, d.message.c_str());
    }
    return diagnostics.items.empty() ? 0 : 1;
  }
  Json out;
  // Only the used front of each array is copied: with a codeCount of 5, words 0 to 4. "lines" is
  // cut at the same count, so index i means the same word in both.
  out["code"] = std::vector<int32_t>(s.ScriptCode.begin(), s.ScriptCode.begin() + s.codeCount);
  out["jump"] = std::vector<int32_t>(s.JumpTable.begin(), s.JumpTable.begin() + s.jumpCount);
  // The line table, word for word beside "code": the script line of each instruction's opcode
  // word, 0 for its operand words.
  out["lines"] = std::vector<int32_t>(s.codeLine.begin(), s.codeLine.begin() + s.codeCount);
  // Made an object explicitly: a default Json value would print as null when no sub was added. The
  // diagnostics array below is made the same way, to print as [] when empty.
  Json subs = Json::object();
  const script::ObjectType& t = s.objectTypes[slot];
  AddSub(subs, "ObjectMain", t.Main);
  AddSub(subs, "ObjectPlayerInteraction", t.PlayerInteraction);
  AddSub(subs, "ObjectDraw", t.Draw);
  AddSub(subs, "ObjectStartup", t.Startup);
  // Only slots 0 and 1 have an entry read from playerScripts; from slot 2 up the four object subs
  // are all there is.
  if (slot <= 1) {
    const script::PlayerScript& p = s.playerScripts[slot];
    AddSub(subs, "PlayerMain", p.PlayerMain);
    for (int n = 0; n < script::kPlayerStateSubs; ++n) {
      AddSub(subs, "PlayerState" + std::to_string(n), p.PlayerState[n]);
    }
  }
  out["subs"] = subs;
  Json diags = Json::array();
  for (const script::Diagnostic& d : diagnostics.items) {
    Json item = {{"line", d.line}, {"message", d.message}};
    // Both column keys appear together or not at all; a column of 0 or less leaves the problem
    // with its line only.
    if (d.column > 0) {
      item["column"] = d.column;
      item["endColumn"] = d.endColumn;
    }
    diags.push_back(item);
  }
  out["diagnostics"] = diags;
  // An indent of -1 puts the whole result on one line. The replace handler swaps invalid UTF-8,
  // which a message could carry from the script, for a replacement character; the default handler
  // would throw.
  std::printf("%s\n", out.dump(-1, ' ', false, Json::error_handler_t::replace).c_str());
  return diagnostics.items.empty() ? 0 : 1;
}

}  // namespace zephrin::tool
