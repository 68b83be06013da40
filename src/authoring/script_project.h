// What the language server knows of the game a script belongs to: the project (the folder with
// "zephrin.json" above the script) or the game folder (the one whose Data/Scripts/ holds it),
// the script's name as the engine names it, the game's object types, globals, sounds and the
// files its scripts may name; and the compiler and the game check run over the text an editor
// holds, saved or not.
//
// The text is compiled in a private scratch folder that looks like the game to the engine's data
// reader: links to the game's own Data/ folders (the built game for a project), the game
// configuration (made from the project's JSON), and the script as the editor holds it. Nothing
// is written anywhere else.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "authoring/files.h"
#include "engine/engine.h"

namespace zephrin::authoring {

struct ScriptProblem {
  int line = 0;                   // from 1; 0 for the file as a whole
  int column = 0, endColumn = 0;  // bytes from 1, [column, endColumn); 0 when not known
  std::string message;
  bool fromCompiler = true;  // else from the game check (files named but missing, ...)
};

class ScriptProject {
 public:
  // The project or game that holds `script`, with its scratch folder below `scratch`. A script
  // in neither is compiled on its own (no globals, no game files).
  ScriptProject(const std::filesystem::path& script, const std::filesystem::path& scratch);
  ~ScriptProject();

  // The folder the project or game was found at (its key), or empty.
  const std::filesystem::path& root() const { return root_; }
  // The name below Data/Scripts/ that the engine gives `script`, or empty when it is not in the
  // project's script folder.
  std::string ScriptName(const std::filesystem::path& script) const;
  // The file that holds the script the engine names `name` (below Data/Scripts/), or empty.
  std::filesystem::path ScriptFile(const std::string& name) const;

  // Compiles `text` as the script `name` and runs the game check's script part over it.
  std::vector<ScriptProblem> Check(const std::string& name, const std::string& text);

  // Reads the configuration and the file lists again (after a save of one of them).
  void Reload();

  struct ObjectTypeInfo {
    int number = 0;
    std::string script;  // "Objects/Ring.txt"
    std::string name;    // "Ring"
  };
  const std::vector<ObjectTypeInfo>& objectTypes() const { return objectTypes_; }
  const std::vector<std::string>& globals() const { return globals_; }
  const std::vector<std::string>& sounds() const { return sounds_; }
  const std::vector<std::string>& playerScripts() const { return playerScripts_; }
  // Every game file known, by its data path ("Data/Sprites/Hero.gif"), with the file that holds
  // it (its source in a project, which may be a picture the build turns into the sheet).
  const std::map<std::string, std::filesystem::path>& files() const { return files_; }

 private:
  void FindRoot(const std::filesystem::path& script);
  void ReadProject();
  void ReadGameConfig(const Bytes& config);
  void ListFiles(const std::filesystem::path& dir, const std::string& dataPath);
  void MakeScratch(const Bytes& config);

  std::filesystem::path root_;
  bool isProject_ = false;
  std::filesystem::path gameDir_;     // the folder whose Data/ the game's files are in
  std::filesystem::path scriptsDir_;  // the folder that is Data/Scripts/
  std::filesystem::path scratch_;
  std::unique_ptr<Engine> engine_;
  std::vector<ObjectTypeInfo> objectTypes_;
  std::vector<std::string> globals_, sounds_, playerScripts_;
  std::map<std::string, std::filesystem::path> files_;
  std::map<std::string, std::filesystem::path> folders_;  // Data/<dest> -> project source folder
};

}  // namespace zephrin::authoring
