// The start-up selection and the built-in menus' per-frame driver.
#pragma once

#include "data/data_pack.h"
#include "menus/menu_context.h"

namespace zephrin::menus {

// Chooses what the engine does first: with the data pack, the first PRESENTATION stage (engine
// mode 1); without it, the built-in title menu (engine mode 0). Runs at start-up and on reset.
void StartMenuSetup(const MenuContext& e);

// One frame of the built-in menus (engine mode 0); the main loop presents afterwards.
void MenuDriverStep(const MenuContext& e);

struct TextMenu;

// Adds names from the game configuration to `menu`: which 0 the players' display names, 1-4 the
// stage names of the lists in file order (PRESENTATION, REGULAR, SPECIAL, BONUS), each with its
// flag as the entry flag. A missing file leaves the menu as it was.
void FillNames(data::DataPack& pack, TextMenu& menu, int which);

}  // namespace zephrin::menus
