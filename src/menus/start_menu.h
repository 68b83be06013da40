// The start-up selection and the built-in menus' per-frame driver.
#pragma once

namespace zephrin {
struct Engine;
}

namespace zephrin::menus {

// Chooses what the engine does first: with the data pack, the first PRESENTATION stage (engine
// mode 1); without it, the built-in title menu (engine mode 0). Runs at start-up and on reset.
void StartMenuSetup(Engine& e);

// One frame of the built-in menus (engine mode 0).
void MenuDriverStep(Engine& e);

}  // namespace zephrin::menus
