// Key tables of the SDL backend.
#include "platform/sdl/sdl_keys.h"

#include <SDL.h>

#include <array>
#include <cstring>

namespace zephrin::platform::sdl {
namespace {

// Translates SDL's key state into two 256-entry arrays, one indexed by engine scan code and one by
// virtual-key code, with 0x80 marking a key that is down. The pair lists are the source; Tables
// unfolds them at compile time into arrays indexed by SDL scancode, so a lookup is a single read.
// Scan codes depend only on a key's position, while virtual keys ask SDL for the layout's letter
// or digit first and use the table for the rest. In both tables 0 means that the key has no code.
struct KeyPair {
  // The key's position on the board, whatever the user's layout prints on it.
  SDL_Scancode sdl;
  // Never 0 in either list, since the lookup arrays use 0 for a key without a code.
  uint8_t code;
};

// SDL scancode -> engine scan code (PC set 1; keys that come with the 0xE0 prefix have bit 7 set).
constexpr KeyPair kScanCodes[] = {
    {SDL_SCANCODE_ESCAPE, 1},
    {SDL_SCANCODE_1, 2},
    {SDL_SCANCODE_2, 3},
    {SDL_SCANCODE_3, 4},
    {SDL_SCANCODE_4, 5},
    {SDL_SCANCODE_5, 6},
    {SDL_SCANCODE_6, 7},
    {SDL_SCANCODE_7, 8},
    {SDL_SCANCODE_8, 9},
    {SDL_SCANCODE_9, 10},
    {SDL_SCANCODE_0, 11},
    {SDL_SCANCODE_MINUS, 12},
    {SDL_SCANCODE_EQUALS, 13},
    {SDL_SCANCODE_BACKSPACE, 14},
    {SDL_SCANCODE_TAB, 15},
    {SDL_SCANCODE_Q, 16},
    {SDL_SCANCODE_W, 17},
    {SDL_SCANCODE_E, 18},
    {SDL_SCANCODE_R, 19},
    {SDL_SCANCODE_T, 20},
    {SDL_SCANCODE_Y, 21},
    {SDL_SCANCODE_U, 22},
    {SDL_SCANCODE_I, 23},
    {SDL_SCANCODE_O, 24},
    {SDL_SCANCODE_P, 25},
    {SDL_SCANCODE_LEFTBRACKET, 26},
    {SDL_SCANCODE_RIGHTBRACKET, 27},
    {SDL_SCANCODE_RETURN, 28},
    {SDL_SCANCODE_LCTRL, 29},
    {SDL_SCANCODE_A, 30},
    {SDL_SCANCODE_S, 31},
    {SDL_SCANCODE_D, 32},
    {SDL_SCANCODE_F, 33},
    {SDL_SCANCODE_G, 34},
    {SDL_SCANCODE_H, 35},
    {SDL_SCANCODE_J, 36},
    {SDL_SCANCODE_K, 37},
    {SDL_SCANCODE_L, 38},
    {SDL_SCANCODE_SEMICOLON, 39},
    {SDL_SCANCODE_APOSTROPHE, 40},
    {SDL_SCANCODE_GRAVE, 41},
    {SDL_SCANCODE_LSHIFT, 42},
    {SDL_SCANCODE_BACKSLASH, 43},
    {SDL_SCANCODE_Z, 44},
    {SDL_SCANCODE_X, 45},
    {SDL_SCANCODE_C, 46},
    {SDL_SCANCODE_V, 47},
    {SDL_SCANCODE_B, 48},
    {SDL_SCANCODE_N, 49},
    {SDL_SCANCODE_M, 50},
    {SDL_SCANCODE_COMMA, 51},
    {SDL_SCANCODE_PERIOD, 52},
    {SDL_SCANCODE_SLASH, 53},
    {SDL_SCANCODE_RSHIFT, 54},
    {SDL_SCANCODE_KP_MULTIPLY, 55},
    {SDL_SCANCODE_LALT, 56},
    {SDL_SCANCODE_SPACE, 57},
    {SDL_SCANCODE_CAPSLOCK, 58},
    {SDL_SCANCODE_F1, 59},
    {SDL_SCANCODE_F2, 60},
    {SDL_SCANCODE_F3, 61},
    {SDL_SCANCODE_F4, 62},
    {SDL_SCANCODE_F5, 63},
    {SDL_SCANCODE_F6, 64},
    {SDL_SCANCODE_F7, 65},
    {SDL_SCANCODE_F8, 66},
    {SDL_SCANCODE_F9, 67},
    {SDL_SCANCODE_F10, 68},
    {SDL_SCANCODE_NUMLOCKCLEAR, 69},
    {SDL_SCANCODE_SCROLLLOCK, 70},
    {SDL_SCANCODE_KP_7, 71},
    {SDL_SCANCODE_KP_8, 72},
    {SDL_SCANCODE_KP_9, 73},
    {SDL_SCANCODE_KP_MINUS, 74},
    {SDL_SCANCODE_KP_4, 75},
    {SDL_SCANCODE_KP_5, 76},
    {SDL_SCANCODE_KP_6, 77},
    {SDL_SCANCODE_KP_PLUS, 78},
    {SDL_SCANCODE_KP_1, 79},
    {SDL_SCANCODE_KP_2, 80},
    {SDL_SCANCODE_KP_3, 81},
    {SDL_SCANCODE_KP_0, 82},
    {SDL_SCANCODE_KP_PERIOD, 83},
    {SDL_SCANCODE_NONUSBACKSLASH, 86},
    {SDL_SCANCODE_F11, 87},
    {SDL_SCANCODE_F12, 88},
    {SDL_SCANCODE_F13, 0x64},
    {SDL_SCANCODE_F14, 0x65},
    {SDL_SCANCODE_F15, 0x66},
    {SDL_SCANCODE_INTERNATIONAL2, 0x70},
    {SDL_SCANCODE_INTERNATIONAL1, 0x73},
    {SDL_SCANCODE_INTERNATIONAL4, 0x79},
    {SDL_SCANCODE_INTERNATIONAL5, 0x7B},
    {SDL_SCANCODE_INTERNATIONAL3, 0x7D},
    {SDL_SCANCODE_KP_COMMA, 0x7E},
    {SDL_SCANCODE_KP_EQUALS, 0x8D},
    {SDL_SCANCODE_AUDIOPREV, 0x90},
    {SDL_SCANCODE_AUDIONEXT, 0x99},
    {SDL_SCANCODE_KP_ENTER, 0x9C},
    {SDL_SCANCODE_RCTRL, 0x9D},
    {SDL_SCANCODE_MUTE, 0xA0},
    {SDL_SCANCODE_CALCULATOR, 0xA1},
    {SDL_SCANCODE_AUDIOPLAY, 0xA2},
    {SDL_SCANCODE_AUDIOSTOP, 0xA4},
    {SDL_SCANCODE_VOLUMEDOWN, 0xAE},
    {SDL_SCANCODE_VOLUMEUP, 0xB0},
    {SDL_SCANCODE_AC_HOME, 0xB2},
    {SDL_SCANCODE_KP_DIVIDE, 0xB5},
    {SDL_SCANCODE_PRINTSCREEN, 0xB7},
    {SDL_SCANCODE_RALT, 0xB8},
    {SDL_SCANCODE_PAUSE, 0xC5},
    {SDL_SCANCODE_HOME, 0xC7},
    {SDL_SCANCODE_UP, 0xC8},
    {SDL_SCANCODE_PAGEUP, 0xC9},
    {SDL_SCANCODE_LEFT, 0xCB},
    {SDL_SCANCODE_RIGHT, 0xCD},
    {SDL_SCANCODE_END, 0xCF},
    {SDL_SCANCODE_DOWN, 0xD0},
    {SDL_SCANCODE_PAGEDOWN, 0xD1},
    {SDL_SCANCODE_INSERT, 0xD2},
    {SDL_SCANCODE_DELETE, 0xD3},
    {SDL_SCANCODE_LGUI, 0xDB},
    {SDL_SCANCODE_RGUI, 0xDC},
    {SDL_SCANCODE_APPLICATION, 0xDD},
    {SDL_SCANCODE_POWER, 0xDE},
    {SDL_SCANCODE_SLEEP, 0xDF},
    {SDL_SCANCODE_AC_SEARCH, 0xE5},
    {SDL_SCANCODE_AC_BOOKMARKS, 0xE6},
    {SDL_SCANCODE_AC_REFRESH, 0xE7},
    {SDL_SCANCODE_AC_STOP, 0xE8},
    {SDL_SCANCODE_AC_FORWARD, 0xE9},
    {SDL_SCANCODE_AC_BACK, 0xEA},
    {SDL_SCANCODE_COMPUTER, 0xEB},
    {SDL_SCANCODE_MAIL, 0xEC},
    {SDL_SCANCODE_MEDIASELECT, 0xED},
};

// SDL scancode -> virtual-key code, for keys whose code does not follow the layout.
constexpr KeyPair kVirtualKeys[] = {
    {SDL_SCANCODE_BACKSPACE, 8},
    {SDL_SCANCODE_TAB, 9},
    {SDL_SCANCODE_RETURN, 13},
    {SDL_SCANCODE_KP_ENTER, 13},
    {SDL_SCANCODE_PAUSE, 19},
    {SDL_SCANCODE_CAPSLOCK, 20},
    {SDL_SCANCODE_ESCAPE, 27},
    {SDL_SCANCODE_SPACE, 32},
    {SDL_SCANCODE_PAGEUP, 33},
    {SDL_SCANCODE_PAGEDOWN, 34},
    {SDL_SCANCODE_END, 35},
    {SDL_SCANCODE_HOME, 36},
    {SDL_SCANCODE_LEFT, 37},
    {SDL_SCANCODE_UP, 38},
    {SDL_SCANCODE_RIGHT, 39},
    {SDL_SCANCODE_DOWN, 40},
    {SDL_SCANCODE_PRINTSCREEN, 44},
    {SDL_SCANCODE_INSERT, 45},
    {SDL_SCANCODE_DELETE, 46},
    {SDL_SCANCODE_LGUI, 91},
    {SDL_SCANCODE_RGUI, 92},
    {SDL_SCANCODE_APPLICATION, 93},
    {SDL_SCANCODE_KP_0, 96},
    {SDL_SCANCODE_KP_1, 97},
    {SDL_SCANCODE_KP_2, 98},
    {SDL_SCANCODE_KP_3, 99},
    {SDL_SCANCODE_KP_4, 100},
    {SDL_SCANCODE_KP_5, 101},
    {SDL_SCANCODE_KP_6, 102},
    {SDL_SCANCODE_KP_7, 103},
    {SDL_SCANCODE_KP_8, 104},
    {SDL_SCANCODE_KP_9, 105},
    {SDL_SCANCODE_KP_MULTIPLY, 106},
    {SDL_SCANCODE_KP_PLUS, 107},
    {SDL_SCANCODE_KP_MINUS, 109},
    {SDL_SCANCODE_KP_PERIOD, 110},
    {SDL_SCANCODE_KP_DIVIDE, 111},
    {SDL_SCANCODE_F1, 112},
    {SDL_SCANCODE_F2, 113},
    {SDL_SCANCODE_F3, 114},
    {SDL_SCANCODE_F4, 115},
    {SDL_SCANCODE_F5, 116},
    {SDL_SCANCODE_F6, 117},
    {SDL_SCANCODE_F7, 118},
    {SDL_SCANCODE_F8, 119},
    {SDL_SCANCODE_F9, 120},
    {SDL_SCANCODE_F10, 121},
    {SDL_SCANCODE_F11, 122},
    {SDL_SCANCODE_F12, 123},
    {SDL_SCANCODE_NUMLOCKCLEAR, 144},
    {SDL_SCANCODE_SCROLLLOCK, 145},
    {SDL_SCANCODE_LSHIFT, 160},
    {SDL_SCANCODE_RSHIFT, 161},
    {SDL_SCANCODE_LCTRL, 162},
    {SDL_SCANCODE_RCTRL, 163},
    {SDL_SCANCODE_LALT, 164},
    {SDL_SCANCODE_RALT, 165},
    {SDL_SCANCODE_SEMICOLON, 186},
    {SDL_SCANCODE_EQUALS, 187},
    {SDL_SCANCODE_COMMA, 188},
    {SDL_SCANCODE_MINUS, 189},
    {SDL_SCANCODE_PERIOD, 190},
    {SDL_SCANCODE_SLASH, 191},
    {SDL_SCANCODE_GRAVE, 192},
    {SDL_SCANCODE_LEFTBRACKET, 219},
    {SDL_SCANCODE_BACKSLASH, 220},
    {SDL_SCANCODE_RIGHTBRACKET, 221},
    {SDL_SCANCODE_APOSTROPHE, 222},
    {SDL_SCANCODE_NONUSBACKSLASH, 226},
};

// Both lists spread out by SDL scancode. Entries start at 0, so a key missing from a list needs no
// special handling beyond a test for 0.
struct Tables {
  std::array<uint8_t, SDL_NUM_SCANCODES> scan = {};
  std::array<uint8_t, SDL_NUM_SCANCODES> virtualKey = {};
  constexpr Tables() {
    // Several keys may share a code, as Return and keypad Enter share 13 in the virtual-key list,
    // but a scancode listed twice in one list would keep only its last code.
    for (const KeyPair& p : kScanCodes) scan[p.sdl] = p.code;
    // Runs before the letters and digits are filled in, so a letter or digit added to kVirtualKeys
    // would be overwritten below.
    for (const KeyPair& p : kVirtualKeys) virtualKey[p.sdl] = p.code;
    // Letters and digits by position, for when the layout's key cannot be told.
    for (int i = 0; i < 26; ++i) virtualKey[SDL_SCANCODE_A + i] = static_cast<uint8_t>('A' + i);
    // SDL numbers the digit row 1 to 9 and then 0, so 0 comes after 9 and cannot join this loop;
    // it is set by itself.
    for (int i = 0; i < 9; ++i) virtualKey[SDL_SCANCODE_1 + i] = static_cast<uint8_t>('1' + i);
    virtualKey[SDL_SCANCODE_0] = '0';
  }
};

// Built by the compiler, so it is ready before any code runs, and a scancode outside the arrays
// would stop the build.
constexpr Tables kTables;

// The generic Shift (16), Ctrl (17) and Alt (18) codes of the left/right ones (160-165).
uint8_t GenericModifier(uint8_t vk) {
  // Each left/right pair shares one generic code through the integer division: 160 and 161 give
  // 16, 163 gives 16 + 3 / 2 = 17, and 165 gives 16 + 5 / 2 = 18. Any other key gives 0, meaning
  // none.
  return vk >= 160 && vk <= 165 ? static_cast<uint8_t>(16 + (vk - 160) / 2) : 0;
}

}  // namespace

// Scancodes out of range and keys without an engine code both give 0, so a caller cannot tell the
// two apart.
uint8_t EngineScanCode(int sdlScancode) {
  return sdlScancode >= 0 && sdlScancode < SDL_NUM_SCANCODES ? kTables.scan[sdlScancode] : 0;
}

// `sdlKeyState` must hold at least `count` entries and `state256` room for 256. Any non-zero entry
// counts as down, so the caller can pass noted presses merged with held keys.
void KeyboardToScanCodes(const uint8_t* sdlKeyState, int count, uint8_t* state256) {
  // Clearing first means keys released since the last call read as up; the loop below only ever
  // sets entries.
  std::memset(state256, 0, 256);
  // A longer input is cut here, because the loop uses the same index for the lookup table.
  if (count > SDL_NUM_SCANCODES) count = SDL_NUM_SCANCODES;
  for (int sc = 0; sc < count; ++sc) {
    // Keys without a code are skipped; otherwise each of them would mark entry 0 as down.
    if (sdlKeyState[sc] != 0 && kTables.scan[sc] != 0) state256[kTables.scan[sc]] = 0x80;
  }
  // Keypad Enter counts as the main Enter too: the loop has set its own code 0x9C, and this adds
  // 28. The test on `count` comes first so that a short input is not read past its end.
  if (count > SDL_SCANCODE_KP_ENTER && sdlKeyState[SDL_SCANCODE_KP_ENTER] != 0) {
    state256[kTables.scan[SDL_SCANCODE_RETURN]] = 0x80;
  }
}

// `sdlKeyState` may be null when `count` is 0, since it is read only inside the loop; the mouse
// buttons are reported either way.
void KeyboardToVirtualKeys(const uint8_t* sdlKeyState, int count, uint32_t mouseButtons,
                           uint8_t* virtualKeys256) {
  std::memset(virtualKeys256, 0, 256);
  // Virtual-key codes 1, 2 and 4 are the left, right and middle mouse buttons; 3 is not a mouse
  // button, hence the gap.
  if (mouseButtons & SDL_BUTTON_LMASK) virtualKeys256[1] = 0x80;
  if (mouseButtons & SDL_BUTTON_RMASK) virtualKeys256[2] = 0x80;
  if (mouseButtons & SDL_BUTTON_MMASK) virtualKeys256[4] = 0x80;
  if (count > SDL_NUM_SCANCODES) count = SDL_NUM_SCANCODES;
  for (int sc = 0; sc < count; ++sc) {
    if (sdlKeyState[sc] == 0) continue;
    // Letters and digits name the key's meaning on the user's layout, as a virtual key does.
    const SDL_Keycode key = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(sc));
    uint8_t vk = 0;
    // SDL's letter keycodes are lower case and virtual-key codes are the capitals. On a French
    // AZERTY layout the key at the Q position yields SDLK_a and so becomes 'A', 65.
    if (key >= SDLK_a && key <= SDLK_z) {
      vk = static_cast<uint8_t>('A' + (key - SDLK_a));
    } else if (key >= SDLK_0 && key <= SDLK_9) {
      vk = static_cast<uint8_t>('0' + (key - SDLK_0));
    } else {
      // Taken by position when the layout gives neither letter nor digit. This covers arrows,
      // function keys and punctuation, and also the AZERTY digit row: its first key yields '&' but
      // still becomes '1' through the table.
      vk = kTables.virtualKey[sc];
    }
    // Entry 0 stays clear for keys that have no virtual-key code.
    if (vk == 0) continue;
    virtualKeys256[vk] = 0x80;
    // A modifier marks two entries, so a reader may test either one: left Shift sets 160 and also
    // 16.
    if (const uint8_t generic = GenericModifier(vk)) virtualKeys256[generic] = 0x80;
  }
}

}  // namespace zephrin::platform::sdl
