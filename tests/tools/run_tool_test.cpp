// The headless runner and the pack tools, run as the separate program a user runs.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/game_builder.h"

namespace zephrin {
namespace {

using nlohmann::json;
using testing::RunTool;
using testing::TempDir;

json ReadJson(const std::filesystem::path& p) {
  std::ifstream in(p);
  return json::parse(in);
}

std::string Q(const std::filesystem::path& p) {
  return "'" + p.string() + "'";
}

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
  while (std::getline(in, line)) {
    EXPECT_EQ(line.substr(0, line.find(' ')), std::to_string(n));
    EXPECT_EQ(line.size() - line.find(' ') - 1, 16u);
    ++n;
  }
  EXPECT_EQ(n, 5);
  const testing::Bytes head = testing::ReadFile(png);
  ASSERT_GE(head.size(), 24u);
  EXPECT_EQ(head[1], 'P');
  EXPECT_EQ(head[19], 320 & 0xFF);  // IHDR width low byte (320 = 0x140)
  EXPECT_EQ(head[23], 240);
  EXPECT_TRUE(std::filesystem::exists(audio));
  EXPECT_TRUE(std::filesystem::exists(ui));
}

TEST(RunTool, WrongArgumentsExitWith2AndOneLine) {
  TempDir dir;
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
  for (const std::string& args : cases) {
    std::string err;
    EXPECT_EQ(RunTool(args, nullptr, &err), 2) << args;
    EXPECT_FALSE(err.empty()) << args;
  }
}

}  // namespace
}  // namespace zephrin
