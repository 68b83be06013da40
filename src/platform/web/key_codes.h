// Key tables of the web backend: a browser key event's `code` (the key's place on the keyboard,
// "KeyA", "ArrowUp", "Enter", ...) to the engine's keyboard scan codes (the PC set-1 codes the
// control map holds), the same codes the desktop player gives the same keys; and to the
// virtual-key codes that the Set Controls dialog reads.
#pragma once

#include <cstdint>
#include <string>

namespace zephrin::platform::web {

// The scan codes of the main Enter key and the keypad's.
constexpr uint8_t kScanEnter = 0x1C;
constexpr uint8_t kScanNumpadEnter = 0x9C;

// The engine scan code of a key event's `code`; 0 for keys without one.
uint8_t ScanCodeOfKey(const char* code);

// The virtual-key code of a key event: letters and digits as the layout names them (`key`, the
// character the key types, "a" or "Q"), other keys by their place (`code`); 0 for keys without
// one.
uint8_t VirtualKeyOfKey(const char* code, const char* key);

// The name a player knows a key by, from its engine scan code ("A", "Up arrow", "Enter",
// "Left Shift", "Keypad 7", "F1"); empty for 0 and codes of no key.
std::string KeyNameOfScanCode(uint8_t scan);

// The generic Shift (16), Ctrl (17) or Alt (18) of a left or right one (160-165); 0 otherwise.
uint8_t GenericModifier(uint8_t virtualKey);

}  // namespace zephrin::platform::web
