#include "platform/input_script.h"

#include <gtest/gtest.h>

namespace zephrin::platform {
namespace {

TEST(InputScript, ParsesEntriesCommentsAndHoldsUntilTheNextEntry) {
  InputScript s;
  std::string error;
  ASSERT_TRUE(ParseInputScript("# warm-up\n0 -\n\n30 R\r\n90 RA\n95 UDLRABCS\n", s, error))
      << error;
  ASSERT_EQ(s.entries.size(), 4u);
  // Tick 29 still falls under "0 -", and 94 under "90 RA": R is bit 3, A bit 4.
  EXPECT_EQ(ControlsAt(s, 29), 0);
  EXPECT_EQ(ControlsAt(s, 30), 1u << 3);
  EXPECT_EQ(ControlsAt(s, 94), (1u << 3) | (1u << 4));
  EXPECT_EQ(ControlsAt(s, 1000), 0xFF);
  EXPECT_EQ(FormatInputEntry(s.entries[2]), "90 RA");
  EXPECT_EQ(FormatInputEntry(s.entries[0]), "0 -");
}

// The last-tick note sets how long a run plays a recording: one past a day of play is a comment,
// so a short file cannot ask for a run of years (and a hashes file to match).
TEST(InputScript, ALastTickNotePastADayOfPlayIsOnlyAComment) {
  struct Case {
    const char* note;
    int64_t lastTick;
  } cases[] = {
      {"# last tick: 29\n", 29},      {"# last tick: 5184000\n", 5184000},
      {"# last tick: 5184001\n", -1}, {"# last tick: 999999999999999\n", -1},
      {"# last tick: 12x\n", -1},
  };
  for (const Case& c : cases) {
    InputScript s;
    std::string error;
    ASSERT_TRUE(ParseInputScript(std::string("0 -\n") + c.note, s, error)) << error;
    EXPECT_EQ(s.lastTick, c.lastTick) << c.note;
  }
}

TEST(InputScript, RejectsMalformedLinesWithTheirNumber) {
  // The third text fails for repeating tick 5.
  const char* bad[] = {"0 Q\n", "x R\n", "5 R\n5 L\n", "7\n", "1 R extra\n", "-1 R\n"};
  for (const char* text : bad) {
    InputScript s;
    std::string error;
    EXPECT_FALSE(ParseInputScript(text, s, error)) << text;
    EXPECT_EQ(error.rfind("line ", 0), 0u) << error;
  }
}

}  // namespace
}  // namespace zephrin::platform
