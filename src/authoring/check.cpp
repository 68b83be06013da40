// The whole-game check (check.h): the game configuration, then each stage folder as the stage
// loader reads it, the configuration's own scripts and every character. The formats themselves
// are read by the parts in check_*.cpp (check_parts.h).
#include "authoring/check.h"

#include "authoring/build_record.h"
#include "authoring/check_parts.h"
#include "data/game_config.h"
#include "script/compiler.h"
#include "script/script_store.h"

namespace zephrin::authoring {

using namespace checks;

namespace {

// One check of a game: what the configuration named, and what the stage folders compiled.
class GameCheck {
 public:
  GameCheck(Engine& e, Findings& f, const GameRead& game)
      : e_(e), f_(f), game_(game), scripts_(e, f), animations_(f, e.pack) {}

  // The sounds and characters the configuration names.
  void CheckConfigNames() {
    if (f_.scriptsOnly()) return;
    std::vector<std::string> sounds;
    for (const Field& s : game_.sounds) sounds.push_back(s.text);
    CheckSounds(f_, e_.pack, sounds, kConfig);
    // Players can share an animation file; AnimationChecker remembers the paths it has seen and
    // passes over repeats.
    for (const PlayerRow& p : game_.players) {
      // A name past 47 characters is refused by the engine (reported with the configuration).
      if (!p.animation.text.empty() && p.animation.text.size() <= 47) {
        animations_.Check("Data/Animations/" + p.animation.text, kConfig);
      }
    }
  }

  // Each stage folder once, as the stage loader compiles it: the shared scripts when the stage
  // asks for them, its own scripts, the player script; then each act.
  void CheckStages() {
    for (int list = 0; list < 4; ++list) {
      for (size_t pos = 0; pos < game_.lists[list].size(); ++pos) {
        const StageRow& row = game_.lists[list][pos];
        const std::string folder = "Data/Stages/" + row.folder.text + "/";
        if (folderTypes_.count(folder) == 0 && !StageFolderExists(e_.pack, folder)) {
          f_.Add("Data/Stages/" + row.folder.text,
                 "no such stage folder (named by " + std::string(kConfig) + ", " +
                     kListNames[list] + " list, stage " + Shown(row.name.text) +
                     "): the stage loads nothing");
          folderTypes_[folder] = -1;
        }
        const auto seen = folderTypes_.find(folder);
        if (seen != folderTypes_.end() && seen->second < 0) continue;
        if (seen == folderTypes_.end()) {
          folderTypes_[folder] = CheckStageFolder(folder, list);
          if (!f_.scriptsOnly()) {
            CheckStageSheets(f_, e_.pack.root, list, static_cast<int>(pos),
                             folder + "Act" + row.act.text + ".bin");
          }
        }
        if (f_.scriptsOnly()) continue;
        const std::string act = folder + "Act" + row.act.text + ".bin";
        CheckActFile(f_, e_.pack, act, folderTypes_[folder],
                     list == data::kRegular && !game_.players.empty() &&
                         !ActMeantWithoutPlayer(e_.pack.root, act));
      }
    }
  }

  // The configuration's object scripts, when no stage compiled them.
  void CheckUnsharedScripts() {
    // Must run after CheckStages, which sets the flag as soon as one stage folder asks for the
    // shared scripts.
    if (sharedChecked_ || game_.scripts.empty()) return;
    script::ResetScriptStore(e_);
    // Object scripts start at slot 2 here as well, so they are compiled under the numbers they
    // would have in a stage.
    int slot = 2;
    for (const Field& name : game_.scripts) scripts_.Compile(name.text, slot++, kConfig);
  }

  // Every character can be chosen as player 0.
  void CheckCharacters() {
    for (const PlayerRow& p : game_.players) {
      if (p.script.text.empty()) continue;
      // Each character is compiled alone into an empty store, because each would take the place of
      // player 0.
      script::ResetScriptStore(e_);
      script::PlayerScript& ps = e_.script.playerScripts[0];
      // Without this, the main routine of the character compiled before would remain and hide that
      // the present one has none.
      ps.PlayerMain = script::ScriptSub{};  // a store reset keeps it
      scripts_.Compile(p.script.text, 0, kConfig);
      const std::string path = "Data/Scripts/" + p.script.text;
      // A script file that does not exist is left out here, since having no routines is then no
      // news. One of the two routines is enough to pass.
      if (GameFileExists(e_.pack, path) && ps.PlayerMain.code == script::kNoSub &&
          ps.PlayerState[0].code == script::kNoSub) {
        f_.Add(path,
               "has neither subPlayerMain nor subPlayerState 0, so nothing runs for the player "
               "when a stage starts (Player.State is 0 then) and it never moves (see "
               "docs/physics.md)");
      }
    }
  }

 private:
  static constexpr const char* kConfig = data::kGameConfigPath;

  // Compiles a stage folder's scripts and checks its files; returns the number of object types
  // it compiles.
  int CheckStageFolder(const std::string& folder, int list) {
    const std::string configPath = folder + "StageConfig.bin";
    const StageConfigRead st = CheckStageConfig(f_, e_.pack, configPath);
    if (!st.found) {
      f_.Add(configPath, "does not exist (named by " + std::string(kConfig) + ", " +
                             kListNames[list] +
                             " list): the stage has no palette, scripts or sounds");
    }
    // Clears what the previous folder compiled, so that a script cannot lean on names from another
    // stage.
    script::ResetScriptStore(e_);
    int slot = 2;
    if (st.shared) {
      sharedChecked_ = true;
      // Shared scripts come first, and this order fixes the type numbers. With 3 shared and 2 own
      // scripts the slots are 2-4 and 5-6, and the function returns 7, one past the last.
      for (const Field& name : game_.scripts) scripts_.Compile(name.text, slot++, kConfig);
    }
    for (size_t i = 0; i < st.scripts.size(); ++i) {
      // `slot` stays at the first own script, and the return value below is worked out from it.
      scripts_.Compile(st.scripts[i], slot + static_cast<int>(i), configPath);
    }
    // Stage scripts are checked together with the first configured player; the others get their
    // turn in CheckCharacters.
    const std::string firstPlayer = game_.players.empty() ? "" : game_.players[0].script.text;
    if (!firstPlayer.empty()) scripts_.Compile(firstPlayer, 0, kConfig);
    if (!f_.scriptsOnly()) {
      CheckSounds(f_, e_.pack, st.sounds, configPath);
      CheckStageFiles(folder);
    }
    return slot + static_cast<int>(st.scripts.size());
  }

  // The tiles, chunks, collision masks and background layers of a stage folder.
  void CheckStageFiles(const std::string& folder) {
    const std::string tilesPath = folder + "16x16Tiles.gif";
    Bytes tiles;
    if (ReadGameFile(e_.pack, tilesPath, tiles)) {
      const Picture pic = CheckGif(f_, tilesPath, tiles, true);
      // Sizes are judged only if the picture could be read, and the width comes first: with a
      // wrong width the row count says nothing about the tiles.
      if (pic.ok && pic.width != 16) {
        f_.Add(tilesPath, "is " + std::to_string(pic.width) +
                              " pixels wide; tiles are read 16 pixels wide, one below the other");
      } else if (pic.ok && (pic.height % 16 != 0 || pic.height > 16384)) {
        // 1,024 tiles of 16 rows make 16,384 rows; a height of 40 is reported because 40 is not a
        // multiple of 16.
        f_.Add(tilesPath,
               "is " + std::to_string(pic.height) +
                   " pixels high; tiles are 16 rows each and at most 1,024 of them are read");
      }
    } else {
      f_.Add(tilesPath, "does not exist: the tiles keep what they held (blank at first)");
    }
    CheckFixedSize(f_, e_.pack, folder + "128x128Tiles.bin", 98304,
                   "the stage's chunks keep what they held");
    CheckFixedSize(f_, e_.pack, folder + "CollisionMasks.bin", 30720,
                   "nothing in the stage is solid");
    CheckBackgrounds(f_, e_.pack, folder + "Backgrounds.bin");
  }

  Engine& e_;
  Findings& f_;
  const GameRead& game_;
  ScriptChecker scripts_;
  AnimationChecker animations_;
  std::map<std::string, int> folderTypes_;  // folder -> object types it compiles; -1 missing
  bool sharedChecked_ = false;
};

}  // namespace

std::string FindingText(const Finding& finding) {
  std::string raw = finding.file;
  if (finding.line > 0) raw += ":" + std::to_string(finding.line);
  // Backslashes are left alone, because names that went through Shown already hold \xNN and would
  // be escaped twice.
  return Escaped(raw + ": " + finding.message, false);
}

std::unique_ptr<Engine> OpenGame(const std::string& gameDir) {
  std::unique_ptr<Engine> engine = MakeEngine();
  // The order matters: the pack is looked for under this root, and the configuration is then read
  // from wherever that search decided, pack or folder.
  engine->pack.root = gameDir;
  data::DetectPack(engine->pack, "Data.bin");
  data::ReadGameConfig(engine->config, engine->pack);
  return engine;
}

CheckReport CheckGame(const std::string& gameDir, const CheckOptions& options) {
  std::unique_ptr<Engine> engine = OpenGame(gameDir);
  Engine& e = *engine;
  Findings f(options.scriptsOnly);
  CheckReport report;
  report.packInUse = e.pack.packInUse;
  if (!options.scriptsOnly) CheckEngineFiles(f, e.pack);

  GameRead game;
  checks::Bytes configBytes;
  if (!ReadGameFile(e.pack, data::kGameConfigPath, configBytes)) {
    f.Add(data::kGameConfigPath,
          "does not exist: the engine starts with its default title and no stages "
          "(see docs/game-config.md)");
  } else {
    game = CheckGameConfig(f, configBytes);
    // Names read past a broken spot are garbage; looking for them would only bury the one
    // finding that matters.
    if (game.misread) {
      report.configMisread = true;
      report.findings = f.Take();
      return report;
    }
  }
  GameCheck check(e, f, game);
  check.CheckConfigNames();
  check.CheckStages();
  check.CheckUnsharedScripts();
  check.CheckCharacters();
  report.findings = f.Take();
  return report;
}

}  // namespace zephrin::authoring
