// The language server's view of a game: finding the project, its names and files, and checking
// an editor's text in a scratch copy of the game.
#include "authoring/script_project.h"

#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "authoring/check_parts.h"
#include "authoring/json_formats.h"
#include "data/game_config.h"
#include "script/compiler.h"
#include "script/diagnostics.h"
#include "script/script_store.h"

namespace zephrin::authoring {
namespace {

namespace fs = std::filesystem;

// `path` below `dir` as a relative path of plain names, or empty when it is not below it.
fs::path Below(const fs::path& path, const fs::path& dir) {
  std::error_code ec;
  const fs::path rel = fs::relative(path, dir, ec);
  if (ec || rel.empty()) return {};
  for (const fs::path& part : rel) {
    if (part == ".." || part == ".") return {};
  }
  return rel;
}

bool IsFolder(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

// A name from a manifest, as a relative path that stays inside the project: no absolute path,
// no "..". Empty when it is not one.
fs::path InsideName(const std::string& name) {
  const fs::path p(name);
  if (name.empty() || p.is_absolute() || p.has_root_name()) return {};
  for (const fs::path& part : p) {
    if (part == "..") return {};
  }
  return p.lexically_normal();
}

constexpr size_t kMaxListedFiles = 20000;  // a hostile tree cannot make the lists huge

}  // namespace

ScriptProject::ScriptProject(const fs::path& script, const fs::path& scratch) : scratch_(scratch) {
  FindRoot(script);
  Reload();
}

ScriptProject::~ScriptProject() {
  std::error_code ec;
  fs::remove_all(scratch_, ec);
}

// The nearest "zephrin.json" above the script, else the nearest folder holding Data/ with the
// script below its Data/Scripts/.
void ScriptProject::FindRoot(const fs::path& script) {
  std::error_code ec;
  for (fs::path dir = script.parent_path(); !dir.empty(); dir = dir.parent_path()) {
    if (fs::is_regular_file(dir / "zephrin.json", ec)) {
      root_ = dir;
      isProject_ = true;
      return;
    }
    if (dir.filename() == "Scripts" && dir.parent_path().filename() == "Data") {
      root_ = dir.parent_path().parent_path();
      gameDir_ = root_;
      scriptsDir_ = dir;
      return;
    }
    if (dir == dir.parent_path()) break;
  }
  scriptsDir_ = script.parent_path();  // a lone script: named by its file name
}

void ScriptProject::Reload() {
  files_.clear();
  folders_.clear();
  objectTypes_.clear();
  globals_.clear();
  sounds_.clear();
  playerScripts_.clear();
  Bytes config;
  if (isProject_) {
    ReadProject();
    try {
      std::ifstream in(root_ / "zephrin.json");
      const nlohmann::json m = nlohmann::json::parse(in, nullptr, false);
      const fs::path configName = InsideName(m.value("config", std::string()));
      if (!configName.empty()) {
        config = GameConfigFromJson(ReadText(root_ / configName), root_ / configName);
      }
    } catch (const std::exception&) {
      // A broken configuration is the build's to report; the scripts still get checked.
    }
  } else if (!gameDir_.empty()) {
    std::ifstream in(gameDir_ / "Data/Game/GameConfig.bin", std::ios::binary);
    config.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  if (!gameDir_.empty()) ListFiles(gameDir_ / "Data", "Data");
  ReadGameConfig(config);
  MakeScratch(config);
}

// The manifest's output folder (the built game), its folder mappings and sprite sheets.
void ScriptProject::ReadProject() {
  std::ifstream in(root_ / "zephrin.json");
  const nlohmann::json m = nlohmann::json::parse(in, nullptr, false);
  if (!m.is_object()) return;
  const fs::path output = InsideName(m.value("output", std::string("build")));
  if (!output.empty()) gameDir_ = root_ / output;
  if (m.contains("folders") && m["folders"].is_object()) {
    for (const auto& [source, dest] : m["folders"].items()) {
      const fs::path from = InsideName(source);
      const fs::path to = dest.is_string() ? InsideName(dest.get<std::string>()) : fs::path();
      if (from.empty() || to.empty()) continue;
      folders_["Data/" + to.generic_string()] = root_ / from;
      if (to == "Scripts") scriptsDir_ = root_ / from;
      ListFiles(root_ / from, "Data/" + to.generic_string());
    }
  }
  if (m.contains("sprites") && m["sprites"].is_array()) {
    for (const nlohmann::json& s : m["sprites"]) {
      if (!s.is_object() || !s.contains("sheet") || !s["sheet"].is_string()) continue;
      const fs::path sheet = InsideName(s["sheet"].get<std::string>());
      if (sheet.empty()) continue;
      fs::path source = root_ / "zephrin.json";
      if (s.contains("pictures") && s["pictures"].is_array() && !s["pictures"].empty() &&
          s["pictures"][0].is_string()) {
        const fs::path picture = InsideName(s["pictures"][0].get<std::string>());
        if (!picture.empty()) source = root_ / picture;
      }
      files_["Data/Sprites/" + sheet.generic_string()] = source;
    }
  }
}

void ScriptProject::ListFiles(const fs::path& dir, const std::string& dataPath) {
  std::error_code ec;
  if (!IsFolder(dir)) return;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (files_.size() >= kMaxListedFiles) return;
    if (!it->is_regular_file(ec)) continue;
    const fs::path rel = Below(it->path(), dir);
    if (!rel.empty()) files_.emplace(dataPath + "/" + rel.generic_string(), it->path());
  }
}

void ScriptProject::ReadGameConfig(const Bytes& config) {
  if (config.empty()) return;
  checks::Findings ignored(false);
  const checks::GameRead game = checks::CheckGameConfig(ignored, config);
  int number = 2;
  for (const checks::Field& s : game.scripts) {
    std::string name = fs::path(s.text).stem().string();
    objectTypes_.push_back({number++, s.text, name});
  }
  for (const checks::Field& g : game.globals) globals_.push_back(g.text);
  for (const checks::Field& s : game.sounds) sounds_.push_back(s.text);
  for (const checks::PlayerRow& p : game.players) playerScripts_.push_back(p.script.text);
}

// The scratch game: Data/<folder> links to the game's own folders (and a project's source
// folders the build copies), Data/Game with the configuration, Data/Scripts empty until a
// script is checked.
void ScriptProject::MakeScratch(const Bytes& config) {
  std::error_code ec;
  fs::remove_all(scratch_, ec);
  const fs::path data = scratch_ / "Data";
  fs::create_directories(data / "Scripts", ec);
  fs::create_directories(data / "Game", ec);
  auto link = [&](const fs::path& target, const fs::path& at) {
    if (!fs::exists(at, ec)) fs::create_directory_symlink(fs::absolute(target, ec), at, ec);
  };
  if (!gameDir_.empty() && IsFolder(gameDir_ / "Data")) {
    for (const fs::directory_entry& entry : fs::directory_iterator(gameDir_ / "Data", ec)) {
      const std::string name = entry.path().filename().string();
      if (name == "Scripts" || name == "Game" || !entry.is_directory(ec)) continue;
      link(entry.path(), data / name);
    }
    if (IsFolder(gameDir_ / "Data/Game")) {
      for (const fs::directory_entry& e : fs::directory_iterator(gameDir_ / "Data/Game", ec)) {
        if (e.path().filename() == "GameConfig.bin") continue;
        const fs::path at = data / "Game" / e.path().filename();
        if (e.is_directory(ec)) {
          link(e.path(), at);
        } else {
          fs::create_symlink(fs::absolute(e.path(), ec), at, ec);
        }
      }
    }
  }
  for (const auto& [dest, source] : folders_) {
    const fs::path rel = Below(fs::path(dest), "Data");
    if (rel.empty() || rel == "Scripts" || rel == "Game" || ++rel.begin() != rel.end()) continue;
    link(source, data / rel);
  }
  if (!config.empty()) {
    std::ofstream out(data / "Game/GameConfig.bin", std::ios::binary);
    out.write(reinterpret_cast<const char*>(config.data()),
              static_cast<std::streamsize>(config.size()));
  }
  engine_ = OpenGame(scratch_.string());
}

std::string ScriptProject::ScriptName(const fs::path& script) const {
  const fs::path rel = Below(script, scriptsDir_);
  return rel.empty() ? std::string() : rel.generic_string();
}

fs::path ScriptProject::ScriptFile(const std::string& name) const {
  const fs::path rel = InsideName(name);
  if (rel.empty() || scriptsDir_.empty()) return {};
  std::error_code ec;
  const fs::path p = scriptsDir_ / rel;
  return fs::is_regular_file(p, ec) ? p : fs::path();
}

std::vector<ScriptProblem> ScriptProject::Check(const std::string& name, const std::string& text) {
  std::vector<ScriptProblem> problems;
  const fs::path rel = InsideName(name);
  if (rel.empty()) return problems;
  std::error_code ec;
  const fs::path file = scratch_ / "Data/Scripts" / rel;
  fs::create_directories(file.parent_path(), ec);
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
  }
  // Player scripts compile into a player slot, object scripts as their type.
  int slot = 2;
  for (const ObjectTypeInfo& t : objectTypes_) {
    if (t.script == name && t.number < script::kObjectTypeCount) slot = t.number;
  }
  for (const std::string& p : playerScripts_) {
    if (p == name) slot = 0;
  }
  Engine& e = *engine_;
  script::ResetScriptStore(e);
  script::Diagnostics d;
  script::CompileScript(CompilerOf(e), name.c_str(), slot, &d);
  for (const script::Diagnostic& item : d.items) {
    problems.push_back({item.line, item.column, item.endColumn, item.message, true});
  }
  // The rest of what the game check finds in a script: the files it names.
  script::ResetScriptStore(e);
  checks::Findings findings(false);
  {
    checks::ScriptChecker checker(e, findings);
    checker.Compile(name, slot, "the editor");
  }
  for (const Finding& f : findings.Take()) {
    bool compiler = false;
    for (const script::Diagnostic& item : d.items) {
      compiler = compiler || (item.line == f.line && f.message.rfind(item.message, 0) == 0);
    }
    if (compiler) continue;
    // A sheet the project builds from a picture exists once built.
    const size_t at = f.message.find(" loads nothing: Data/");
    if (at != std::string::npos) {
      const std::string path = f.message.substr(at + 15, f.message.find(' ', at + 15) - at - 15);
      if (files_.count(path) != 0) continue;
    }
    problems.push_back({f.line, 0, 0, f.message, false});
  }
  fs::remove(file, ec);
  return problems;
}

}  // namespace zephrin::authoring
