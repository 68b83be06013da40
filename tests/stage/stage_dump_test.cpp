// The state dump's stage keys that the stage tables supply.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/game_builder.h"

namespace zephrin {
namespace {

// Runs the tool for one tick on a data folder with no files, checks that it exits with 0 so that
// there is a state file to parse, then expects the stage section to hold an empty title and 0 in
// each boundary.
TEST(StageDump, NamesTheActTitleAndAllEightBoundaries) {
  testing::TempDir dir;
  const auto state = dir.path() / "s.json";
  ASSERT_EQ(
      testing::RunTool("run --data '" + dir.str() + "' --ticks 1 --state '" + state.string() + "'"),
      0);
  std::ifstream in(state);
  const nlohmann::json stage = nlohmann::json::parse(in)["stage"];
  EXPECT_EQ(stage["ActTitle"], "");
  for (const char* key : {"XBoundary1", "XBoundary2", "YBoundary1", "YBoundary2", "NewXBoundary1",
                          "NewXBoundary2", "NewYBoundary1", "NewYBoundary2"}) {
    ASSERT_TRUE(stage.contains(key)) << key;
    EXPECT_EQ(stage[key], 0) << key;
  }
}

}  // namespace
}  // namespace zephrin
