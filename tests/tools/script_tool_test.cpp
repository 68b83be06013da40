// zephrin-tool compile and check, run as a game author would.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "support/game_builder.h"

namespace zephrin::testing {
namespace {

using Json = nlohmann::json;

// Ends every line with CR LF, the last one included, so element i of the list is source line i +
// 1. The line numbers the tests below expect rest on this.
std::string Crlf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

// The name is relative to Data/Scripts and may hold a subfolder, as in "Objects/Thing.txt". The
// same relative name is what compile takes as its argument and what the configs list.
void WriteScript(const TempDir& game, const std::string& name,
                 const std::vector<std::string>& lines) {
  WriteFile(game.path() / "Data" / "Scripts" / name, Crlf(lines));
}

// Builds StageConfig.bin field by field, and the order of the pushes is the file's layout: the
// flag byte, 96 zero bytes, the script count, the script names, then a zero count of sound
// effects. The names are written whether or not such scripts exist, which lets a test name a
// missing one.
void WriteStageConfig(const TempDir& game, const std::string& folder, bool shared,
                      const std::vector<std::string>& scripts) {
  Bytes b;
  b.push_back(shared ? 1 : 0);
  b.insert(b.end(), 96, 0);
  // The count is a single byte, so a list of more than 255 names would wrap and no longer match
  // the names that follow.
  b.push_back(static_cast<uint8_t>(scripts.size()));
  for (const std::string& s : scripts) PutText(b, s);
  b.push_back(0);  // no stage sound effects
  WriteFile(game.path() / "Data" / "Stages" / folder / "StageConfig.bin", b);
}

TEST(CompileTool, PrintsWordsRecordsSubsAndDiagnostics) {
  TempDir game;
  WriteScript(game, "Objects/Thing.txt",
              {"subObjectMain", "Object.Value0=5", "if Object.Value0 >= 5", "Bogus(1)", "endif",
               "endsub", "subObjectDraw", "endsub"});
  std::string out;
  // One diagnostic is enough for exit code 1, yet the output is still complete JSON with the code
  // of the lines that did compile.
  EXPECT_EQ(RunTool("compile Objects/Thing.txt --data '" + game.str() + "'", &out), 1);
  const Json j = Json::parse(out);
  // The assignment takes six words: opcode 1, then 1,0,14 for Object.Value0 and 2,5 for the
  // constant 5. The if takes eight: opcode 21, 2,0 for jump record 0, then its two operands. That
  // puts endif (26) at position 14, the End of ObjectMain at 15 and the End of ObjectDraw at 16.
  EXPECT_EQ(j["code"], Json::parse("[1,1,0,14,2,5,21,2,0,1,0,14,2,5,26,0,0]"));
  // The if has no else: 14 is the position of its endif and 15 the word after it.
  EXPECT_EQ(j["jump"], Json::parse("[14,15]"));
  // The line of each instruction's opcode word (the failed Bogus line compiled to nothing).
  EXPECT_EQ(j["lines"], Json::parse("[2,0,0,0,0,0,3,0,0,0,0,0,0,0,5,6,8]"));
  // Each pair is where the sub's code starts and where its jump records start. ObjectMain fills
  // words 0 to 15 and uses two record entries, so ObjectDraw begins at 16 and 2.
  EXPECT_EQ(j["subs"], Json::parse(R"({"ObjectMain":[0,0],"ObjectDraw":[16,2]})"));
  ASSERT_EQ(j["diagnostics"].size(), 1u);
  EXPECT_EQ(j["diagnostics"][0]["line"], 4);
  EXPECT_EQ(j["diagnostics"][0]["message"], "unknown function 'Bogus'");
  EXPECT_EQ(j["diagnostics"][0]["column"], 1);
  // Columns count from 1 and the end lies one past the name: the five letters of Bogus span 1 to
  // 6.
  EXPECT_EQ(j["diagnostics"][0]["endColumn"], 6);
}

// The listing names every operand kind as a script writes it (the index modes, a register index,
// a global by its name, a string), the source line of each instruction, and the jump record of
// each block with its targets, relative to the sub as the records hold them.
TEST(CompileTool, ListingShowsOpcodesOperandsLinesAndRecords) {
  TempDir game;
  GameConfigDesc config;
  // The order gives the index: Score is second, so the listing shows it as Global[1].
  config.globals = {{"Lives", 3}, {"Score", 0}};
  WriteGameConfig(game.path(), config);
  WriteScript(game, "T.txt",
              {"subObjectMain", "Object[+1].XPos=TempValue0", "Object[ArrayPos1].Value2=0",
               "Score+=Object[-3].Frame", "while TempValue1<3", "TempValue1++", "loop", "endsub",
               "subObjectStartup", "LoadSpriteSheet(\"Items/Ring.gif\")", "switch Object.State",
               "case 1", "case 3", "Object.Frame=2", "break", "default",
               "Object[TempObjectPos].Frame=Bogus", "endswitch", "endsub"});
  std::string out;
  // An unknown variable also makes the exit code 1, but unlike an unknown function its line is
  // still compiled, with Object.Type in its place.
  EXPECT_EQ(RunTool("compile T.txt --listing --data '" + game.str() + "'", &out), 1);
  // Positions add up from operand sizes: a plain variable is 3 words, an indexed one 5, a constant
  // 2. The first Equal is 1 + 5 + 3 = 9 words, so the next starts at 9, and that one is 1 + 5 + 2
  // = 8, giving 17. Positions restart at 0 in each sub. The switch record covers every value from
  // the lowest case to the highest, so the unwritten case 2 goes to the default at 20.
  EXPECT_EQ(out,
            "; Data/Scripts/T.txt compiled as type 2: position in the sub, source line, "
            "instruction\n"
            "subObjectMain  ; code 0, jump records from 0\n"
            "     0     2  Equal Object[+1].XPos, TempValue0\n"
            "     9     3  Equal Object[ArrayPos1].Value2, 0\n"
            "    17     4  Add Global[1] (Score), Object[-3].Frame\n"
            "    28     5  WLower 0, TempValue1, 3  ; record 0: test at 28, end -> 41\n"
            "    36     6  Inc TempValue1\n"
            "    40     7  loop\n"
            "    41     8  End\n"
            "subObjectStartup  ; code 42, jump records from 2\n"
            "     0    10  LoadSpriteSheet \"Items/Ring.gif\"\n"
            "     7    11  switch 0, Object.State  ; record 0: cases 1 -> 13, 2 -> 20, 3 -> 13, "
            "default -> 20, end -> 30\n"
            "    13    14  Equal Object.Frame, 2\n"
            "    19    15  break\n"
            "    20    17  Equal Object[TempObjectPos].Frame, Object.Type\n"
            "    29    18  endswitch\n"
            "    30    19  End\n"
            "; line 17: unknown variable 'Bogus' (compiled as Object.Type)\n");
}

// A packed game, with and without its loose files beside the pack, compiles the same.
TEST(CompileTool, APackedGameCompilesFromItsPack) {
  TempDir game, packed;
  WriteScript(game, "Objects/Thing.txt", {"subObjectMain", "Object.Value0=5", "endsub"});
  // The script has to be on disk before this, since the pack is made from the folder. A failed
  // pack ends the test here, as the compiles below would only fail for lack of it.
  ASSERT_EQ(RunTool("pack '" + game.str() + "' '" + (game.path() / "Data.bin").string() + "'"), 0);
  ASSERT_EQ(RunTool("pack '" + game.str() + "' '" + (packed.path() / "Data.bin").string() + "'"),
            0);
  for (const TempDir* dir : {&game, &packed}) {
    std::string out;
    EXPECT_EQ(RunTool("compile Objects/Thing.txt --data '" + dir->str() + "'", &out), 0) << out;
    EXPECT_EQ(Json::parse(out)["code"], Json::parse("[1,1,0,14,2,5,0]"));
  }
}

TEST(CompileTool, PlayerSlotsAndArguments) {
  TempDir game;
  WriteScript(game, "Player.txt", {"subPlayerMain", "endsub", "subPlayerState3", "endsub"});
  std::string out;
  // With a slot the file compiles as a player script; the listing above shows type 2 when none is
  // given. The empty PlayerMain still takes one word, its End, so PlayerState3 starts at 1.
  EXPECT_EQ(RunTool("compile Player.txt --slot 0 --data '" + game.str() + "'", &out), 0);
  EXPECT_EQ(Json::parse(out)["subs"], Json::parse(R"({"PlayerMain":[0,0],"PlayerState3":[1,0]})"));

  // Exit code 2 means the command itself was refused: no script named, a slot out of range, or a
  // data folder that is not there.
  EXPECT_EQ(RunTool("compile --data '" + game.str() + "'"), 2);
  EXPECT_EQ(RunTool("compile Player.txt --slot 256 --data '" + game.str() + "'"), 2);
  EXPECT_EQ(RunTool("compile Player.txt --data '" + game.str() + "/nowhere'"), 2);
  // A missing script is a problem of the game, not of the command: exit code 1, with the reason in
  // the same JSON diagnostics as a compile error.
  EXPECT_EQ(RunTool("compile Missing.txt --data '" + game.str() + "'", &out), 1);
  EXPECT_EQ(Json::parse(out)["diagnostics"][0]["message"], "file does not exist");
}

TEST(CheckTool, ReportsProblemsWithFileAndLine) {
  TempDir game;
  GameConfigDesc desc;
  desc.scripts = {"Shared.txt"};
  desc.globals = {{"Score", 0}};
  desc.players = {{"Hero.ani", "Hero.txt", "HERO"}};
  // Zone1 appears twice to test that its scripts are reported once, and Zone2 gets no folder on
  // purpose.
  desc.regular = {{"Zone1", "1", "ZONE 1"}, {"Zone1", "2", "ZONE 1"}, {"Zone2", "1", "ZONE 2"}};
  WriteGameConfig(game.path(), desc);
  // Gone.txt is never written, so the report must name the config that asks for it.
  WriteStageConfig(game, "Zone1", true, {"Broken.txt", "Gone.txt"});
  WriteScript(game, "Shared.txt", {"subObjectMain", "Score += 1", "endsub"});
  WriteScript(game, "Broken.txt",
              {"subObjectMain",                 // 1
               "Object.Valeu0 = 1",             // 2: unknown variable
               "if TempValue0 = 1",             // 3: no comparison
               "Add(TempValue0)",               // 4: too few operands
               "Object[ArrayPos2].Value0 = 1",  // 5: unknown index
               "switch TempValue0",             // 6: no endswitch
               "case 1"});
  WriteScript(game, "Hero.txt", {"subPlayerState 300", "endsub", "subPlayerMain"});
  std::string out, err;
  EXPECT_EQ(RunTool("check --data '" + game.str() + "'", &out, &err), 1);
  // Each entry is searched for in the whole output, so neither the order of the problems nor
  // further lines matter.
  const std::string expected[] = {
      "Data/Scripts/Broken.txt:2: unknown variable 'Object.Valeu0' (compiled as Object.Type)",
      "Data/Scripts/Broken.txt:3: 'if' without a comparison",
      "Data/Scripts/Broken.txt:4: Add takes 2 operands, 1 given",
      "Data/Scripts/Broken.txt:5: unknown index 'ArrayPos2' (compiled as 0)",
      "Data/Scripts/Broken.txt:6: 'switch' without 'endswitch'",
      "Data/Scripts/Gone.txt: file does not exist (named by Data/Stages/Zone1/StageConfig.bin)",
      "Data/Stages/Zone2: no such stage folder",
      "Data/Scripts/Hero.txt:1: 'subPlayerState' number 300 lies outside 0-255",
      "Data/Scripts/Hero.txt:3: 'subPlayerMain' has no 'endsub'",
  };
  for (const std::string& line : expected) {
    EXPECT_NE(out.find(line), std::string::npos) << line << "\n--- got:\n" << out;
  }
  // Shared.txt uses Score, so it stays out of the report only if check takes the globals from the
  // game config.
  EXPECT_EQ(out.find("Shared.txt"), std::string::npos) << out;  // Score is a global
  // Each problem once, although Zone1 is named by two entries.
  EXPECT_EQ(out.find("Broken.txt:2:"), out.rfind("Broken.txt:2:"));
}

// The rest of the game is missing here (check_tool_test.cpp has a whole clean game); its scripts
// alone give no problem.
TEST(CheckTool, CleanScriptsReportNothing) {
  TempDir game;
  GameConfigDesc desc;
  desc.scripts = {"Shared.txt"};
  desc.regular = {{"Zone1", "1", "ZONE 1"}};
  WriteGameConfig(game.path(), desc);
  WriteStageConfig(game, "Zone1", true, {"Stage.txt"});
  WriteScript(game, "Shared.txt", {"subObjectMain", "TempValue0++", "endsub"});
  // The alias has to resolve to 3 as a case label, and the switch is closed, so neither gives a
  // problem.
  WriteScript(game, "Stage.txt",
              {"#alias 3: THREE", "subObjectMain", "switch Object.State", "case THREE",
               "Object.Value0 = 1", "endswitch", "endsub"});
  std::string out;
  // The exit code is left unchecked, because the missing rest of the game is reported too. Script
  // problems are told apart by the path they begin with.
  RunTool("check --data '" + game.str() + "'", &out);
  EXPECT_EQ(out.find("Data/Scripts/"), std::string::npos) << out;
  // An unknown option gives 2, not the 1 of a game with problems, even though the data folder is
  // valid.
  EXPECT_EQ(RunTool("check --data '" + game.str() + "' --bad"), 2);
}

}  // namespace
}  // namespace zephrin::testing
