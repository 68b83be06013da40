// The author's watch panel (zephrin --dev): the game's global variables, the fields of player 0
// and of the object the author picked by clicking it in the picture, and a few pinned fields
// kept at the top whatever is picked, as lines of text for a backend to show beside the picture.
#pragma once

#include <array>
#include <cstdint>

#include "platform/dev_view.h"

namespace zephrin {
struct Engine;
}

namespace zephrin::engine {

inline constexpr int kWatchPinCapacity = 8;

// What the author chose in the panel. Lives beside the engine, not in it: a save state or a
// reload leaves it alone.
struct WatchPanel {
  int32_t picked = -1;  // the object slot picked by a click; -1 when none
  std::array<int32_t, kWatchPinCapacity> pins = {};
  int32_t pinCount = 0;
};

// Pin keys, as the panel's lines carry them: the kind of field, an object slot, a field number.
enum WatchSource : int32_t { kWatchGlobal = 1, kWatchPlayer = 2, kWatchObject = 3 };
constexpr int32_t WatchPin(WatchSource source, int32_t slot, int32_t field) {
  return source << 28 | slot << 12 | field;
}

// Pins `pin`, or unpins it when it is pinned. False when all kWatchPinCapacity pins are taken
// (nothing changes).
bool TogglePin(WatchPanel& panel, int32_t pin);

// The object whose current sprite frame covers picture pixel (x, y), as the debug overlay draws
// its box; the highest slot wins, as it is drawn last among equals. -1 when none does.
int ObjectAt(const Engine& e, int x, int y);

// A click on picture pixel (x, y): picks the object there; a click on no object drops the pick.
void PickAt(const Engine& e, WatchPanel& panel, int x, int y);

// Writes the panel's lines into `out` (room for `capacity`) and returns how many it wrote:
// "Pinned" and one line per pin ("Object 41 Value2 -7"); "Globals" and "NAME value" for each of
// the game's global variables; "Player 0" and its record's fields; then, when the picked slot
// holds an object, "Object N (type T NAME)" and its fields with Value0-7 (NAME is `typeName`,
// left out when empty or null). 16.16 positions, speeds and velocities also show in pixels.
// Every field line carries its pin key. Reads the engine only and allocates nothing.
int WatchPanelLines(const Engine& e, const WatchPanel& panel, const char* typeName,
                    platform::PanelLine* out, int capacity);

}  // namespace zephrin::engine
