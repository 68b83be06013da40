// The programs' command lines: the player program's options and the number parse that every
// option taking a count goes through.
#include <gtest/gtest.h>

#include "common/command_line.h"
#include "support/game_builder.h"
#include "zephrin/player_args.h"

namespace zephrin::app {
namespace {

// Without a folder the player plays the current one when it holds a game, else the one its
// program lies in when that does (a handed-out game started from elsewhere).
TEST(CommandLine, DefaultGameFolderFallsBackToTheProgramsOwnFolder) {
  testing::TempDir dir;
  const auto cwd = dir.path() / "cwd", packed = dir.path() / "packed", loose = dir.path() / "loose";
  const auto empty = dir.path() / "empty";
  // Only the two folders that hold no game are made here; "packed" and "loose" come into being
  // with the file written into each. The texts "pack" and "config" are no real game data, so the
  // choice of folder must not depend on what the files contain.
  std::filesystem::create_directories(cwd);
  std::filesystem::create_directories(empty);
  testing::WriteFile(packed / "Data.bin", std::string("pack"));
  testing::WriteFile(loose / "Data/Game/GameConfig.bin", std::string("config"));
  struct Case {
    // The current folder is asked first: with "packed" as current and "loose" as program folder,
    // "packed" wins. When neither holds a game the answer is still the current folder, as in the
    // rows with "empty" and with an empty program path. The program path has to be a folder:
    // naming packed/Data.bin itself finds nothing and gives "cwd".
    std::filesystem::path current, program, expected;
  } cases[] = {
      {cwd, packed, packed},   {cwd, loose, loose}, {cwd, empty, cwd},
      {packed, loose, packed}, {cwd, "", cwd},      {cwd, packed / "Data.bin", cwd},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DefaultGameFolder(c.current, c.program), c.expected.string())
        << c.current << " " << c.program;
  }
}

TEST(CommandLine, WholeNumbersAreDigitsOnlyUpToTheirLimit) {
  struct Case {
    const char* text;
    // The limit is inclusive: with 255, "255" passes and "256" is refused. Leading zeros neither
    // count as digits too many nor switch to octal, so "0255" is 255. A sum in 64 bits would wrap
    // 18446744073709551616 to 0, which is below every limit, so the overflow has to be caught
    // while the digits are added up and not by the comparison at the end.
    uint64_t max;
    bool ok;
    uint64_t value;
  } cases[] = {
      {"0", 0, true, 0},
      {"255", 255, true, 255},
      {"0255", 255, true, 255},
      {"256", 255, false, 0},
      {"1", 0, false, 0},
      {"", 255, false, 0},
      {"-1", 255, false, 0},
      {"+1", 255, false, 0},
      {" 1", 255, false, 0},
      {"1 ", 255, false, 0},
      {"12x", 255, false, 0},
      {"0x10", 255, false, 0},
      {"18446744073709551615", UINT64_MAX, true, UINT64_MAX},
      // One past 64 bits, and a long run of digits: refused, not wrapped.
      {"18446744073709551616", UINT64_MAX, false, 0},
      {"99999999999999999999999", UINT64_MAX, false, 0},
  };
  for (const Case& c : cases) {
    // Set anew for each row, so that a number parsed for an earlier row cannot stand in for this
    // one. Refused rows expect 0 here, which means a failed parse must not leave a partial number
    // such as the 12 of "12x".
    uint64_t value = 0;
    EXPECT_EQ(ParseWholeNumber(c.text, c.max, value), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(value, c.value) << '"' << c.text << '"';
  }
}

// The one parser of both programs: the ways of writing an option, the end of options, and the
// mistakes it names in this program's words.
TEST(CommandLine, ParserReadsOptionsAndNamesMistakes) {
  using Outcome = CommandParser::Outcome;
  struct Case {
    std::vector<std::string> args;
    Outcome outcome;
    // Rows without --data expect ".", the value the variable holds before parsing: an option that
    // is not given leaves its target untouched.
    std::string data, error;  // --data's value; the error
    std::vector<std::string> positional, scripts;
    bool fast = false;
  } cases[] = {
      {{}, Outcome::kGoOn, ".", "", {}, {}},
      {{"--data", "a", "x", "--fast", "y"}, Outcome::kGoOn, "a", "", {"x", "y"}, {}, true},
      {{"--data=b"}, Outcome::kGoOn, "b", "", {}, {}},
      // Given again, the last counts; a repeatable option keeps each in order.
      {{"--data", "a", "--data", "c"}, Outcome::kGoOn, "c", "", {}, {}},
      {{"--script", "A.txt", "--script", "B.txt"}, Outcome::kGoOn, ".", "", {}, {"A.txt", "B.txt"}},
      // A value may start with a minus; after -- everything is a word.
      {{"--data", "-1"}, Outcome::kGoOn, "-1", "", {}, {}},
      {{"--", "--data", "-x"}, Outcome::kGoOn, ".", "", {"--data", "-x"}, {}},
      {{"x", "-h"}, Outcome::kHelp, ".", "", {}, {}},
      {{"--help", "--nothing"}, Outcome::kHelp, ".", "", {}, {}},
      {{"--data"}, Outcome::kMistake, ".", "--data needs a folder", {}, {}},
      {{"--script"}, Outcome::kMistake, ".", "--script needs a value", {}, {}},
      {{"--slow"}, Outcome::kMistake, ".", "unknown option '--slow'", {}, {}},
      {{"x", "-q"}, Outcome::kMistake, ".", "unknown option '-q'", {}, {}},
      {{"--fast=1"}, Outcome::kMistake, ".", "--fast takes no value", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    std::string data = ".";
    std::vector<std::string> scripts, positional;
    bool fast = false;
    CommandParser p("zephrin-tool thing", "[--data DIR] WORD...", "Does a thing.");
    // The last argument is the wording of the mistake when the value is missing, put after the
    // option's name: "--data needs a folder". --script below gives none and gets the general
    // "needs a value".
    p.Value("--data", data, "DIR", "the folder", "needs a folder");
    p.Values("--script", scripts, "NAME", "a script (again for more)");
    p.Flag("--fast", fast, "");
    std::string error;
    EXPECT_EQ(p.Parse(c.args, positional, error), c.outcome) << error;
    // The message is one line and carries no program name; the "zephrin: " in front of the
    // player's messages, tested further down, is not the parser's.
    if (c.outcome == Outcome::kMistake) {
      EXPECT_EQ(error.find('\n'), std::string::npos) << error;
      EXPECT_EQ(error, c.error);
      continue;
    }
    // After help or a mistake the targets are not compared. The row "x", "-h" therefore lists no
    // positional words although "x" was read before the help option.
    if (c.outcome != Outcome::kGoOn) continue;
    EXPECT_EQ(data, c.data);
    EXPECT_EQ(positional, c.positional);
    EXPECT_EQ(scripts, c.scripts);
    EXPECT_EQ(fast, c.fast);
  }
  // The help: the usage first, the options with their value names in one column, a hidden one
  // left out, then --help.
  std::string data;
  bool fast = false;
  CommandParser p("zephrin-tool thing", "[--data DIR]", "Does a thing.");
  // A line break inside a description continues in the description column, 24 characters in, where
  // the text of --help starts too.
  p.Value("--data", data, "DIR", "the folder\nwhere it is");
  // The empty description is what hides an option from the help; parsing still accepts it, as the
  // table above shows.
  p.Flag("--fast", fast, "");
  p.Footer("example: zephrin-tool thing --data x");
  EXPECT_EQ(p.Help(),
            "usage: zephrin-tool thing [--data DIR]\n"
            "Does a thing.\n"
            "\n"
            "Options:\n"
            "  --data DIR            the folder\n"
            "                        where it is\n"
            "  -h, --help            show this text\n"
            "\n"
            "example: zephrin-tool thing --data x\n");
}

TEST(PlayerArgs, GoodAndBadCommandLines) {
  testing::TempDir dir;
  // This folder holds neither Data.bin nor a Data folder and is still accepted as the game folder:
  // parsing checks that the folder exists, not that a game is in it.
  const std::string game = dir.str();
  testing::WriteFile(dir.path() / "good.txt", std::string("# run\n0 -\n30 R\n90 RA\n"));
  testing::WriteFile(dir.path() / "bad.txt", std::string("0 -\n\n5 RX\n"));
  // Two entries for the same tick are refused as well as a step backwards, since ticks must
  // strictly increase.
  testing::WriteFile(dir.path() / "order.txt", std::string("10 R\n10 L\n"));
  testing::WriteFile(dir.path() / "staged.txt",
                     std::string("# options: --stage BONUS:1 --player 1\n0 -\n# last tick: 9\n"));
  // The stage lacks its ":POS" part. Options stored in a recording are held to the rules of the
  // command line, and the message names the file and quotes them.
  testing::WriteFile(dir.path() / "badstage.txt",
                     std::string("# options: --stage BONUS --player 1\n0 -\n"));
  testing::WriteFile(dir.path() / "pack/Data.bin", std::string("not a pack"));
  struct Case {
    std::vector<std::string> args;
    bool ok;
    std::string error;  // start of the message
  } cases[] = {
      {{}, true, ""},
      {{game}, true, ""},
      {{"--help"}, true, ""},
      {{"--version", "/nonexistent"}, true, ""},
      {{"--replay", game + "/good.txt", game}, true, ""},
      {{"--record", game + "/out.txt", game}, true, ""},
      {{"/nonexistent"}, false, "zephrin: game folder '/nonexistent' does not exist"},
      {{"--fast"}, false, "zephrin: unknown option '--fast'"},
      {{game, game}, false, "zephrin: only one game folder"},
      {{"--replay"}, false, "zephrin: --replay needs a value"},
      {{"--replay", game + "/none.txt", game}, false, "zephrin: cannot read the replay"},
      {{"--replay", game + "/bad.txt", game},
       false,
       "zephrin: " + game + "/bad.txt: line 3: unknown key 'X'"},
      {{"--replay", game + "/order.txt", game},
       false,
       "zephrin: " + game + "/order.txt: line 2: ticks must increase"},
      {{"--record", "a", "--replay", game + "/good.txt", game}, false, "zephrin: --record and"},
      {{"--replay", game + "/badstage.txt", game},
       false,
       "zephrin: " + game + "/badstage.txt: the recording's options '--stage BONUS --player 1'"},
      {{"--exit-after", "12x"}, false, "zephrin: --exit-after takes a whole number"},
      {{"--open-dialog", "setup"}, false, "zephrin: --open-dialog takes about"},
      {{"--stage", "regular:2", "--player", "1", game}, true, ""},
      {{"--stage", "REGULAR", game}, false, "zephrin: --stage takes LIST:POS"},
      {{"--stage", "4:0", game}, false, "zephrin: --stage takes LIST:POS"},
      {{"--player", "1", game}, false, "zephrin: --player goes with --stage"},
      {{"--window-size", "2"}, false, "zephrin: --window-size takes 0 or 1"},
      {{"--scale", "0", game}, true, ""},
      {{"--scale", "17", game}, false, "zephrin: --scale takes a whole number from 0 to 16"},
      {{"--scale", "-1", game}, false, "zephrin: --scale takes a whole number from 0 to 16"},
      // The author's mode takes a project folder or its manifest.
      {{"--dev", game}, true, ""},
      {{"--dev", game + "/good.txt", "--stage", "1:0"}, true, ""},
      {{"--dev", "/nonexistent"}, false, "zephrin: project '/nonexistent' does not exist"},
      {{game + "/good.txt"},
       false,
       "zephrin: '" + game +
           "/good.txt' is a file, not a game folder: give the folder that holds "
           "Data/ or Data.bin"},
      {{game + "/Data.bin"}, false, "zephrin: game folder '" + game + "/Data.bin' does not exist"},
      {{game + "/pack/Data.bin"},
       false,
       "zephrin: '" + game +
           "/pack/Data.bin' is a file, not a game folder: give the folder that "
           "holds it, '" +
           game + "/pack'"},
  };
  for (const Case& c : cases) {
    // Fresh options for each row, because a parse does not clear what an earlier one stored.
    PlayerOptions o;
    std::string error;
    const bool ok = ParsePlayerArgs(c.args, o, error);
    // The row without arguments has no args[0] to name it by.
    const std::string what = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(ok, c.ok) << what << ": " << error;
    if (!c.ok) {
      // Searching backwards from position 0 can only match at the very start, so this compares the
      // beginning of the message and lets the rest vary.
      EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
  }
  PlayerOptions o;
  std::string error;
  ASSERT_TRUE(
      ParsePlayerArgs({"--replay", game + "/good.txt", "--exit-after", "300", game}, o, error));
  EXPECT_EQ(o.gameDir, game);
  EXPECT_EQ(o.exitAfter, 300);
  EXPECT_EQ(o.scale, 1) << "without --scale the window keeps the engine's size";
  ASSERT_TRUE(ParsePlayerArgs({"--scale", "3", game}, o, error));
  EXPECT_EQ(o.scale, 3);
  // A recording made in a stage starts there; the command line's --stage wins.
  PlayerOptions staged;
  ASSERT_TRUE(ParsePlayerArgs({"--replay", game + "/staged.txt", game}, staged, error)) << error;
  // The list name BONUS becomes number 2, and the part after the colon is the position.
  EXPECT_EQ(staged.stageList, 2);
  EXPECT_EQ(staged.stagePos, 1);
  EXPECT_EQ(staged.character, 1);
  PlayerOptions chosen;
  ASSERT_TRUE(
      ParsePlayerArgs({"--replay", game + "/staged.txt", "--stage", "1:0", game}, chosen, error));
  EXPECT_EQ(chosen.stageList, 1);
  // The recording asks for player 1, but a --stage on the command line replaces its options as a
  // whole, so the player does not carry over.
  EXPECT_EQ(chosen.character, 0);
  // The last parse into these options was the one with --scale 3 and no replay; the script of the
  // first parse is still there. Its comment line makes no entry, which leaves the ticks 0, 30 and
  // 90. The assertion stops the test before the index below could go past the end.
  ASSERT_EQ(o.replayScript.entries.size(), 3u);
  EXPECT_EQ(o.replayScript.entries[2].tick, 90u);

  // Each numeric option lands in its own field.
  PlayerOptions n;
  ASSERT_TRUE(ParsePlayerArgs({"--window-size", "1", "--close-dialog-after", "40", "--stage",
                               "bonus:3", "--player", "2", game},
                              n, error));
  EXPECT_EQ(n.windowSize, 1);
  EXPECT_EQ(n.closeDialogAfterMs, 40);
  // List names ignore case: "bonus" gives the same 2 as the recording's "BONUS".
  EXPECT_EQ(n.stageList, 2);
  EXPECT_EQ(n.stagePos, 3);
  EXPECT_EQ(n.character, 2);
}

}  // namespace
}  // namespace zephrin::app
