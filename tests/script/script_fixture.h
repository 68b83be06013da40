// A fresh engine with a temporary game folder, for compiling script text and running it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/trig.h"
#include "data/text.h"
#include "engine/engine.h"
#include "script/compiler.h"
#include "script/diagnostics.h"
#include "script/interpreter.h"
#include "script/script_store.h"
#include "support/game_builder.h"

namespace zephrin::script {

class ScriptTest : public ::testing::Test {
 protected:
  ScriptTest() : engine_(MakeEngine()), e(*engine_) {
    e.pack.root = dir.str();
    base::BuildTrigTables(e.trig);
    ResetScriptStore(e);
  }

  // The lines joined with CR LF, as script files are written.
  static std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    return text;
  }

  void WriteScript(const std::string& name, const std::string& text) {
    testing::WriteFile(dir.path() / "Data" / "Scripts" / name, text);
  }

  // Writes `lines` as Data/Scripts/`name` and compiles it as type `slot`.
  void Compile(const std::string& name, const std::vector<std::string>& lines, int slot = 2) {
    WriteScript(name, Lines(lines));
    diagnostics.items.clear();
    CompileScript(CompilerOf(e), name.c_str(), slot, &diagnostics);
  }

  // Compiles `body` as the Main sub of type 2 (in a file of its own) and runs it.
  void Run(const std::vector<std::string>& body) {
    std::vector<std::string> lines = {"subObjectMain"};
    lines.insert(lines.end(), body.begin(), body.end());
    lines.push_back("endsub");
    Compile("Run" + std::to_string(runs_++) + ".txt", lines);
    RunSub(e, e.script.objectTypes[2].Main, kSubMain);
  }

  std::vector<int32_t> Code() const {
    return {e.script.ScriptCode.begin(), e.script.ScriptCode.begin() + e.script.codeCount};
  }
  std::vector<int32_t> Jump() const {
    return {e.script.JumpTable.begin(), e.script.JumpTable.begin() + e.script.jumpCount};
  }
  // Code of the Main sub of type 2, from its start to the end of the store.
  std::vector<int32_t> MainCode() const {
    const ScriptSub sub = e.script.objectTypes[2].Main;
    return {e.script.ScriptCode.begin() + sub.code,
            e.script.ScriptCode.begin() + e.script.codeCount};
  }
  int32_t& Temp(int i) { return e.script.registers[kRegTempValue0 + i]; }
  objects::ObjectEntity& Entity(int n) { return e.objects.entities[n]; }

  testing::TempDir dir;
  std::unique_ptr<Engine> engine_;
  Engine& e;
  Diagnostics diagnostics;

 private:
  int runs_ = 0;
};

}  // namespace zephrin::script
