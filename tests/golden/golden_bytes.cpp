// Golden byte fixtures (golden_bytes.h).
#include "golden/golden_bytes.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>

namespace zephrin::testing {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Reads one token per turn and appends its bytes to out, which is not cleared first. On failure,
// bytes of earlier tokens stay in out; line serves the message only.
bool ParseGolden(const std::string& text, Bytes& out, std::string& why) {
  int line = 1;
  // The header has no step, so each branch must move i past its token or the loop would never end.
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '\n') {
      ++line;
      ++i;
    } else if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (c == '"') {
      const size_t end = text.find('"', i + 1);
      // A text may not span lines. Without a later line end the second find gives npos, which is
      // never below end.
      if (end == std::string::npos || text.find('\n', i) < end) {
        why = "line " + std::to_string(line) + ": a text without its closing quote";
        return false;
      }
      out.insert(out.end(), text.begin() + static_cast<long>(i) + 1,
                 text.begin() + static_cast<long>(end));
      i = end + 1;
    } else {
      // A byte in two hex digits, or a run "XX*N" of N such bytes (N in decimal).
      size_t end = i;
      while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
      const std::string word = text.substr(i, end - i);
      const int high = HexDigit(word[0]);
      const int low = word.size() > 1 ? HexDigit(word[1]) : -1;
      size_t count = 1;
      bool ok = high >= 0 && low >= 0;
      if (ok && word.size() > 2) {
        // Under 10 characters leaves at most six digits, so the count stays below a million and
        // stoul cannot overflow.
        ok = word[2] == '*' && word.size() > 3 &&
             word.find_first_not_of("0123456789", 3) == std::string::npos && word.size() < 10;
        if (ok) count = std::stoul(word.substr(3));
      }
      if (!ok) {
        why = "line " + std::to_string(line) + ": '" + word +
              "' is not a byte in two hex digits (or XX*N)";
        return false;
      }
      // "7A" gives 7 x 16 + 10 = 122; a count of 0 adds nothing.
      out.insert(out.end(), count, static_cast<uint8_t>(high * 16 + low));
      i = end;
    }
  }
  return true;
}

Bytes GoldenBytes(const std::string& name) {
  const std::string path = std::string(ZEPHRIN_SOURCE_DIR) + "/tests/fixtures/golden/" + name;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  Bytes out;
  std::string why;
  // Copying the buffer leaves the state of in alone, so this tests the opening; an empty fixture
  // passes.
  if (!in) {
    ADD_FAILURE() << "cannot read " << path;
    return {};
  }
  // A partly filled out is dropped, because ADD_FAILURE lets the calling test run on.
  if (!ParseGolden(text.str(), out, why)) {
    ADD_FAILURE() << path << ": " << why;
    return {};
  }
  return out;
}

}  // namespace zephrin::testing
