// The author's mode: build, check, watch, reload.
#include "authoring/dev_session.h"

#include <algorithm>

#include "authoring/build_record.h"
#include "authoring/check.h"
#include "authoring/files.h"
#include "authoring/project.h"
#include "data/data_pack.h"
#include "data/game_config.h"
#include "data/text.h"
#include "engine/engine.h"
#include "engine/stage_services.h"
#include "engine/start_in_stage.h"
#include "menus/start_menu.h"
#include "player/animation.h"
#include "script/script_debug.h"
#include "stage/stage_loader.h"

namespace zephrin::authoring {
namespace fs = std::filesystem;

namespace {

// Most problems show in the first few; the overlay has room for about this many lines.
constexpr size_t kMaxErrorLines = 12;

fs::path ProjectDir(const DevSession& d) {
  std::error_code ec;
  return fs::is_directory(d.project, ec) ? d.project : d.project.parent_path();
}

WatchedFile Look(const fs::path& p) {
  WatchedFile w;
  w.path = p;
  std::error_code ec;
  const bool folder = fs::is_directory(p, ec);
  if (ec) return w;
  if (!folder) {
    const auto size = fs::file_size(p, ec);
    if (ec) return w;
    w.size = static_cast<int64_t>(size);
  }
  const auto time = fs::last_write_time(p, ec);
  w.time = ec ? -1 : static_cast<int64_t>(time.time_since_epoch().count());
  return w;
}

// Every file and folder below the project, without the build's output folder and hidden
// entries (the editors' and version control's own files). A folder's time changes when a file
// is added, removed or renamed in it.
void TakeWatchList(DevSession& d) {
  d.watched.clear();
  const fs::path dir = ProjectDir(d);
  std::error_code ec;
  const fs::path output = fs::weakly_canonical(d.gameDir, ec);
  d.watched.push_back(Look(dir));
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    std::error_code ec2;
    const bool hidden = p.filename().string().starts_with(".");
    if (hidden || (!output.empty() && fs::weakly_canonical(p, ec2) == output)) {
      if (it->is_directory(ec2)) it.disable_recursion_pending();
      continue;
    }
    d.watched.push_back(Look(p));
  }
}

// Where a built file came from, as the project names it; the built path when it is not known.
std::string Shown(const DevSession& d, const fs::path& built) {
  const fs::path source = SourceOfOutput(d.gameDir, built);
  if (source.empty()) return built.string();
  std::error_code ec;
  const fs::path rel = fs::relative(source, ProjectDir(d), ec);
  return ec || rel.empty() ? source.string() : rel.string();
}

// The stage loader's operations on a scratch engine with no devices: loading a stage only notes
// the names of the scripts it would compile, which name the object types.
class TypeNameServices final : public stage::StageServices {
 public:
  TypeNameServices(DevSession& d, Engine& scratch) : d_(d), engine_(scratch) {}

  void ResetScriptStore() override { engine_.ResetScriptStore(); }
  void CompileScript(const char* fileName, int typeNumber) override {
    if (typeNumber >= 0 && typeNumber < 256) {
      data::TextCopy(d_.typeNames[typeNumber].data(), 64, fileName);
    }
  }
  void RunStartupSubs() override {}
  void DrawObjectList(int) override {}

 private:
  DevSession& d_;
  engine::EngineStageServices engine_;
};

Engine& FreshScratch(DevSession& d) {
  if (!d.scratch) d.scratch = MakeEngine();
  Engine& s = *d.scratch;
  ResetEngine(s);
  s.pack.root = d.gameDir.string();
  data::DetectPack(s.pack, "Data.bin");
  data::ReadGameConfig(s.config, s.pack);
  return s;
}

// What `zephrin-tool build` checks after building: every finding of the whole game, named after
// its source. `compilerFound` tells whether a script does not compile as written. `all` gets
// every line, the result the first kMaxErrorLines of them (what the overlay has room for).
std::string CheckBuilt(const DevSession& d, bool& compilerFound, std::string& all) {
  const CheckReport report = CheckGame(d.gameDir.string());
  const size_t count = report.findings.size();
  compilerFound = false;
  std::string text;
  for (size_t i = 0; i < count; ++i) {
    Finding shown = report.findings[i];
    compilerFound = compilerFound || shown.compiler;
    shown.file = Shown(d, d.gameDir / shown.file);
    const std::string line = FindingText(shown) + "\n";
    all += line;
    if (i < kMaxErrorLines) text += line;
  }
  if (count > kMaxErrorLines) {
    text += "(" + std::to_string(count - kMaxErrorLines) + " more on the terminal)\n";
  }
  return text;
}

void Log(const DevSession& d, const std::string& line) {
  if (d.log) d.log(line);
}

// A line that the picture shows too.
void Show(const DevSession& d, const std::string& line) {
  if (d.shown) {
    d.shown(line);
  } else {
    Log(d, line);
  }
}

// The character in slot 0, found by its script name in the game configuration's list;
// `fallback` when no entry matches.
int CurrentCharacter(Engine& e, int fallback) {
  const char* held = e.players.characters[0].scriptName;
  if (held[0] == 0) return fallback;
  data::FileInfo info;
  if (!data::OpenFile(e.pack, data::kGameConfigPath, info)) return fallback;
  data::SkipToPlayers(e.pack);
  const int count = data::ReadByte(e.pack);
  int found = fallback;
  for (int i = 0; i < count; ++i) {
    char text[256];
    data::SkipText(e.pack);  // animation file
    data::ReadText(e.pack, text);
    data::SkipText(e.pack);  // display name
    if (data::TextEqual(text, held)) {
      found = i;
      break;
    }
  }
  data::CloseFile(e.pack);
  return found;
}

}  // namespace

DevSession::DevSession() = default;
DevSession::~DevSession() = default;

bool DevBuild(DevSession& d) {
  if (d.gameDir.empty()) d.gameDir = ProjectDir(d) / "build";
  const std::string previousError = std::move(d.error);
  d.error.clear();
  d.lastBuilt = 0;
  // The sources as the build is about to read them: a change made while it runs is seen at the
  // next look. What the build writes goes to the output folder, which is not watched.
  TakeWatchList(d);
  bool ok = true, pack = false;
  std::string all;
  try {
    Warnings warnings;
    BuildOptions options;
    // The steps go unsaid; a sound effect converted is said, as build says it.
    options.progress = [&d](const std::string& line) {
      if (line.rfind("  converted ", 0) == 0) Log(d, line.substr(2));
    };
    const BuildResult r = BuildProject(d.project, options, warnings);
    d.gameDir = r.gameDir;
    d.lastBuilt = r.built;
    pack = r.pack;
    for (const std::string& w : warnings.lines) Log(d, "warning: " + w);
    WriteGamePack(r.gameDir, r.pack);
    // A build of nothing says nothing: a log written into the project would start another.
    if (r.built > 0 || d.builds == 0) {
      Log(d, "built " + std::to_string(r.built) + ", up to date " + std::to_string(r.skipped));
    }
  } catch (const std::exception& ex) {
    d.error = std::string(ex.what()) + "\n";
    all = d.error;
    ok = false;
  }
  if (ok) {
    // The folder holding the output changes when the first build makes the output folder: that
    // is the build's own doing.
    std::error_code ec;
    const fs::path holder = fs::weakly_canonical(d.gameDir.parent_path(), ec);
    for (WatchedFile& w : d.watched) {
      std::error_code ec2;
      if (fs::weakly_canonical(w.path, ec2) == holder) w = Look(w.path);
    }
    // The same check as the build's: a script that does not compile holds the reload (what ran
    // goes on); any other finding shows while the new data plays, from its loose files as the
    // build leaves them, unpacked.
    bool compilerFound = false;
    d.error = CheckBuilt(d, compilerFound, all);
    ok = !compilerFound;
    if (!d.error.empty() && pack) {
      fs::remove(d.gameDir / "Data.bin", ec);
      Log(d, "not packed: check found problems (the game folder plays from its Data/ files)");
    }
  }
  if (!d.error.empty() && d.error != previousError) Show(d, "error:\n" + all);
  d.failed = !ok;
  ++d.builds;
  d.ticksToPoll = kDevPollTicks;
  return ok;
}

bool SourcesChanged(const DevSession& d) {
  for (const WatchedFile& w : d.watched) {
    std::error_code ec;
    const bool folder = fs::is_directory(w.path, ec);
    if (ec) {
      if (w.size >= 0 || w.time != 0) return true;  // it was there
      continue;
    }
    int64_t size = -1;
    if (!folder) {
      const auto s = fs::file_size(w.path, ec);
      if (!ec) size = static_cast<int64_t>(s);
    }
    const auto t = fs::last_write_time(w.path, ec);
    const int64_t time = ec ? -1 : static_cast<int64_t>(t.time_since_epoch().count());
    if (size != w.size || time != w.time) return true;
  }
  return false;
}

void DevReload(Engine& e, DevSession& d) {
  const bool inStage = !d.held && e.modes.EngineMode == base::kModeStage;
  const uint8_t list = e.config.activeList;
  const int32_t pos = e.config.listPos;
  const int character = inStage ? CurrentCharacter(e, d.character) : d.character;
  data::CloseFile(e.pack);
  e.pack.root = d.gameDir.string();
  data::DetectPack(e.pack, "Data.bin");
  data::ReadGameConfig(e.config, e.pack);
  data::ForgetStageFolder(e.config);  // the next stage load reads everything again
  const bool wasHeld = d.held;
  d.held = false;
  e.script.loopLimit = kDevLoopBudget;
  e.script.loopStoppedAt = -1;
  if (d.stuck) {
    d.stuck = false;
    e.shell.paused = false;
  }
  d.namesFor = -1;
  if (inStage && list <= data::kSpecial && pos < e.config.stageLists[list].count &&
      engine::StartInStage(e, list, pos, character)) {
    Show(d, "reloaded stage " + std::to_string(list) + ":" + std::to_string(pos));
    return;
  }
  // No stage ran (or it is gone): the game's own start, or the one --stage asked for.
  menus::StartMenuSetup(MenusOf(e));
  if (d.startList >= 0 &&
      !engine::StartInStage(e, static_cast<uint8_t>(d.startList), d.startPos, d.character)) {
    Show(d, "the game has no stage " + std::to_string(d.startList) + ":" +
                std::to_string(d.startPos) + "; starting from the beginning");
  }
  Show(d, wasHeld ? "started" : "reloaded from the start");
}

bool DevStep(Engine& e, DevSession& d) {
  if (--d.ticksToPoll > 0) return false;
  d.ticksToPoll = kDevPollTicks;
  if (!SourcesChanged(d)) return false;
  const bool mustReload = d.failed || d.stuck;
  if (!DevBuild(d)) return false;
  // An unchanged build over running data needs no restart (a folder's time changed alone).
  if (d.lastBuilt == 0 && !d.held && !mustReload) return false;
  DevReload(e, d);
  return true;
}

bool TakeStuckScript(Engine& e, DevSession& d) {
  script::ScriptState& s = e.script;
  s.loopLimit = kDevLoopBudget;  // a reset of the engine clears it
  const int32_t at = s.loopStoppedAt;
  if (at < 0) return false;
  s.loopStoppedAt = -1;
  const int32_t slot = s.loopStoppedEntity;
  // The file names the object's type as the author knows it (a Startup sub runs as object 0
  // wearing each type in turn, so the slot's own type may be another).
  std::string where = "a script", name;
  if (const script::CompiledFile* f = script::FileAt(s, at)) {
    where = Shown(d, d.gameDir / "Data" / "Scripts" / f->name) + ":" +
            std::to_string(script::LineAt(s, at));
    name = fs::path(f->name).stem().string();
  }
  std::string text = "loops without end: " + where + ", object " + std::to_string(slot);
  if (!name.empty()) text += " (" + name + ")";
  text += "; paused until the next save";
  d.error = text + "\n";
  d.stuck = true;
  e.shell.paused = true;
  Show(d, text);
  return true;
}

void ReadTypeNames(DevSession& d, int list, int pos) {
  const int32_t key = list * 65536 + pos;
  if (d.namesFor == key) return;
  for (auto& name : d.typeNames) name[0] = 0;
  d.namesFor = key;
  if (list < 0 || list > 3) return;
  Engine& s = FreshScratch(d);
  if (pos < 0 || pos >= s.config.stageLists[list].count) return;
  TypeNameServices services(d, s);
  s.config.activeList = static_cast<uint8_t>(list);
  s.config.listPos = pos;
  stage::LoadStage(StageOf(s), services);
  data::CloseFile(s.pack);
}

}  // namespace zephrin::authoring
