// The author's watch panel (zephrin --dev): the fields of player 0 and of one object, as lines of
// text for a backend to show beside the picture, and which object lies under a picture pixel.
#pragma once

#include <string>
#include <vector>

namespace zephrin {
struct Engine;
}

namespace zephrin::engine {

// "Player 0" and one "Name value" line per field of its record, then, when `entity` is an
// object slot (0-1183) whose Type is not 0, "Object N (type T NAME)" and its fields with
// Value0-7; NAME is `typeName` (its script), left out when empty. 16.16 positions, speeds and
// velocities also show in pixels. Reads the engine only.
std::vector<std::string> WatchLines(const Engine& e, int entity, const std::string& typeName = "");

// The object whose current sprite frame covers picture pixel (x, y), as the debug overlay draws
// its box; the highest slot wins, as it is drawn last among equals. -1 when none does.
int ObjectAt(const Engine& e, int x, int y);

}  // namespace zephrin::engine
