// Key tables of the SDL backend: SDL scancodes to the engine's keyboard scan codes (the PC set-1
// codes the control map holds) and to the virtual-key codes that the Set Controls dialog reads.
#pragma once

#include <cstdint>

namespace zephrin::platform::sdl {

// The engine scan code of an SDL scancode; 0 for keys without one.
uint8_t EngineScanCode(int sdlScancode);

// Fills 256 bytes indexed by engine scan code from SDL's keyboard state (`count` entries by SDL
// scancode, non-zero when down); down keys get 0x80. The keypad's Enter also holds Enter's code,
// so that it starts and picks as Enter does (and still has its own code for Control Setup).
void KeyboardToScanCodes(const uint8_t* sdlKeyState, int count, uint8_t* state256);

// Fills 256 bytes indexed by virtual-key code from SDL's keyboard state and the mouse buttons
// (SDL_BUTTON masks): letters and digits follow the keyboard layout, other keys their position;
// Shift, Ctrl and Alt set both their generic and their left/right code.
void KeyboardToVirtualKeys(const uint8_t* sdlKeyState, int count, uint32_t mouseButtons,
                           uint8_t* virtualKeys256);

}  // namespace zephrin::platform::sdl
