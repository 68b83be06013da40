#include "platform/input_script.h"

#include <sstream>

namespace zephrin::platform {
namespace {

// A letter's position is its control bit: U is bit 0, S is bit 7.
constexpr char kLetters[9] = "UDLRABCS";

// A recording's last tick sets how long `run` plays it, and every tick can write a line of
// hashes: a note past a day of play (60 ticks a second) is taken for a plain comment, so that a
// short file cannot ask for a run of years.
constexpr int64_t kLongestNotedRun = 60LL * 60 * 60 * 24;

// The notes of a recording (InputScript): "# options: ..." and "# last tick: N". Anything else
// after '#' is a comment.
void ReadNote(const std::string& line, InputScript& script) {
  std::istringstream words(line);
  std::string hash, key, value;
  words >> hash >> key;
  if (hash != "#") return;
  if (key == "options:") {
    while (words >> key >> value) {
      if (key == "--stage") script.stage = value;
      if (key == "--player") script.player = value;
    }
  } else if (key == "last" && (words >> key >> value) && key == "tick:" && !value.empty() &&
             value.size() <= 15 && value.find_first_not_of("0123456789") == std::string::npos) {
    const int64_t tick = std::stoll(value);
    if (tick <= kLongestNotedRun) script.lastTick = tick;
  }
}

}  // namespace

bool ParseInputScript(const std::string& text, InputScript& script, std::string& error) {
  script = InputScript();
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos) continue;
    if (line[first] == '#') {
      ReadNote(line.substr(first), script);
      continue;
    }
    std::istringstream fields(line);
    std::string tickText, keys, extra;
    fields >> tickText >> keys;
    auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(lineNo) + ": " + why;
      return false;
    };
    if (keys.empty()) return fail("expected 'TICK KEYS'");
    if (fields >> extra) return fail("unexpected text after the keys");
    if (tickText.find_first_not_of("0123456789") != std::string::npos || tickText.size() > 18) {
      return fail("tick '" + tickText + "' is not a number");
    }
    InputEntry entry;
    entry.tick = std::stoull(tickText);
    if (!script.entries.empty() && entry.tick <= script.entries.back().tick) {
      return fail("ticks must increase");
    }
    if (keys != "-") {
      for (char c : keys) {
        const char* p = nullptr;
        for (int k = 0; k < 8; ++k) {
          if (kLetters[k] == c) p = kLetters + k;
        }
        if (p == nullptr) return fail(std::string("unknown key '") + c + "' (use UDLRABCS or -)");
        entry.controls |= static_cast<uint8_t>(1u << (p - kLetters));
      }
    }
    script.entries.push_back(entry);
  }
  return true;
}

// With entries "10 R" and "20 -", tick 5 gives 0, tick 15 gives 8 and tick 25 gives 0.
uint8_t ControlsAt(const InputScript& script, uint64_t tick) {
  uint8_t held = 0;
  for (const InputEntry& entry : script.entries) {
    if (entry.tick > tick) break;
    held = entry.controls;
  }
  return held;
}

std::string FormatInputEntry(const InputEntry& entry) {
  std::string keys;
  for (int k = 0; k < 8; ++k) {
    if (entry.controls & (1u << k)) keys += kLetters[k];
  }
  return std::to_string(entry.tick) + " " + (keys.empty() ? "-" : keys);
}

}  // namespace zephrin::platform
