// The soak command: a seeded run must give the same frame hashes every time (that is what makes
// two builds comparable), and bad options are refused before anything runs.
#include <gtest/gtest.h>

#include <string>

#include "support/game_builder.h"
#include "support/worst_case_game.h"

namespace zephrin {
namespace {

using testing::RunTool;
using testing::TempDir;

std::string HashLine(const std::string& out) {
  const size_t at = out.find("frame hash chain: ");
  return at == std::string::npos ? "" : out.substr(at, out.find('\n', at) - at);
}

TEST(SoakTool, SameSeedSameHashesOtherSeedOtherHashes) {
  TempDir dir;
  testing::WriteWorstCaseGame(dir.path());
  // 900 ticks: the start menu, then the first stage change at tick 600 into the full stage.
  const std::string base = "soak --data '" + dir.path().string() + "' --ticks 900 --fill-slots";
  std::string a, b, c;
  ASSERT_EQ(RunTool(base + " --seed 5", &a), 0);
  ASSERT_EQ(RunTool(base + " --seed 5", &b), 0);
  ASSERT_EQ(RunTool(base + " --seed 6", &c), 0);
  EXPECT_NE(a.find("900 ticks, 1 stage changes"), std::string::npos) << a;
  ASSERT_FALSE(HashLine(a).empty()) << a;
  EXPECT_EQ(HashLine(a), HashLine(b));
  EXPECT_NE(HashLine(a), HashLine(c));
}

// Seed 1's input picks the start menu's quit at tick 297: the run is short of what was asked, and
// says so instead of passing for a soak.
TEST(SoakTool, GameThatQuitsEarlyFails) {
  TempDir dir;
  testing::WriteWorstCaseGame(dir.path());
  std::string out, err;
  EXPECT_EQ(RunTool("soak --data '" + dir.path().string() + "' --ticks 900 --seed 1", &out, &err),
            1);
  EXPECT_NE(err.find("soak: the game quit after 297 of the 900 ticks asked for"), std::string::npos)
      << out << err;
}

TEST(SoakTool, BadOptionsExitTwo) {
  TempDir dir;
  const std::string data = " --data '" + dir.path().string() + "'";
  for (const std::string& args : {data + " --ticks ten", data + " --seed", data + " --speed 2",
                                  std::string(" --data '") + dir.path().string() + "/none'"}) {
    std::string err;
    EXPECT_EQ(RunTool("soak" + args, nullptr, &err), 2) << args;
    EXPECT_NE(err.find("soak: "), std::string::npos) << args << ": " << err;
  }
}

}  // namespace
}  // namespace zephrin
