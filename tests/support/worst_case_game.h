// The heaviest stage a game can make, as a game folder: 1,024 noise tiles, 512 noise chunks,
// random collision masks, three background layers with line scroll (one a perspective floor) on
// top of the foreground, 1,100 busy objects in the act, and a player who runs and jumps through
// the default movement. Used by the worst-case benchmark and, packed, by the soak.
#pragma once

#include <filesystem>

namespace zephrin::testing {

// Writes the game below `root` (Data/...): its stage "Worst" act 1 is the first entry of the
// PRESENTATION and REGULAR lists, character 0 runs "Player.txt".
void WriteWorstCaseGame(const std::filesystem::path& root);

}  // namespace zephrin::testing
