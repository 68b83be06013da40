// Exports of games from others: a title that would run commands from the launcher or break the
// desktop entry is refused before anything is written, an existing archive is kept unless told
// otherwise, and a web page is never written over the root or over a folder of other files.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/game_builder.h"

namespace zephrin {
namespace {

namespace fs = std::filesystem;
using testing::RunTool;
using testing::TempDir;
using testing::WriteFile;

std::string Q(const fs::path& p) {
  return "'" + p.string() + "'";
}

void WriteGame(const fs::path& dir, const std::string& title) {
  testing::GameConfigDesc desc;
  desc.title = title;
  testing::WriteGameConfig(dir, desc);
}

TEST(ExportLinux, RefusesTitlesThatLeaveTheirLineAndKeepsAnExistingArchive) {
  TempDir dir;
  WriteFile(dir.path() / "player", std::string("#!/bin/sh\n"));
  const std::string player = " --player " + Q(dir.path() / "player");
  for (const std::string title : {"Evil\ntouch /tmp/pwned", "Tab\there", "Bell\x07"}) {
    SCOPED_TRACE(title);
    TempDir game;
    WriteGame(game.path(), title);
    std::string err;
    EXPECT_EQ(RunTool("export linux " + Q(game.path()) + " " + Q(dir.path() / "out") + player,
                      nullptr, &err),
              2);
    EXPECT_NE(err.find("printable ASCII"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir.path() / "out"));
    EXPECT_FALSE(fs::exists(dir.path() / "out.tar.gz"));
  }
  // Shell and desktop-entry characters in a printable title stay text.
  TempDir game;
  WriteGame(game.path(), "A \"$(touch x)\" `y` \\n game");
  WriteFile(dir.path() / "kept.tar.gz", std::string("someone's archive"));
  const std::string args = "export linux " + Q(game.path()) + " " + Q(dir.path() / "kept") + player;
  std::string err;
  EXPECT_EQ(RunTool(args, nullptr, &err), 2);
  EXPECT_NE(err.find("--force"), std::string::npos) << err;
  EXPECT_EQ(testing::ReadFile(dir.path() / "kept.tar.gz"),
            testing::Bytes({'s', 'o', 'm', 'e', 'o', 'n', 'e', '\'', 's', ' ', 'a', 'r', 'c', 'h',
                            'i', 'v', 'e'}));
  ASSERT_EQ(RunTool(args + " --force", nullptr, &err), 0) << err;
  const testing::Bytes entry = testing::ReadFile(dir.path() / "kept/kept.desktop");
  EXPECT_NE(
      std::string(entry.begin(), entry.end()).find("\nName=A \"$(touch x)\" `y` \\\\n game\n"),
      std::string::npos);
  // The launcher, run, starts the player and nothing else.
  fs::create_directories(dir.path() / "cwd");
  EXPECT_EQ(std::system(("cd " + Q(dir.path() / "cwd") + " && sh " + Q(dir.path() / "kept/kept") +
                         " >/dev/null 2>&1")
                            .c_str()),
            0);
  EXPECT_TRUE(fs::is_empty(dir.path() / "cwd"));
}

TEST(ExportWeb, RefusesTheRootAndFoldersOfOtherFiles) {
  TempDir dir;
  WriteGame(dir.path() / "game", "Page");
  for (const char* f : {"index.html", "zephrin.js", "zephrin.wasm"}) {
    WriteFile(dir.path() / "runtime" / f, std::string(f));
  }
  const std::string head =
      "export web " + Q(dir.path() / "game") + " --runtime " + Q(dir.path() / "runtime") + " ";
  WriteFile(dir.path() / "home/notes.txt", std::string("mine"));
  const struct {
    fs::path out;
    const char* extra;
    int status;
    const char* says;
  } cases[] = {
      {"/", "", 2, "root folder"},
      {dir.path() / "home/../../../../../../..", " --force", 2, "root folder"},
      {dir.path() / "home", "", 2, "give --force"},
      {dir.path() / "home", " --force", 0, ""},
      {dir.path() / "home", "", 0, ""},  // now an earlier export
      {dir.path() / "fresh", "", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.out.string() + c.extra);
    std::string err;
    EXPECT_EQ(RunTool(head + Q(c.out) + c.extra, nullptr, &err), c.status) << err;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
  }
  EXPECT_TRUE(fs::exists(dir.path() / "home/notes.txt"));
}

}  // namespace
}  // namespace zephrin
