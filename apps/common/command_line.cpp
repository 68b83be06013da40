// Reading the programs' command lines.
#include "common/command_line.h"

namespace zephrin::app {

bool ParseWholeNumber(const std::string& text, uint64_t max, uint64_t& value) {
  if (text.empty()) return false;
  uint64_t v = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    const uint64_t digit = static_cast<uint64_t>(c - '0');
    // Stop before the number passes `max` (which also keeps it inside 64 bits).
    if (digit > max || v > (max - digit) / 10) return false;
    v = v * 10 + digit;
  }
  value = v;
  return true;
}

bool ArgCursor::TakeValue(const std::string& option, std::string& value, std::string& error) {
  if (!More()) {
    error = option + " needs a value";
    return false;
  }
  value = Take();
  return true;
}

}  // namespace zephrin::app
