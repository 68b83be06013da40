// The player program at start: a stage that does not exist or a Data.bin that is no sound pack
// is named before any window opens, and a folder without a playable game still plays as the
// engine would but says what it found, on the error output and in the window's title.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "support/child_process.h"
#include "support/game_builder.h"
#include "support/stage_builder.h"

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
  const int status = testing::RunInGroup(env + " " + Q(ZEPHRIN_PLAYER_PATH) + " " + args +
                                         " >/dev/null 2>" + Q(out.path() / "err.txt"));
  err = ReadAll(out.path() / "err.txt");
  return status;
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

// Without a sound card the player says once, in its own words, that it plays without sound (not
// after a screen of the sound library's complaints); on a display that does not exist it says so
// and ends, instead of playing in a window nobody sees.
TEST(PlayerStart, NoSoundCardOrNoDisplayIsSaidInOneLine) {
  if (std::string(ZEPHRIN_PLAYER_PATH).empty()) GTEST_SKIP() << "the player is not built";
  testing::TempDir game;
  testing::WriteGameConfig(game.path(), testing::GameConfigDesc{});
  std::string err;
  if (ReadAll("/proc/asound/cards").find("]:") == std::string::npos) {
    EXPECT_EQ(Player("env -u SDL_AUDIODRIVER SDL_VIDEODRIVER=offscreen",
                     "--exit-after 3 " + Q(game.path()), err),
              0);
    EXPECT_EQ(err.find("ALSA"), std::string::npos) << err;
    const size_t said = err.find("; playing without sound\n");
    EXPECT_NE(said, std::string::npos) << err;
    EXPECT_EQ(err.find("playing without sound", said + 3), std::string::npos) << err;
  }
  if (!fs::exists("/tmp/.X11-unix/X79")) {
    EXPECT_EQ(Player("env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY=:79 SDL_AUDIODRIVER=dummy "
                     "timeout 30",
                     "--exit-after 600 " + Q(game.path()), err),
              1);
    EXPECT_NE(err.find("zephrin: no display to open the window on (DISPLAY=:79"), std::string::npos)
        << err;
  }
}

// SIGTERM ends the player whatever the engine is doing: at once and cleanly while it runs, and
// also when a game's script loops for ever inside a tick, where the main loop never comes round
// to read a quit (the watchdog thread ends the process with the status of the signal).
TEST(PlayerStart, SigtermEndsThePlayerEvenWhenAScriptNeverEnds) {
  if (std::string(ZEPHRIN_PLAYER_PATH).empty()) GTEST_SKIP() << "the player is not built";
  testing::TempDir menus, stuck;
  testing::WriteFile(menus.path() / "Data/Game/SystemText.gif", testing::Bytes{});
  testing::GameConfigDesc desc;
  desc.presentation = {{"Stuck", "1", "STUCK"}};
  testing::WriteGameConfig(stuck.path(), desc);
  testing::StageConfigDesc stage;
  stage.scripts = {"Stuck.txt"};
  testing::WriteStageFile(stuck.path(), "Stuck", "StageConfig.bin",
                          testing::BuildStageConfig(stage));
  testing::WriteFile(stuck.path() / "Data/Scripts/Stuck.txt",
                     std::string("subObjectStartup\r\n  while TempValue0 == 0\r\n  loop\r\n"
                                 "endsub\r\n"));
  ASSERT_EQ(testing::RunTool("pack " + Q(stuck.path()) + " " + Q(stuck.path() / "Data.bin")), 0);
  const struct {
    fs::path dir;
    int status;
  } cases[] = {{menus.path(), 0}, {stuck.path(), 128 + SIGTERM}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dir);
    // Offscreen video, no sound, in a process group of its own.
    testing::ChildProcess player("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy exec " +
                                 Q(ZEPHRIN_PLAYER_PATH) + " " + Q(c.dir) + " 2>/dev/null");
    // The window is up (and, for the stuck game, the stage's startup runs).
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    // The exit status after SIGTERM; -1 when it still ran after 10 seconds.
    EXPECT_EQ(player.Stop(std::chrono::seconds(10)), c.status);
  }
}

}  // namespace
}  // namespace zephrin
