// State of the menus: the two text menus and the sheet their glyphs are drawn from.
#pragma once

#include <array>
#include <cstdint>

#include "menus/text_menu.h"

namespace zephrin::menus {

struct MenuState {
  std::array<TextMenu, 2> TextMenus = {};  // script aliases MENU_1 = 0, MENU_2 = 1
  uint8_t textSheet = 0;
};

}  // namespace zephrin::menus
