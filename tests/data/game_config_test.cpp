/*
 * Writes small configuration files from a description into a temporary folder, reads them back
 * with ReadGameConfig and checks what the configuration then holds. The cases cover field order, a
 * missing file and texts and lists longer than their room. The stage services are tested on the
 * same loaded configuration: they look up a folder and act by the active list and a position, and
 * they leave the act number and current folder behind in it, so the order of those calls matters.
 */
#include "data/game_config.h"

#include <gtest/gtest.h>

#include "support/game_builder.h"

namespace zephrin::data {
namespace {

using testing::GameConfigDesc;
using testing::TempDir;

// Writes and reads in the constructor, so a test starts with a filled config. The folder lives as
// long as this object, which lets a test add stage files to it later.
struct Loaded {
  TempDir dir;
  DataPack pack;
  GameConfig config;
  explicit Loaded(const GameConfigDesc& desc) {
    testing::WriteGameConfig(dir.path(), desc);
    pack.root = dir.str();
    ReadGameConfig(config, pack);
  }
};

TEST(GameConfig, ReadsTitleDescriptionGlobalsAndListsInFileOrder) {
  GameConfigDesc desc;
  desc.title = "Moss Hollow";
  // Scripts, sounds and players are not checked themselves, but they are filled so that the reader
  // has to get past them to reach the stage lists.
  desc.scripts = {"Players/Hero.txt", "Global/Ring.txt"};
  desc.globals = {{"Lives", -2}, {"Rings", 256}, {"Max", INT32_MIN}};
  desc.sounds = {"Jump.wav"};
  desc.players = {{"Hero.ani", "Hero.txt", "HERO"}};
  desc.presentation = {{"Title", "1", "TITLE", 0}};
  desc.special = {{"Orb", "1", "ORB 1", 1}, {"Orb", "2", "ORB 2", 0}};
  desc.bonus = {{"Bon", "1", "B1"}, {"Bon", "2", "B2"}, {"Bon", "3", "B3"}};
  Loaded l(desc);
  EXPECT_STREQ(l.config.title, "Moss Hollow");
  EXPECT_STREQ(l.config.description, "A game for tests.");
  ASSERT_EQ(l.config.globalCount, 3);
  EXPECT_STREQ(l.config.globalNames[0].data(), "Lives");
  EXPECT_EQ(l.config.globalValues[0], -2);  // FF FF FF FE
  EXPECT_EQ(l.config.globalValues[1], 256);
  EXPECT_EQ(l.config.globalValues[2], INT32_MIN);
  // The four sizes differ, so two lists swapped by the reader would show. REGULAR is left empty to
  // prove that a zero count does not shift the lists after it.
  const int counts[4] = {l.config.stageLists[0].count, l.config.stageLists[1].count,
                         l.config.stageLists[2].count, l.config.stageLists[3].count};
  EXPECT_EQ(counts[0], 1);
  EXPECT_EQ(counts[1], 0);
  EXPECT_EQ(counts[2], 3);  // BONUS is list 2 though stored last
  EXPECT_EQ(counts[3], 2);  // SPECIAL is list 3 though stored third
  EXPECT_STREQ(l.config.stageLists[kSpecial].entries[1].act, "2");
  EXPECT_STREQ(l.config.stageLists[kBonus].entries[2].folder, "Bon");
}

TEST(GameConfig, StageChoicesByNumberOrName) {
  struct Case {
    const char* text;
    bool ok;
    int list, pos;
  } cases[] = {
      {"1:0", true, 1, 0},          {"special:255", true, 3, 255}, {"Presentation:7", true, 0, 7},
      {"REGULAR:256", false, 0, 0}, {"4:0", false, 0, 0},          {"REGULAR", false, 0, 0},
      {"BONUS:", false, 0, 0},      {"BONUS:-1", false, 0, 0},     {"BONUSES:1", false, 0, 0},
      {":1", false, 0, 0},
  };
  for (const Case& c : cases) {
    // Starting at -1 tells a result of 0 from an output that was not set. After a refused text the
    // outputs are not checked.
    int list = -1, pos = -1;
    EXPECT_EQ(ParseStageChoice(c.text, list, pos), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(list, c.list) << c.text;
      EXPECT_EQ(pos, c.pos) << c.text;
    }
  }
}

TEST(GameConfig, MissingFileKeepsEverything) {
  TempDir dir;
  DataPack pack;
  pack.root = dir.str();
  GameConfig config;
  // A value set beforehand shows that a failed read does not reset the configuration.
  config.globalCount = 1;
  ReadGameConfig(config, pack);
  EXPECT_STREQ(config.title, kDefaultTitle);
  EXPECT_EQ(config.globalCount, 1);
  EXPECT_EQ(config.stageLists[0].count, 0);
}

TEST(GameConfig, OverlongTextsAndListsAreCutAtCapacity) {
  GameConfigDesc desc;
  desc.title = std::string(200, 'T');
  desc.description = std::string(255, 'D');
  // The second variable shows that the cut name was read to its end: stopping after 31 letters
  // would spoil "After" and its 6.
  desc.globals = {{std::string(100, 'g'), 5}, {"After", 6}};
  for (int i = 0; i < 100; ++i) desc.presentation.push_back({"LongFolderName", "1234", "S"});
  desc.regular = {{"Zone", "2", "Z"}};
  Loaded l(desc);
  EXPECT_EQ(std::string(l.config.title), std::string(63, 'T'));
  EXPECT_EQ(std::string(l.config.description), std::string(255, 'D'));
  EXPECT_EQ(std::string(l.config.globalNames[0].data()), std::string(31, 'g'));
  EXPECT_EQ(l.config.globalValues[1], 6);
  // Of the 100 entries the first 64 are kept, so index 63 is the last one. Folders keep 7
  // characters and acts 3.
  EXPECT_EQ(l.config.stageLists[kPresentation].count, 64);
  EXPECT_STREQ(l.config.stageLists[kPresentation].entries[63].folder, "LongFol");
  EXPECT_STREQ(l.config.stageLists[kPresentation].entries[63].act, "123");
  // Entries past capacity were read through: the next list is intact.
  EXPECT_EQ(l.config.stageLists[kRegular].count, 1);
  EXPECT_STREQ(l.config.stageLists[kRegular].entries[0].folder, "Zone");
}

TEST(GameConfig, StageFileServices) {
  GameConfigDesc desc;
  desc.regular = {{"Zone", "2", "Z"}, {"Zone", "x", "Z"}, {"Cave", "1", "C"}};
  Loaded l(desc);
  testing::WriteFile(l.dir.path() / "Data/Stages/Zone/Act2.bin", testing::Bytes{1});
  testing::WriteFile(l.dir.path() / "Data/Stages/Zone/StageConfig.bin", testing::Bytes{2});
  // Positions in the calls below count within this list: 0 and 1 are both in Zone, 2 is Cave.
  l.config.activeList = kRegular;
  FileInfo info;
  EXPECT_TRUE(OpenActFile(l.config, l.pack, ".bin", 0, info));
  EXPECT_STREQ(info.path, "Data/Stages/Zone/Act2.bin");
  EXPECT_EQ(l.config.actNo, 2);
  EXPECT_FALSE(OpenActFile(l.config, l.pack, ".bin", 1, info));
  EXPECT_EQ(l.config.actNo, 0);  // what the failed parse of "x" leaves
  EXPECT_TRUE(OpenStageFile(l.config, l.pack, "StageConfig.bin", 0, info));
  EXPECT_STREQ(info.path, "Data/Stages/Zone/StageConfig.bin");

  ForgetStageFolder(l.config);
  // The query also records the folder it was asked about. The first call after forgetting is
  // therefore false, and the same call repeated is true.
  EXPECT_FALSE(StageFolderUnchanged(l.config, 0));
  EXPECT_TRUE(StageFolderUnchanged(l.config, 0));
  EXPECT_TRUE(StageFolderUnchanged(l.config, 1));  // same folder, other act
  EXPECT_FALSE(StageFolderUnchanged(l.config, 2));
  EXPECT_STREQ(l.config.currentFolder, "Cave");
  // Lists above 3: never unchanged, current folder kept.
  l.config.activeList = 7;
  EXPECT_FALSE(StageFolderUnchanged(l.config, 0));
  EXPECT_STREQ(l.config.currentFolder, "Cave");
  // Positions outside the table read as an empty folder.
  l.config.activeList = kRegular;
  // Position 500 gives "", which differs from the recorded "Cave", so the answer is false and the
  // empty name is recorded.
  EXPECT_FALSE(StageFolderUnchanged(l.config, 500));
  EXPECT_STREQ(l.config.currentFolder, "");
}

}  // namespace
}  // namespace zephrin::data
