// The player program at start: a stage that does not exist or a Data.bin that is no sound pack
// is named before any window opens, and a folder without a playable game still plays as the
// engine would but says what it found, on the error output and in the window's title.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "support/game_builder.h"

namespace zephrin {
namespace {

namespace fs = std::filesystem;

std::string Q(const fs::path& p) {
  return "'" + p.string() + "'";
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs the player with `args` and `env` in front; its exit status, with stderr in `err`.
int Player(const std::string& env, const std::string& args, std::string& err) {
  testing::TempDir out;
  const int status = std::system((env + " " + Q(ZEPHRIN_PLAYER_PATH) + " " + args +
                                  " >/dev/null 2>" + Q(out.path() / "err.txt"))
                                     .c_str());
  err = ReadAll(out.path() / "err.txt");
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PlayerStart, AStageChoiceIsCheckedBeforeTheWindowOpens) {
  if (std::string(ZEPHRIN_PLAYER_PATH).empty()) GTEST_SKIP() << "the player is not built";
  testing::TempDir game;
  testing::GameConfigDesc desc;
  desc.players = {{"Hero.ani", "Hero.txt", "HERO"}};
  desc.regular = {{"Zone1", "1", "ZONE 1"}, {"Zone1", "2", "ZONE 1"}, {"Zone2", "1", "ZONE 2"}};
  testing::WriteGameConfig(game.path(), desc);
  // No video driver works: a window that opened first would fail with another message.
  const std::string env = "SDL_VIDEODRIVER=no-such-driver SDL_AUDIODRIVER=dummy";
  const struct {
    std::string args, message;
  } cases[] = {
      {"--stage REGULAR:5",
       "zephrin: --stage REGULAR:5: the REGULAR list (1) holds 3 stages, "
       "positions 0 to 2\n"},
      {"--stage 3:0", "zephrin: --stage 3:0: the SPECIAL list (3) holds no stages\n"},
      {"--stage 1:0 --player 1", "zephrin: --player 1: the game has 1 character (0 to 0)\n"},
  };
  for (const auto& c : cases) {
    std::string err;
    EXPECT_EQ(Player(env, c.args + " " + Q(game.path()), err), 2) << c.args;
    EXPECT_EQ(err, c.message);
  }
}

// A folder without a game plays as the engine would (its built-in menus); a Data.bin that is no
// sound pack (cut short, a pipe that would block the open) is named and the player stops at
// once, before a window: it would otherwise show a black window for ever.
TEST(PlayerStart, AFolderWithoutAGameSaysWhatItFound) {
  if (std::string(ZEPHRIN_PLAYER_PATH).empty()) GTEST_SKIP() << "the player is not built";
  testing::TempDir empty, badPack, pipe;
  testing::WriteFile(badPack.path() / "Data.bin", std::string("ZP"));
  ASSERT_EQ(mkfifo((pipe.path() / "Data.bin").c_str(), 0600), 0);
  const std::string env = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy";
  const struct {
    fs::path dir;
    int status;
    std::string message;
  } cases[] = {
      {empty.path(), 0, "holds neither Data.bin nor Data/Game/GameConfig.bin"},
      {badPack.path(), 1, "zephrin: Data.bin is not a game pack (pack too short for its header)\n"},
      {pipe.path(), 1, "zephrin: Data.bin is not a game pack (cannot read"},
  };
  for (const auto& c : cases) {
    std::string err;
    EXPECT_EQ(Player(env, "--exit-after 3 " + Q(c.dir), err), c.status);
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
  }
}

}  // namespace
}  // namespace zephrin
