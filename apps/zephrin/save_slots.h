// The player program's save states: nine numbered slots per game, kept as files in the user's
// data folder ($XDG_DATA_HOME/zephrin/states/GAME/, by default ~/.local/share/zephrin/states/GAME/;
// %APPDATA%\zephrin\states\GAME\ on Windows), GAME a hash of the game folder's full path. The keys
// are the player's, outside the engine's hot keys and the author's: 1-9 pick a slot, F10 saves
// into it, F12 loads it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/slot_strip.h"

namespace zephrin {
struct Engine;
namespace engine {
struct RewindRing;
}
}  // namespace zephrin

namespace zephrin::app {

inline constexpr int kSaveSlots = 9;

// The folder that holds the states of the game in `gameDir`; empty when no user folder is known.
std::filesystem::path SaveStateFolder(const std::string& gameDir);

struct SaveSlots {
  std::filesystem::path folder;  // SaveStateFolder of the game
  int slot = 1;                  // the slot F10 and F12 act on
  // The player's rewind, if it has one. A save or a load first ends a rewind in progress (while
  // it lasts the game's sound handles are put away, and a state saved then would hold none), and
  // a load forgets the moments kept before it: the way back starts again from the loaded state.
  engine::RewindRing* rewind = nullptr;
};

// Acts on one of the player's keys ('1'-'9', F10, F12). Returns the line to show the player
// ("slot 3: saved at tick 1234", "slot 2 is empty", the reason a load was refused); empty for a
// key that is not one of them. A refused or failed load leaves the game as it was.
std::string HandleSlotKey(Engine& e, SaveSlots& slots, int32_t key);

// The slots for the on-screen list: each slot's picture where it holds a state of this game that
// this engine version can load (others show as empty), and the chosen slot. Reads the files:
// call it after a slot key, not every frame.
void ReadSlotPictures(Engine& e, const SaveSlots& slots, platform::SlotStrip& strip);

}  // namespace zephrin::app
