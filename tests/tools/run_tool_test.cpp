// The headless runner and the pack tools, run as the separate program a user runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/game_builder.h"
#include "support/stage_builder.h"

namespace zephrin {
namespace {

using nlohmann::json;
using testing::RunTool;
using testing::TempDir;

// Throws if the file is absent or isn't valid JSON, so a run that exits 0 without writing its
// state still fails the test.
json ReadJson(const std::filesystem::path& p) {
  std::ifstream in(p);
  return json::parse(in);
}

// Single quotes keep a path with spaces together as one argument. Nothing is escaped, so the path
// itself must not contain a single quote.
std::string Q(const std::filesystem::path& p) {
  return "'" + p.string() + "'";
}

// Other tests lean on these counts: list 0 (PRESENTATION) holds one stage, list 1 (REGULAR) holds
// two and SPECIAL none. Adding a stage here changes the ranges expected in the --stage error
// messages.
testing::GameConfigDesc SampleDesc() {
  testing::GameConfigDesc desc;
  desc.title = "Sample";
  desc.globals = {{"Lives", 3}, {"Score", -2}};
  desc.presentation = {{"Title", "1", "TITLE"}};
  desc.regular = {{"Zone", "1", "ZONE 1"}, {"Zone", "2", "ZONE 2"}};
  return desc;
}

TEST(RunTool, EmptyFolderReportsDefaultTitleAndMenuMode) {
  TempDir dir;
  const auto state = dir.path() / "s.json";
  ASSERT_EQ(RunTool("run --data " + Q(dir.path()) + " --ticks 1 --state " + Q(state)), 0);
  const json j = ReadJson(state);
  EXPECT_EQ(j["title"], "Zephrin Engine (Using Data Folder)");
  EXPECT_EQ(j["engineMode"], 0);
  EXPECT_EQ(j["ticks"], 1);
  EXPECT_EQ(j["running"], 1);
}

// The same game is run from loose files and from a pack, and the two state dumps are compared.
// Loose files come up in mode 0, while the pack goes straight to mode 1 at the first PRESENTATION
// stage, list 0 position 0.
TEST(RunTool, PackedGameReportsTheSameAsLooseWithoutTheSuffix) {
  TempDir loose, packed;
  testing::WriteGameConfig(loose.path(), SampleDesc());
  ASSERT_EQ(RunTool("pack " + Q(loose.path()) + " " + Q(packed.path() / "Data.bin")), 0);
  const auto s1 = loose.path() / "s.json", s2 = packed.path() / "s.json";
  ASSERT_EQ(RunTool("run --data " + Q(loose.path()) + " --ticks 3 --state " + Q(s1)), 0);
  ASSERT_EQ(RunTool("run --data " + Q(packed.path()) + " --ticks 3 --state " + Q(s2)), 0);
  const json a = ReadJson(s1), b = ReadJson(s2);
  EXPECT_EQ(a["title"], "Sample (Using Data Folder)");
  EXPECT_EQ(b["title"], "Sample");
  EXPECT_EQ(a["engineMode"], 0);
  EXPECT_EQ(b["engineMode"], 1);
  // The negative Score shows that globals keep their sign through the config file and the dump.
  EXPECT_EQ(a["globals"], (json{{"Lives", 3}, {"Score", -2}}));
  EXPECT_EQ(a["globals"], b["globals"]);
  EXPECT_EQ(a["stageLists"], b["stageLists"]);
  EXPECT_EQ(b["stage"]["ActiveList"], 0);
  EXPECT_EQ(b["stage"]["ListPos"], 0);

  // Unpacking gives back the loose files byte for byte.
  TempDir unpacked;
  ASSERT_EQ(RunTool("unpack " + Q(packed.path() / "Data.bin") + " " + Q(unpacked.path())), 0);
  EXPECT_EQ(testing::ReadFile(unpacked.path() / "Data/Game/GameConfig.bin"),
            testing::ReadFile(loose.path() / "Data/Game/GameConfig.bin"));
}

TEST(RunTool, WritesHashesPngAndLogs) {
  TempDir dir;
  const auto hashes = dir.path() / "h.txt", png = dir.path() / "f.png";
  const auto audio = dir.path() / "a.log", ui = dir.path() / "u.log";
  ASSERT_EQ(RunTool("run --data " + Q(dir.path()) + " --ticks 5 --hashes " + Q(hashes) + " --png " +
                    Q(png) + " --audio-log " + Q(audio) + " --ui-log " + Q(ui)),
            0);
  std::ifstream in(hashes);
  std::string line;
  int n = 0;
  // A line is the tick number, a space and 16 characters of hash. For tick 0 the space is at index
  // 1 and the line is 18 long, so 18 - 1 - 1 = 16. Comparing the number with n also catches a tick
  // that is skipped, repeated or out of order.
  while (std::getline(in, line)) {
    EXPECT_EQ(line.substr(0, line.find(' ')), std::to_string(n));
    EXPECT_EQ(line.size() - line.find(' ') - 1, 16u);
    ++n;
  }
  EXPECT_EQ(n, 5);
  const testing::Bytes head = testing::ReadFile(png);
  // Width and height are big-endian after the 8-byte signature and the 8 bytes of chunk length and
  // type: width in bytes 16 to 19, height in 20 to 23. The size must be asserted first, as the
  // checks below index up to byte 23.
  ASSERT_GE(head.size(), 24u);
  EXPECT_EQ(head[1], 'P');
  EXPECT_EQ(head[19], 320 & 0xFF);  // IHDR width low byte (320 = 0x140)
  EXPECT_EQ(head[23], 240);
  EXPECT_TRUE(std::filesystem::exists(audio));
  EXPECT_TRUE(std::filesystem::exists(ui));
}

TEST(RunTool, WrongArgumentsExitWith2AndOneLine) {
  TempDir dir;
  // Both files start with a good line and go wrong on the second, so the whole input has to be
  // checked. The second file gives the number 5 twice.
  testing::WriteFile(dir.path() / "bad.txt", std::string("0 R\n5 X\n"));
  testing::WriteFile(dir.path() / "order.txt", std::string("5 R\n5 L\n"));
  const std::string cases[] = {
      "",
      "frobnicate",
      "run --ticks",
      "run --ticks -3",
      "run --bogus 1",
      "run --data " + Q(dir.path() / "missing"),
      "run --data " + Q(dir.path()) + " --input " + Q(dir.path() / "bad.txt"),
      "run --data " + Q(dir.path()) + " --input " + Q(dir.path() / "order.txt"),
      "run --data " + Q(dir.path()) + " --input " + Q(dir.path() / "none.txt"),
      "pack",
      "pack " + Q(dir.path() / "missing") + " out.bin",
      "unpack " + Q(dir.path() / "missing.bin") + " " + Q(dir.path()),
  };
  // The error text is declared afresh for each case, so a message left from an earlier one cannot
  // satisfy the check. EXPECT lets the remaining cases run after a failure.
  for (const std::string& args : cases) {
    std::string err;
    EXPECT_EQ(RunTool(args, nullptr, &err), 2) << args;
    EXPECT_FALSE(err.empty()) << args;
  }
}

// A game with one REGULAR stage whose object counts its frames.
void WriteStageGame(const std::filesystem::path& dir) {
  testing::GameConfigDesc desc = SampleDesc();
  // Two characters make 1 the highest index --player accepts.
  desc.players = {{"Hero.ani", "Hero.txt", "HERO"}, {"Other.ani", "Other.txt", "OTHER"}};
  testing::WriteGameConfig(dir, desc);
  testing::StageConfigDesc config;
  config.scripts = {"Counter.txt"};
  testing::StageFolderDesc stage;
  stage.config = config;
  testing::WriteStageFolder(dir, "Zone", stage);
  testing::ActDesc act;
  act.objects = {{2, 0, 40, 40}};
  // Only act 2 is written. It belongs to the second REGULAR entry, position 1, which is why the
  // stage test asks for REGULAR:1 and expects ActNo 2.
  testing::WriteAct(dir, "Zone", "2", act);
  testing::WriteFile(dir / "Data/Scripts/Counter.txt",
                     std::string("subObjectMain\r\nObject.Value0++\r\nendsub\r\n"));
}

// A list can be given by name or by number, and the name in either case: REGULAR:1, 1:1 and
// regular:1 must all lead to the same stage.
TEST(RunTool, StageOptionStartsInThatStageWithThatCharacter) {
  TempDir dir;
  WriteStageGame(dir.path());
  const auto s1 = dir.path() / "s1.json", s2 = dir.path() / "s2.json";
  ASSERT_EQ(RunTool("run --data " + Q(dir.path()) + " --ticks 4 --stage REGULAR:1 --player 1 " +
                    "--state " + Q(s1)),
            0);
  ASSERT_EQ(
      RunTool("run --data " + Q(dir.path()) + " --ticks 4 --stage 1:1 --player 1 --state " + Q(s2)),
      0);
  json a = ReadJson(s1);
  EXPECT_EQ(a["engineMode"], 1);
  EXPECT_EQ(a["stageMode"], 1);
  EXPECT_EQ(a["stage"]["ActiveList"], 1);
  EXPECT_EQ(a["stage"]["ListPos"], 1);
  EXPECT_EQ(a["stage"]["ActNo"], 2);
  EXPECT_EQ(a["stage"]["Folder"], "Zone");
  // Stops the test before entry 0 of an empty list is read.
  ASSERT_FALSE(a["entities"].empty());
  EXPECT_EQ(a["entities"][0]["Slot"], 32);
  EXPECT_EQ(a["entities"][0]["Values"][0], 3);  // loaded on tick 0, ran on ticks 1-3
  // The title is left out so that the comparison covers the simulation state. Everything else in
  // the two dumps must match.
  a.erase("title");
  json b = ReadJson(s2);
  b.erase("title");
  EXPECT_EQ(a, b);

  // From a pack, which would otherwise start the first PRESENTATION stage with character 0.
  TempDir packed;
  ASSERT_EQ(RunTool("pack " + Q(dir.path()) + " " + Q(packed.path() / "Data.bin")), 0);
  const auto s3 = packed.path() / "s3.json";
  ASSERT_EQ(RunTool("run --data " + Q(packed.path()) + " --ticks 4 --stage regular:1 --player 1 " +
                    "--state " + Q(s3)),
            0);
  // Compared section by section, because a packed run differs from a loose one elsewhere, for
  // instance in its title.
  const json c = ReadJson(s3);
  EXPECT_EQ(c["stage"], a["stage"]);
  EXPECT_EQ(c["entities"], a["entities"]);
  EXPECT_EQ(c["players"], a["players"]);
}

// The cases cover the form of the option first, then its range. List 4 is just past SPECIAL (3),
// position 2 just past the two REGULAR stages, and character 2 just past the two in the game.
TEST(RunTool, StageOptionMistakesExitWith2AndSayWhy) {
  TempDir dir;
  WriteStageGame(dir.path());
  const std::pair<std::string, std::string> cases[] = {
      {"--stage 1", "--stage takes LIST:POS"},
      {"--stage 4:0", "--stage takes LIST:POS"},
      {"--stage WATER:0", "--stage takes LIST:POS"},
      {"--stage 1:x", "--stage takes LIST:POS"},
      {"--player 1", "--player goes with --stage"},
      {"--stage 1:2", "--stage 1:2: the REGULAR list (1) holds 2 stages, positions 0 to 1"},
      {"--stage SPECIAL:0", "--stage SPECIAL:0: the SPECIAL list (3) holds no stages"},
      {"--stage 1:0 --player 2", "the game has 2 characters (0 to 1)"},
  };
  for (const auto& [args, message] : cases) {
    std::string err;
    EXPECT_EQ(RunTool("run --data " + Q(dir.path()) + " " + args, nullptr, &err), 2) << args;
    EXPECT_NE(err.find(message), std::string::npos) << args << ": " << err;
  }
}

// These messages are warnings: the exit code stays 0 throughout. The folder is completed step by
// step, and each message must go away once its cause is gone.
TEST(RunTool, SaysWhatAFolderWithoutAGameHolds) {
  TempDir empty, game;
  testing::WriteGameConfig(game.path(), SampleDesc());
  std::string err;
  ASSERT_EQ(RunTool("run --data " + Q(empty.path()), nullptr, &err), 0);
  EXPECT_NE(err.find("holds neither Data.bin nor Data/Game/GameConfig.bin"), std::string::npos)
      << err;
  EXPECT_NE(err.find("Data/Game/SystemText.gif, which is missing too"), std::string::npos) << err;
  ASSERT_EQ(RunTool("run --data " + Q(game.path()), nullptr, &err), 0);
  EXPECT_EQ(err.find("GameConfig.bin"), std::string::npos) << err;
  EXPECT_NE(err.find("SystemText.gif, which is missing:"), std::string::npos) << err;
  // Six bytes of GIF header are enough here, since the test is about the file being there and not
  // about its picture. The palette is 256 colours of 3 bytes.
  testing::WriteFile(game.path() / "Data/Game/SystemText.gif", std::string("GIF89a"));
  testing::WriteFile(game.path() / "Data/Palettes/MasterPalette.act", testing::Bytes(768));
  ASSERT_EQ(RunTool("run --data " + Q(game.path()), nullptr, &err), 0);
  // The same string served the earlier runs, so this also relies on RunTool replacing its content
  // instead of appending.
  EXPECT_EQ(err, "");
  ASSERT_EQ(RunTool("run --data " + Q(game.path()) + " --stage 1:0", nullptr, &err), 0);
  EXPECT_EQ(err, "");
  // A pack beside the loose files wins: said only once a loose file changed after the pack was
  // written, as its edits would not show (a pack just made from them is up to date).
  ASSERT_EQ(RunTool("pack " + Q(game.path()) + " " + Q(game.path() / "Data.bin")), 0);
  ASSERT_EQ(RunTool("run --data " + Q(game.path()), nullptr, &err), 0);
  EXPECT_EQ(err, "");
  // The time is set explicitly, two seconds past the pack's, because simply rewriting the file
  // could leave both with the same timestamp on a file system that stores coarse times.
  std::filesystem::last_write_time(
      game.path() / "Data/Palettes/MasterPalette.act",
      std::filesystem::last_write_time(game.path() / "Data.bin") + std::chrono::seconds(2));
  ASSERT_EQ(RunTool("run --data " + Q(game.path()), nullptr, &err), 0);
  EXPECT_NE(err.find("Data.bin is in use; the loose files under Data/ are not read"),
            std::string::npos)
      << err;
}

// A Data.bin that is no pack, or a pack without a game, is named for what it is: the engine
// reads it anyway and shows a black picture.
TEST(RunTool, SaysWhatIsWrongWithAPack) {
  TempDir game;
  testing::WriteGameConfig(game.path(), SampleDesc());
  testing::WriteFile(game.path() / "Data/Palettes/MasterPalette.act", testing::Bytes(768));
  const std::filesystem::path pack = game.path() / "Data.bin";
  ASSERT_EQ(RunTool("pack " + Q(game.path()) + " " + Q(pack)), 0);
  const testing::Bytes whole = testing::ReadFile(pack);
  // Guards the iterator arithmetic below, which takes the first 3 bytes and drops the last 10.
  ASSERT_GT(whole.size(), 20u);
  TempDir noConfig;
  // With the palette as its only file, this folder gives a well-formed pack that lacks just the
  // config.
  testing::WriteFile(noConfig.path() / "Data/Palettes/MasterPalette.act", testing::Bytes(768));
  ASSERT_EQ(RunTool("pack " + Q(noConfig.path()) + " " + Q(noConfig.path() / "Data.bin")), 0);
  const testing::Bytes packWithoutConfig = testing::ReadFile(noConfig.path() / "Data.bin");
  // A null message means the run must print nothing. The intact pack is the control case: it shows
  // that the warnings come from the damage and not from packs in general.
  const struct {
    testing::Bytes bytes;
    const char* message;
  } cases[] = {
      {{}, "Data.bin is not a game pack (it is empty)"},
      {{whole.begin(), whole.begin() + 3},
       "Data.bin is not a game pack (pack too short for its header)"},
      {{whole.begin(), whole.end() - 10}, "Data.bin is not a game pack (content of Data/"},
      {packWithoutConfig, "Data.bin holds no Data/Game/GameConfig.bin"},
      {whole, nullptr},
  };
  for (const auto& c : cases) {
    // A fresh folder for each case leaves Data.bin as the only game data, so no loose file can
    // affect the message.
    TempDir dir;
    testing::WriteFile(dir.path() / "Data.bin", c.bytes);
    std::string err;
    ASSERT_EQ(RunTool("run --data " + Q(dir.path()), nullptr, &err), 0);
    if (c.message == nullptr) {
      EXPECT_EQ(err, "");
    } else {
      EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
  }
}

// Every command the tool lists answers --help and -h alike: its usage, what it does, its options
// one a line, examples. A command added without the common parser shows here.
TEST(Tool, EverySubcommandAnswersHelp) {
  // The names are taken from the tool's own listing, so a new command is covered without editing
  // this test.
  std::string out;
  ASSERT_EQ(RunTool("--help", &out), 0);
  std::vector<std::string> names;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    // A command's line: two spaces, then its name (an option's starts with a dash).
    if (line.size() > 2 && line.rfind("  ", 0) == 0 && line[2] != ' ' && line[2] != '-') {
      // For a line such as "  run  ..." the next space is at index 5, so 5 - 2 = 3 characters are
      // taken from index 2. With no space after the name, the count runs past the end and substr
      // stops at the line's end.
      names.push_back(line.substr(2, line.find(' ', 2) - 2));
    }
  }
  // Without this check, a change in the listing's layout could leave names empty and the loop
  // below would pass without testing anything.
  for (const char* name : {"run", "pack", "unpack", "compile", "check", "make-video", "soak"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name << "\n" << out;
  }
  for (const std::string& name : names) {
    if (name == "export") continue;  // its kinds each answer (ExportWeb tests)
    for (const char* flag : {"--help", "-h"}) {
      // Adds the command and flag to any failure below, which would otherwise not say which round
      // it came from.
      SCOPED_TRACE(name + " " + flag);
      std::string usage;
      EXPECT_EQ(RunTool(name + " " + flag, &usage), 0);
      // A result of 0 means the usage starts with this text; a match further in does not count.
      EXPECT_EQ(usage.rfind("usage: zephrin-tool " + name, 0), 0u) << usage;
      EXPECT_NE(usage.find("\nOptions:\n"), std::string::npos) << usage;
      EXPECT_NE(usage.find("\n  -h, --help "), std::string::npos) << usage;
      EXPECT_NE(usage.find("\nexample: "), std::string::npos) << usage;
    }
  }
}

}  // namespace
}  // namespace zephrin
