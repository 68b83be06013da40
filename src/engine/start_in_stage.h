// Starting straight in one stage with one character, without the built-in menus: what the menus
// leave behind after a player, a list and a stage were chosen. Used by the headless runner's and
// the player program's --stage option; without that option start-up is untouched.
#pragma once

#include <cstdint>
#include <string>

namespace zephrin {
struct Engine;
}

namespace zephrin::engine {

// Number of playable characters the game configuration lists; -1 when it cannot be opened.
int PlayerCount(Engine& e);

// Loads character `player` into character slot 0 and makes the next tick load entry `pos` of
// stage list `list` (0 PRESENTATION, 1 REGULAR, 2 BONUS, 3 SPECIAL): engine mode 1, stage mode 0.
// Call after StartUp. False, changing nothing, when the list, the entry or the character does
// not exist in the game configuration (character 0 of a game with none is allowed).
bool StartInStage(Engine& e, uint8_t list, int pos, int player);

// Why StartInStage would refuse this choice, for the person who typed it (`stage` is the
// option's text, LIST:POS): the option, then what the game holds instead, for example
// "--stage REGULAR:5: the REGULAR list (1) holds 3 stages, positions 0 to 2". Empty when the
// choice exists. Needs only the game configuration read (ReadGameConfig), no devices.
std::string StageChoiceProblem(Engine& e, const std::string& stage, uint8_t list, int pos,
                               int player);

}  // namespace zephrin::engine
