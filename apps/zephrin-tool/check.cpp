// check: compiles every script a game names, the way the stage loader would for each stage
// (the game-wide scripts when the stage asks for them, the stage's own scripts, the player
// scripts), and prints "file:line: message" for each problem found. Exit status 1 when it
// printed anything.
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "data/data_pack.h"
#include "data/game_config.h"
#include "engine/engine.h"
#include "script/compiler.h"
#include "script/diagnostics.h"
#include "script/script_store.h"
#include "script_tool.h"
#include "tool.h"

namespace zephrin::tool {
namespace {

std::string ReadName(data::DataPack& pack) {
  char text[256];
  data::ReadText(pack, text);
  return text;
}

std::vector<std::string> ReadNames(data::DataPack& pack) {
  std::vector<std::string> names;
  const uint8_t count = data::ReadByte(pack);
  for (int i = 0; i < count; ++i) names.push_back(ReadName(pack));
  return names;
}

// What the game configuration names: the game-wide object scripts, the player scripts and the
// stage folders of every stage list entry.
struct GameScripts {
  std::vector<std::string> shared;
  std::vector<std::string> players;
  std::vector<std::string> folders;
};

bool ReadGameScripts(data::DataPack& pack, GameScripts& g) {
  data::FileInfo info;
  if (!data::OpenFile(pack, data::kGameConfigPath, info)) return false;
  data::SkipText(pack);  // title
  data::SkipText(pack);  // second text
  data::SkipText(pack);  // description
  g.shared = ReadNames(pack);
  const uint8_t variables = data::ReadByte(pack);
  for (int i = 0; i < variables; ++i) {
    data::SkipText(pack);
    data::SkipBytes(pack, 4);
  }
  const uint8_t sounds = data::ReadByte(pack);
  for (int i = 0; i < sounds; ++i) data::SkipText(pack);
  const uint8_t players = data::ReadByte(pack);
  for (int i = 0; i < players; ++i) {
    data::SkipText(pack);  // animation file
    g.players.push_back(ReadName(pack));
    data::SkipText(pack);  // display name
  }
  std::set<std::string> seen;
  for (int list = 0; list < 4; ++list) {
    const uint8_t count = data::ReadByte(pack);
    for (int i = 0; i < count; ++i) {
      const std::string folder = ReadName(pack);
      data::SkipText(pack);  // act
      data::SkipText(pack);  // display name
      data::SkipBytes(pack, 1);
      if (seen.insert(folder).second) g.folders.push_back(folder);
    }
  }
  data::CloseFile(pack);
  return true;
}

// "StageConfig.bin": the shared-scripts flag, 32 palette colours, the stage scripts, the stage
// sound effects (not needed here).
struct StageScripts {
  bool shared = false;
  std::vector<std::string> scripts;
};

bool ReadStageScripts(data::DataPack& pack, const std::string& path, StageScripts& st) {
  data::FileInfo info;
  if (!data::OpenFile(pack, path.c_str(), info)) return false;
  st.shared = data::ReadByte(pack) == 1;
  data::SkipBytes(pack, 96);
  st.scripts = ReadNames(pack);
  data::CloseFile(pack);
  return true;
}

class Checker {
 public:
  explicit Checker(Engine& e) : e_(e) {}

  void Compile(const std::string& name, int slot, const std::string& namedBy) {
    ++compiled_;
    script::Diagnostics d;
    script::CompileScript(e_, name.c_str(), slot, &d);
    for (const script::Diagnostic& item : d.items) {
      std::string message = item.message;
      if (item.line == 0) message += " (named by " + namedBy + ")";
      Print("Data/Scripts/" + name, item.line, message);
    }
  }

  void Print(const std::string& file, int line, const std::string& message) {
    const std::string text = file + ":" + std::to_string(line) + ": " + message;
    if (!printed_.insert(text).second) return;
    std::printf("%s\n", text.c_str());
  }

  int compiled() const { return compiled_; }
  size_t problems() const { return printed_.size(); }

 private:
  Engine& e_;
  std::set<std::string> printed_;
  int compiled_ = 0;
};

}  // namespace

int CheckCommand(const Args& args) {
  std::string dataDir = ".";
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--data") return UsageError("check: unknown argument '" + args[i] + "'");
    if (i + 1 >= args.size()) return UsageError("check: --data needs a value");
    dataDir = args[++i];
  }
  std::error_code ec;
  if (!std::filesystem::is_directory(dataDir, ec)) {
    return UsageError("check: game folder '" + dataDir + "' does not exist");
  }
  std::unique_ptr<Engine> engine = MakeToolEngine(dataDir);
  Engine& e = *engine;
  Checker checker(e);

  GameScripts game;
  if (!ReadGameScripts(e.pack, game)) {
    checker.Print(data::kGameConfigPath, 0, "file does not exist");
    return 1;
  }
  const std::string configName = data::kGameConfigPath;
  const std::string firstPlayer = game.players.empty() ? "" : game.players[0];

  bool sharedChecked = false;
  // Each stage as the stage loader compiles it, into a fresh store (the stores fill up per
  // stage).
  for (const std::string& folder : game.folders) {
    const std::string path = "Data/Stages/" + folder + "/StageConfig.bin";
    StageScripts stage;
    if (!ReadStageScripts(e.pack, path, stage)) {
      checker.Print(path, 0, "file does not exist (named by " + configName + ")");
      continue;
    }
    script::ResetScriptStore(e);
    int slot = 2;
    if (stage.shared) {
      sharedChecked = true;
      for (const std::string& name : game.shared) checker.Compile(name, slot++, configName);
    }
    for (size_t i = 0; i < stage.scripts.size(); ++i) {
      checker.Compile(stage.scripts[i], slot + static_cast<int>(i), path);
    }
    if (!firstPlayer.empty()) checker.Compile(firstPlayer, 0, configName);
  }
  if (!sharedChecked && !game.shared.empty()) {
    script::ResetScriptStore(e);
    int slot = 2;
    for (const std::string& name : game.shared) checker.Compile(name, slot++, configName);
  }
  // Every character can be chosen as player 0.
  for (const std::string& name : game.players) {
    if (name.empty()) continue;
    script::ResetScriptStore(e);
    checker.Compile(name, 0, configName);
  }
  std::fprintf(stderr, "zephrin-tool: check: %d compiles, %zu problems\n", checker.compiled(),
               checker.problems());
  return checker.problems() == 0 ? 0 : 1;
}

}  // namespace zephrin::tool
