// Input scripts (also the replay format): text, one entry per line, "TICK KEYS": from main-loop
// tick TICK on (0 = the first tick) exactly the controls named in KEYS are held, until the next
// entry. KEYS is a string of U D L R A B C S (Up, Down, Left, Right, ButtonA, ButtonB, ButtonC,
// Start) or "-" for none. Blank lines and lines starting with '#' are ignored (but for the notes
// of a recording, below); ticks increase.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zephrin::platform {

struct InputEntry {
  uint64_t tick = 0;
  uint8_t controls = 0;  // bit 0 Up ... bit 7 Start
};

struct InputScript {
  std::vector<InputEntry> entries;  // ticks strictly increasing
  // What a recording notes in comment lines besides its entries, so that it replays as it was
  // played: "# options: --stage LIST:POS --player N" (the run started straight in that stage;
  // the texts as the option was given, empty when the line is absent) and "# last tick: N" (the
  // run ended after tick N; -1 when absent). Other readers skip these lines as comments.
  std::string stage, player;
  int64_t lastTick = -1;
};

// Parses `text`. False with `error` ("line N: ...") on a malformed line.
bool ParseInputScript(const std::string& text, InputScript& script, std::string& error);

// The controls held at `tick`.
uint8_t ControlsAt(const InputScript& script, uint64_t tick);

// The text form of one entry, e.g. "30 RA" or "0 -".
std::string FormatInputEntry(const InputEntry& entry);

}  // namespace zephrin::platform
