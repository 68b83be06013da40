// Every demo replay played through the tool in four pieces, each piece loading the state the one
// before saved, gives the frames and the end state of the unbroken run; and the tool refuses a
// state of another game.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/game_builder.h"

namespace zephrin {
namespace {

namespace fs = std::filesystem;
using testing::RunTool;
using testing::TempDir;

const fs::path kDemo = fs::path(ZEPHRIN_SOURCE_DIR) / "games/demo";
const fs::path kBuilt = kDemo / "build";

std::string Q(const fs::path& p) {
  return "'" + p.string() + "'";
}

std::string Slurp(const fs::path& p) {
  std::ostringstream s;
  s << std::ifstream(p, std::ios::binary).rdbuf();
  return s.str();
}

// The replay's last entry: runs go on a little past it.
uint64_t LastTick(const fs::path& replay) {
  std::ifstream in(replay);
  std::string line;
  uint64_t last = 0;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] >= '0' && line[0] <= '9') last = std::stoull(line);
  }
  return last;
}

// Runs `ticks` ticks of the replay, appending the frame hashes to `hashes`; loads `from` and saves
// `to` when given. Returns the state dump.
std::string Piece(const TempDir& dir, const fs::path& replay, uint64_t ticks, std::string& hashes,
                  const std::string& from, const std::string& to) {
  std::string args = "run --data " + Q(kBuilt) + " --input " + Q(replay) + " --ticks " +
                     std::to_string(ticks) + " --hashes " + Q(dir.path() / "h.txt") + " --state " +
                     Q(dir.path() / "state.json");
  if (!from.empty()) args += " --load-state " + Q(dir.path() / from);
  if (!to.empty()) args += " --save-state " + Q(dir.path() / to);
  std::string err;
  EXPECT_EQ(RunTool(args, nullptr, &err), 0) << err;
  hashes += Slurp(dir.path() / "h.txt");
  return Slurp(dir.path() / "state.json");
}

TEST(SaveStateReplays, EveryReplayCutAtThreeTicksGivesTheUnbrokenRun) {
  std::vector<fs::path> replays;
  for (const auto& entry : fs::directory_iterator(kDemo / "replays")) {
    if (entry.path().extension() == ".txt") replays.push_back(entry.path());
  }
  ASSERT_GE(replays.size(), 10u);
  for (const fs::path& replay : replays) {
    SCOPED_TRACE(replay.filename().string());
    TempDir dir;
    const uint64_t total = LastTick(replay) + 120;
    std::string whole, pieces;
    const std::string end = Piece(dir, replay, total, whole, "", "");
    // Cuts at a quarter, a half and three quarters: the title, stages and the ends of acts.
    const uint64_t cuts[] = {total / 4, total / 2, total * 3 / 4, total};
    uint64_t at = 0;
    std::string last;
    for (int k = 0; k < 4; ++k) {
      const std::string from = k == 0 ? "" : "s" + std::to_string(k - 1);
      const std::string to = k == 3 ? "" : "s" + std::to_string(k);
      last = Piece(dir, replay, cuts[k] - at, pieces, from, to);
      at = cuts[k];
    }
    EXPECT_EQ(std::count(whole.begin(), whole.end(), '\n'), static_cast<long>(total));
    EXPECT_TRUE(pieces == whole) << "the frames of the pieces differ from the unbroken run";
    EXPECT_EQ(last, end);
  }
}

TEST(SaveStateReplays, TheToolRefusesAStateOfAnotherGame) {
  TempDir dir;
  const fs::path state = dir.path() / "demo.state";
  std::string err;
  ASSERT_EQ(
      RunTool("run --data " + Q(kBuilt) + " --ticks 30 --save-state " + Q(state), nullptr, &err), 0)
      << err;
  testing::GameConfigDesc desc;
  desc.title = "Not The Demo";
  testing::WriteGameConfig(dir.path() / "other", desc);
  EXPECT_EQ(
      RunTool("run --data " + Q(dir.path() / "other") + " --load-state " + Q(state), nullptr, &err),
      2);
  EXPECT_NE(err.find("the state was saved in another game; nothing loaded"), std::string::npos)
      << err;
}

}  // namespace
}  // namespace zephrin
