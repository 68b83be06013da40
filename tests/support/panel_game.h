// A small game whose every count is known, for the author's profiler and watch panel: one
// presentation stage of two chunks (three tiles in all) with three objects of one type, each
// of which adds to a global and draws itself twice a tick.
#pragma once

#include <filesystem>

namespace zephrin::testing {

// What one tick of the game's stage holds and runs.
inline constexpr int kPanelGameObjects = 3;           // of type 2, "Blinker.txt"
inline constexpr int kPanelGameInstructions = 2;      // per object and tick in ObjectMain
inline constexpr int kPanelGameDrawInstructions = 2;  // per object and tick in ObjectDraw
inline constexpr int kPanelGameChunks = 2, kPanelGameTiles = 3;
inline constexpr int kPanelGameSheetBytes = 16 * 16;
// The objects' picture positions (their 16 x 16 sprite centred on them), the camera still at 0.
inline constexpr int kPanelGameObjectX[kPanelGameObjects] = {60, 160, 260};
inline constexpr int kPanelGameObjectY = 120;

// Writes the game's loose Data/ tree into `dir`. The global "Ticks" counts the ticks the
// objects ran (each object adds 1, so it grows by 3 a tick); each object's Value0 counts its own.
void WritePanelGame(const std::filesystem::path& dir);

}  // namespace zephrin::testing
