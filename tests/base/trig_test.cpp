/*
 * Checks the built sine and cosine tables at the quarter turns and at entries that pin down the
 * rounding.
 */
#include "base/trig.h"

#include <gtest/gtest.h>

namespace zephrin::base {
namespace {

TEST(TrigTables, QuarterPointsAndTellingValues) {
  TrigTables t;
  BuildTrigTables(t);
  const int sinQ[4] = {0, 512, 0, -512}, cosQ[4] = {512, 0, -512, 0};
  for (int q = 0; q < 4; ++q) {
    EXPECT_EQ(t.Sin512[q * 128], sinQ[q]);
    EXPECT_EQ(t.Cos512[q * 128], cosQ[q]);
  }
  EXPECT_EQ(t.Sin512[1], 6);
  EXPECT_EQ(t.Sin512[64], 362);
  // 512 x sin is about -6.28 here, so flooring would give -7 where truncation toward zero gives
  // -6.
  EXPECT_EQ(t.Sin512[257], -6);
  EXPECT_EQ(t.Sin512[260], -25);
  EXPECT_EQ(t.Sin256[130], -13);  // arithmetic shift of -25, not 256 x sin
  EXPECT_EQ(t.Sin256[32], 181);
  EXPECT_EQ(t.Cos256[64], 0);
}

}  // namespace
}  // namespace zephrin::base
