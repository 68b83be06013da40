#include "data/text.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace zephrin::data {
namespace {

TEST(TextEqual, CaseFoldsCodes32ApartAndStopsAtFirstTerminator) {
  struct Case {
    const char* first;
    const char* second;
    bool equal;
  } cases[] = {
      {"endif", "ENDIF", true},
      {"abc", "abc def", true},  // first ends where second has a space (0 and 32 are 32 apart)
      {"abc", "abcd", false},
      {"abcd", "abc", false},
      {"abc ", "abc", false},  // second ends under a space of first: unequal, no read past it
      {"@", "`", true},        // not letters, but 32 apart
      {"", "", true},
      {"a", "b", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextEqual(c.first, c.second), c.equal) << c.first << " / " << c.second;
  }
}

// Index of the n-th (from 1) exact-case occurrence of `pattern` in `text`; occurrences may
// overlap. -1 when there are fewer than n or n <= 0. An empty pattern matches at every position.
// The engine has no use for it: it lives here, beside the cases that pin it down.
int TextFind(const char* text, const char* pattern, int8_t n) {
  if (n <= 0) return -1;
  int found = 0;
  for (int i = 0; text[i] != 0; ++i) {
    int j = 0;
    while (pattern[j] != 0 && text[i + j] == pattern[j]) ++j;
    if (pattern[j] == 0 && ++found == n) return i;
  }
  return -1;
}

TEST(TextFind, NthOverlappingExactCaseOccurrence) {
  EXPECT_EQ(TextFind("a.b.c", ".", 2), 3);
  EXPECT_EQ(TextFind("aaa", "aa", 2), 1);
  EXPECT_EQ(TextFind("aaa", "aa", 3), -1);
  EXPECT_EQ(TextFind("abc", "B", 1), -1);
  EXPECT_EQ(TextFind("abc", "b", 0), -1);
  EXPECT_EQ(TextFind("abc", "b", -1), -1);
  EXPECT_EQ(TextFind("abc", "", 2), 1);
}

TEST(ParseDecimal, SignsDigitsAndPartialResults) {
  struct Case {
    const char* text;
    bool ok;
    int32_t out;
  } cases[] = {
      {"-42", true, -42},  {"+7", true, 7},         {"", false, 0}, {"4x", false, 40},
      {"12a", false, 120}, {"-", true, 0},          {"+", true, 0}, {" 1", false, 0},
      {"0", true, 0},      {"4294967297", true, 1},  // 32-bit wrap-around
      {"-1x", false, 10},                            // partial value is not negated
  };
  for (const Case& c : cases) {
    int32_t out = 99;
    EXPECT_EQ(ParseDecimal(c.text, out), c.ok) << c.text;
    EXPECT_EQ(out, c.out) << c.text;
  }
}

TEST(TextCopyAppend, CutAtCapacity) {
  char small[6] = "ab";
  TextAppend(small, "cdefgh");
  EXPECT_STREQ(small, "abcde");
  TextCopy(small, "0123456789");
  EXPECT_STREQ(small, "01234");
  EXPECT_EQ(TextLength(small), 5);
}

}  // namespace
}  // namespace zephrin::data
