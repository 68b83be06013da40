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

// The options' values as written, checked after the parse.
struct PlayerArgText {
  // ReadNumbers turns each of these into a number in PlayerOptions; until it does, the options
  // there keep their defaults.
  std::string exitAfter, freezeAt, closeDialogAfter, windowSize, player, scale, debugPort;
};

// Ties each option to the variable that receives it. Parse is handed neither `o` nor `t`, so both
// must outlive the parser's use of them. Plain text and flags go straight into `o`; values that
// must be numbers go into `t` first. PlayerHelp and ParsePlayerArgs both call this, which keeps
// the help and the accepted options in step.
void DescribeOptions(CommandParser& p, PlayerOptions& o, PlayerArgText& t) {
  p.Value("--record", o.record, "FILE",
          "write the controls held at each tick to FILE (an input script)");
  p.Value("--replay", o.replay, "FILE",
          "play the controls of FILE instead of the keyboard and "
          "controller");
  p.Value("--stage", o.stage, "LIST:POS",
          "start in entry POS (from 0) of stage list LIST (0-3 or PRESENTATION,\n"
          "REGULAR, BONUS, SPECIAL) instead of the built-in menus or the first stage");
  p.Value("--player", t.player, "N", "with --stage: play character N (from 0) of the game");
  p.Value("--scale", t.scale, "N",
          "open the window N times as large (1-16; 0: as large as the desktop\n"
          "holds in whole multiples); without it the game's own size");
  p.Flag("--defaults", o.defaults,
         "start from the engine's own settings: the controls, window and Music\n"
         "switch that the dialogs chose before are neither read nor written");
  p.Flag("--dev", o.dev,
         "author's mode: the folder is a project (see zephrin-tool new); build it,\n"
         "play it, and when a source changes rebuild what changed and restart the\n"
         "current stage; errors show over the picture (and on stderr), a script\n"
         "looping without end is stopped and named; F3 shows collision masks,\n"
         "hitboxes, object types and the stage bounds; F7 the watch panel\n"
         "beside the picture (click an object to watch it); F11 the profiler;\n"
         "F8 pauses, F9 runs one tick while paused");
  p.Value("--debug-port", t.debugPort, "N",
          "with --dev: the script debugger waits on 127.0.0.1 port N for\n"
          "zephrin-tool dap to attach (breakpoints, steps, variables)");
  p.Flag("--version", o.version, "show the version");
  // For tests and measurements (player_args.h), left out of the help.
  p.Value("--exit-after", t.exitAfter, "N", "");
  p.Value("--freeze-at", t.freezeAt, "N", "");
  p.Value("--open-dialog", o.openDialog, "KIND", "");
  p.Value("--close-dialog-after", t.closeDialogAfter, "MS", "");
  p.Value("--window-size", t.windowSize, "N", "");
  p.Flag("--stats", o.stats, "");
  p.Flag("--check-display", o.checkDisplay, "");
}

CommandParser MakeParser() {
  return CommandParser("zephrin",
                       "[--record FILE | --replay FILE] [--stage LIST:POS [--player N]]\n"
                       "               [--scale N] [--defaults] [GAME_DIR]\n"
                       "       zephrin --dev [--stage LIST:POS [--player N]] [--scale N] "
                       "[--debug-port N]\n"
                       "                     [PROJECT_DIR]\n"
                       "       zephrin --help | --version",
                       "Plays the game in GAME_DIR (the folder that holds Data/ or Data.bin; "
                       "default: the\ncurrent folder).");
}

// The counts and numbers written after their options, into `o`; false with `why` when one is
// not a number it may be.
bool ReadNumbers(const CommandParser& p, const PlayerArgText& t, PlayerOptions& o,
                 std::string& why) {
  // Without the Given test an absent option would hand its empty text to the number parser instead
  // of keeping the default scale of 1.
  if (p.Given("--scale") && !ParseWholeNumber(t.scale, 16, o.scale)) {
    why = "--scale takes a whole number from 0 to 16, not '" + t.scale + "'";
    return false;
  }
  // The number parser is given only an upper limit, so port 0 is refused separately. An absent
  // option leaves -1, which ParsePlayerArgs later relies on.
  if (p.Given("--debug-port") &&
      (!ParseWholeNumber(t.debugPort, 65535, o.debugPort) || o.debugPort == 0)) {
    why = "--debug-port takes a port number from 1 to 65535, not '" + t.debugPort + "'";
    return false;
  }
  if (p.Given("--player") && !ParseWholeNumber(t.player, 255, o.character)) {
    why = "--player takes a character number, not '" + t.player + "'";
    return false;
  }
  // The rows hold references, so storing through `value` writes the field of `o` itself.
  const struct {
    const char* name;
    const std::string& text;
    int64_t& value;
    uint64_t max;
  } counts[] = {{"--exit-after", t.exitAfter, o.exitAfter, kMaxCount},
                {"--freeze-at", t.freezeAt, o.freezeAt, kMaxCount},
                {"--close-dialog-after", t.closeDialogAfter, o.closeDialogAfterMs, kMaxCount},
                {"--window-size", t.windowSize, o.windowSize, 1}};
  for (const auto& c : counts) {
    if (!p.Given(c.name)) continue;
    int64_t n = 0;
    // Parsed against the wide limit rather than the row's own, so that the two mistakes get
    // different messages: "--window-size x" fails here, while "--window-size 7" parses and is
    // refused below as not 0 or 1.
    if (!ParseWholeNumber(c.text, kMaxCount, n)) {
      why = std::string(c.name) + " takes a whole number, not '" + c.text + "'";
      return false;
    }
    // Only --window-size can get in here, since the other rows' limit was already enforced by the
    // parse. That is why the message can say "0 or 1"; a new row with another limit needs another
    // message.
    if (static_cast<uint64_t>(n) > c.max) {
      why = std::string(c.name) + " takes 0 or 1, not '" + c.text + "'";
      return false;
    }
    c.value = n;
  }
  return true;
}

}  // namespace

// The options and texts here are throwaway targets for DescribeOptions; nothing is parsed into
// them.
std::string PlayerHelp() {
  CommandParser p = MakeParser();
  PlayerOptions o;
  PlayerArgText t;
  DescribeOptions(p, o, t);
  return p.Help();
}

// Checks run from the cheapest to those that touch the disk, and the first mistake ends the work.
// `o` is filled along the way, so after a false return it may be partly set.
bool ParsePlayerArgs(const std::vector<std::string>& args, PlayerOptions& o, std::string& error) {
  auto fail = [&error](const std::string& why) {
    error = "zephrin: " + why;
    return false;
  };
  CommandParser p = MakeParser();
  PlayerArgText t;
  DescribeOptions(p, o, t);
  std::vector<std::string> folders;
  std::string why;
  switch (p.Parse(args, folders, why)) {
    case CommandParser::Outcome::kHelp:
      o.help = true;
      return true;
    case CommandParser::Outcome::kMistake:
      // rfind with position 0 tests for a prefix, so only unknown options get the hint.
      return fail(why + (why.rfind("unknown option", 0) == 0 ? " (try --help)" : ""));
    case CommandParser::Outcome::kGoOn:
      break;
  }
  if (!ReadNumbers(p, t, o, why)) return fail(why);
  if (!o.stage.empty() && !data::ParseStageChoice(o.stage.c_str(), o.stageList, o.stagePos)) {
    return fail(
        "--stage takes LIST:POS (LIST 0-3 or PRESENTATION, REGULAR, BONUS, SPECIAL; "
        "POS from 0), not '" +
        o.stage + "'");
  }
  // Testing Given rather than for empty text lets the default "" pass but refuses an empty KIND
  // written out.
  if (p.Given("--open-dialog") && o.openDialog != "about" && o.openDialog != "video" &&
      o.openDialog != "controls") {
    return fail("--open-dialog takes about, video or controls, not '" + o.openDialog + "'");
  }
  if (folders.size() > 1) {
    return fail("only one game folder may be given, not also '" + folders[1] + "'");
  }
  if (!folders.empty()) {
    o.gameDir = folders[0];
    o.gameDirGiven = true;
  }
  const bool havePlayer = p.Given("--player");
  // Returns before the folder is looked at, so --version and --check-display work without a game.
  if (o.help || o.version || o.checkDisplay) return true;
  // The replay has not been read yet, so a stage named only in the recording does not satisfy
  // --player.
  if (havePlayer && o.stageList < 0) return fail("--player goes with --stage");
  if (o.debugPort >= 0 && !o.dev) return fail("--debug-port goes with --dev");
  if (!o.record.empty() && !o.replay.empty()) {
    return fail("--record and --replay cannot be used together");
  }
  // With an error code these calls report failure by returning false instead of throwing, so a
  // path that cannot be examined is reported as not existing.
  std::error_code ec;
  // Existence is enough here because a project may be named by its manifest, which is a file.
  if (o.dev) {
    if (!std::filesystem::exists(o.gameDir, ec)) {
      return fail("project '" + o.gameDir + "' does not exist");
    }
  } else if (!std::filesystem::is_directory(o.gameDir, ec)) {
    if (!std::filesystem::exists(o.gameDir, ec)) {
      return fail("game folder '" + o.gameDir + "' does not exist");
    }
    // For "games/a/Data.bin" the message suggests 'games/a'. A bare "Data.bin" has an empty parent
    // path, hence the "." for the current folder. Other file names get the general wording.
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
    if (!platform::ParseInputScript(text.str(), o.replayScript, why)) {
      return fail(o.replay + ": " + why);
    }
    // A recording made in a stage (--stage) starts there again, unless the command line says
    // otherwise.
    const platform::InputScript& r = o.replayScript;
    // A stage on the command line wins outright: the recording's character is then ignored along
    // with its stage.
    if (o.stageList < 0 && !r.stage.empty()) {
      // An empty player in the recording is allowed and leaves `character` as it was.
      if (!data::ParseStageChoice(r.stage.c_str(), o.stageList, o.stagePos) ||
          (!r.player.empty() && !ParseWholeNumber(r.player, 255, o.character))) {
        // The stage may have parsed before the player failed, as with stage "1:2" and player "x",
        // so the list goes back to its "not given" value.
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
