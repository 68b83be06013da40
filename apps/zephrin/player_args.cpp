// The player program's command line.
#include "zephrin/player_args.h"

#include "common/command_line.h"
#include "data/game_config.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace zephrin::app {
namespace {

// Counts of ticks and milliseconds: up to 15 digits.
constexpr uint64_t kMaxCount = 999999999999999;

}  // namespace

bool ParsePlayerArgs(const std::vector<std::string>& args, PlayerOptions& o, std::string& error) {
  bool haveDir = false, havePlayer = false;
  auto fail = [&error](const std::string& why) {
    error = "zephrin: " + why;
    return false;
  };
  ArgCursor cursor(args);
  while (cursor.More()) {
    const std::string& a = cursor.Take();
    if (a == "--help" || a == "-h") {
      o.help = true;
      continue;
    }
    if (a == "--version") {
      o.version = true;
      continue;
    }
    if (a == "--stats" || a == "--check-display" || a == "--dev" || a == "--defaults") {
      (a == "--stats"      ? o.stats
       : a == "--dev"      ? o.dev
       : a == "--defaults" ? o.defaults
                           : o.checkDisplay) = true;
      continue;
    }
    const bool takesValue = a == "--record" || a == "--replay" || a == "--exit-after" ||
                            a == "--freeze-at" || a == "--open-dialog" ||
                            a == "--close-dialog-after" || a == "--window-size" || a == "--stage" ||
                            a == "--player" || a == "--scale" || a == "--debug-port";
    if (takesValue) {
      std::string v, why;
      if (!cursor.TakeValue(a, v, why)) return fail(why);
      if (a == "--record") {
        o.record = v;
      } else if (a == "--replay") {
        o.replay = v;
      } else if (a == "--stage") {
        o.stage = v;
        if (!data::ParseStageChoice(v.c_str(), o.stageList, o.stagePos)) {
          return fail(
              "--stage takes LIST:POS (LIST 0-3 or PRESENTATION, REGULAR, BONUS, SPECIAL; "
              "POS from 0), not '" +
              v + "'");
        }
      } else if (a == "--scale") {
        if (!ParseWholeNumber(v, 16, o.scale))
          return fail("--scale takes a whole number from 0 to 16, not '" + v + "'");
      } else if (a == "--debug-port") {
        if (!ParseWholeNumber(v, 65535, o.debugPort) || o.debugPort == 0)
          return fail("--debug-port takes a port number from 1 to 65535, not '" + v + "'");
      } else if (a == "--player") {
        if (!ParseWholeNumber(v, 255, o.character))
          return fail("--player takes a character number, not '" + v + "'");
        havePlayer = true;
      } else if (a == "--open-dialog") {
        if (v != "about" && v != "video" && v != "controls") {
          return fail("--open-dialog takes about, video or controls, not '" + v + "'");
        }
        o.openDialog = v;
      } else {
        int64_t n = 0;
        if (!ParseWholeNumber(v, kMaxCount, n)) {
          return fail(a + " takes a whole number, not '" + v + "'");
        }
        if (a == "--window-size" && n > 1)
          return fail("--window-size takes 0 or 1, not '" + v + "'");
        (a == "--exit-after"    ? o.exitAfter
         : a == "--freeze-at"   ? o.freezeAt
         : a == "--window-size" ? o.windowSize
                                : o.closeDialogAfterMs) = n;
      }
      continue;
    }
    if (!a.empty() && a[0] == '-') return fail("unknown option '" + a + "' (try --help)");
    if (haveDir) return fail("only one game folder may be given, not also '" + a + "'");
    o.gameDir = a;
    haveDir = o.gameDirGiven = true;
  }
  if (o.help || o.version || o.checkDisplay) return true;
  if (havePlayer && o.stageList < 0) return fail("--player goes with --stage");
  if (o.debugPort >= 0 && !o.dev) return fail("--debug-port goes with --dev");
  if (!o.record.empty() && !o.replay.empty()) {
    return fail("--record and --replay cannot be used together");
  }
  std::error_code ec;
  if (o.dev) {
    if (!std::filesystem::exists(o.gameDir, ec)) {
      return fail("project '" + o.gameDir + "' does not exist");
    }
  } else if (!std::filesystem::is_directory(o.gameDir, ec)) {
    if (!std::filesystem::exists(o.gameDir, ec)) {
      return fail("game folder '" + o.gameDir + "' does not exist");
    }
    const std::filesystem::path given(o.gameDir);
    std::string folder = given.parent_path().string();
    if (folder.empty()) folder = ".";
    return fail("'" + o.gameDir + "' is a file, not a game folder: give the folder that holds " +
                (given.filename() == "Data.bin" ? "it, '" + folder + "'" : "Data/ or Data.bin"));
  }
  if (!o.replay.empty()) {
    std::ifstream in(o.replay, std::ios::binary);
    if (!in) return fail("cannot read the replay '" + o.replay + "'");
    std::ostringstream text;
    text << in.rdbuf();
    std::string why;
    if (!platform::ParseInputScript(text.str(), o.replayScript, why)) {
      return fail(o.replay + ": " + why);
    }
    // A recording made in a stage (--stage) starts there again, unless the command line says
    // otherwise.
    const platform::InputScript& r = o.replayScript;
    if (o.stageList < 0 && !r.stage.empty()) {
      if (!data::ParseStageChoice(r.stage.c_str(), o.stageList, o.stagePos) ||
          (!r.player.empty() && !ParseWholeNumber(r.player, 255, o.character))) {
        o.stageList = -1;
        return fail(o.replay + ": the recording's options '--stage " + r.stage + " --player " +
                    r.player + "' are not a stage and a character");
      }
      o.stage = r.stage;
    }
  }
  return true;
}

}  // namespace zephrin::app
