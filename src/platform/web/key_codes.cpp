// Key tables of the web backend.
#include "platform/web/key_codes.h"

#include <cstring>

namespace zephrin::platform::web {
namespace {

// The table is read both ways: FindRow looks a row up by `code`, KeyNameOfScanCode by `scan`. Two
// rows with the same scan code would leave the later one without a name, because that search stops
// at its first match.
struct KeyRow {
  const char* code;
  // The prefix bit keeps twin keys apart: Enter is 28 (0x1C) and NumpadEnter is 0x9C, the same low
  // bits with 0x80 added.
  uint8_t scan;  // PC set 1; keys that come with the 0xE0 prefix have bit 7 set
  // 0 marks a key without a virtual-key code here; VirtualKeyOfKey then gives the same answer as
  // for a key that is not in the table.
  uint8_t virtualKey;
};

// Letters and digits are added by rule below.
constexpr KeyRow kKeys[] = {
    {"Escape", 1, 27},
    {"Minus", 12, 189},
    {"Equal", 13, 187},
    {"Backspace", 14, 8},
    {"Tab", 15, 9},
    {"BracketLeft", 26, 219},
    {"BracketRight", 27, 221},
    {"Enter", 28, 13},
    {"ControlLeft", 29, 162},
    {"Semicolon", 39, 186},
    {"Quote", 40, 222},
    {"Backquote", 41, 192},
    {"ShiftLeft", 42, 160},
    {"Backslash", 43, 220},
    {"Comma", 51, 188},
    {"Period", 52, 190},
    {"Slash", 53, 191},
    {"ShiftRight", 54, 161},
    {"NumpadMultiply", 55, 106},
    {"AltLeft", 56, 164},
    {"Space", 57, 32},
    {"CapsLock", 58, 20},
    {"F1", 59, 112},
    {"F2", 60, 113},
    {"F3", 61, 114},
    {"F4", 62, 115},
    {"F5", 63, 116},
    {"F6", 64, 117},
    {"F7", 65, 118},
    {"F8", 66, 119},
    {"F9", 67, 120},
    {"F10", 68, 121},
    {"NumLock", 69, 144},
    {"ScrollLock", 70, 145},
    {"Numpad7", 71, 103},
    {"Numpad8", 72, 104},
    {"Numpad9", 73, 105},
    {"NumpadSubtract", 74, 109},
    {"Numpad4", 75, 100},
    {"Numpad5", 76, 101},
    {"Numpad6", 77, 102},
    {"NumpadAdd", 78, 107},
    {"Numpad1", 79, 97},
    {"Numpad2", 80, 98},
    {"Numpad3", 81, 99},
    {"Numpad0", 82, 96},
    {"NumpadDecimal", 83, 110},
    {"IntlBackslash", 86, 226},
    {"F11", 87, 122},
    {"F12", 88, 123},
    {"F13", 0x64, 0},
    {"F14", 0x65, 0},
    {"F15", 0x66, 0},
    {"KanaMode", 0x70, 0},
    {"IntlRo", 0x73, 0},
    {"Convert", 0x79, 0},
    {"NonConvert", 0x7B, 0},
    {"IntlYen", 0x7D, 0},
    {"NumpadComma", 0x7E, 0},
    {"NumpadEqual", 0x8D, 0},
    {"MediaTrackPrevious", 0x90, 0},
    {"MediaTrackNext", 0x99, 0},
    {"NumpadEnter", 0x9C, 13},
    {"ControlRight", 0x9D, 163},
    {"AudioVolumeMute", 0xA0, 0},
    {"LaunchApp2", 0xA1, 0},
    {"MediaPlayPause", 0xA2, 0},
    {"MediaStop", 0xA4, 0},
    {"AudioVolumeDown", 0xAE, 0},
    {"AudioVolumeUp", 0xB0, 0},
    {"BrowserHome", 0xB2, 0},
    {"NumpadDivide", 0xB5, 111},
    {"PrintScreen", 0xB7, 44},
    {"AltRight", 0xB8, 165},
    {"Pause", 0xC5, 19},
    {"Home", 0xC7, 36},
    {"ArrowUp", 0xC8, 38},
    {"PageUp", 0xC9, 33},
    {"ArrowLeft", 0xCB, 37},
    {"ArrowRight", 0xCD, 39},
    {"End", 0xCF, 35},
    {"ArrowDown", 0xD0, 40},
    {"PageDown", 0xD1, 34},
    {"Insert", 0xD2, 45},
    {"Delete", 0xD3, 46},
    {"MetaLeft", 0xDB, 91},
    {"MetaRight", 0xDC, 92},
    {"ContextMenu", 0xDD, 93},
    {"Power", 0xDE, 0},
    {"Sleep", 0xDF, 0},
    {"BrowserSearch", 0xE5, 0},
    {"BrowserFavorites", 0xE6, 0},
    {"BrowserRefresh", 0xE7, 0},
    {"BrowserStop", 0xE8, 0},
    {"BrowserForward", 0xE9, 0},
    {"BrowserBack", 0xEA, 0},
    {"LaunchApp1", 0xEB, 0},
    {"LaunchMail", 0xEC, 0},
    {"MediaSelect", 0xED, 0},
};

// Scan codes of the letter keys A-Z by their place (set 1 follows the keyboard's rows).
constexpr uint8_t kLetterScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                     49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// `code` must not be null, since strcmp reads it; both callers return before this on null. The
// result points into the static table, so it stays valid and nobody frees it.
const KeyRow* FindRow(const char* code) {
  for (const KeyRow& row : kKeys) {
    if (std::strcmp(row.code, code) == 0) return &row;
  }
  return nullptr;
}

// 'A'..'Z' for "KeyA".."KeyZ", '0'..'9' for "Digit0".."Digit9", else 0.
char LetterOrDigit(const char* code) {
  // The tests run left to right, so no character past the terminator is read: code[4] is looked at
  // once code[3] is known to be a letter. The closing zero test turns away longer names that
  // merely begin like a letter key.
  if (std::strncmp(code, "Key", 3) == 0 && code[3] >= 'A' && code[3] <= 'Z' && code[4] == 0) {
    return code[3];
  }
  if (std::strncmp(code, "Digit", 5) == 0 && code[5] >= '0' && code[5] <= '9' && code[6] == 0) {
    return code[5];
  }
  return 0;
}

}  // namespace

uint8_t ScanCodeOfKey(const char* code) {
  if (code == nullptr) return 0;
  const char c = LetterOrDigit(code);
  // The rows of kKeys hold no letters or digits, so these are settled by rule before the table is
  // searched.
  if (c >= 'A' && c <= 'Z') return kLetterScan[c - 'A'];
  // The 0 key sits to the right of 9 on the keyboard, so it takes 11 and cannot share the formula
  // below, which gives '1' 2, '7' 2 + 6 = 8 and '9' 10.
  if (c == '0') return 11;
  if (c >= '1' && c <= '9') return static_cast<uint8_t>(2 + (c - '1'));
  const KeyRow* row = FindRow(code);
  return row != nullptr ? row->scan : 0;
}

uint8_t VirtualKeyOfKey(const char* code, const char* key) {
  // The character the key types names letters and digits on the player's layout.
  if (key != nullptr && key[0] != 0 && key[1] == 0) {
    // A single character that is neither letter nor digit, such as ";", falls through to the
    // lookup by place, as do longer names such as "Enter".
    const char k = key[0];
    // Virtual-key codes of letters are their capitals, so "a" and "A" both give 65. On a layout
    // where the key at "KeyQ" types "a", the result is 65 and not the 81 of Q.
    if (k >= 'a' && k <= 'z') return static_cast<uint8_t>(k - 'a' + 'A');
    if ((k >= 'A' && k <= 'Z') || (k >= '0' && k <= '9')) return static_cast<uint8_t>(k);
  }
  if (code == nullptr) return 0;
  // Reached when `key` did not settle it, for instance when it is null; the letter or digit
  // printed at that place on a US keyboard then stands in, and its character value is already the
  // virtual-key code.
  if (const char c = LetterOrDigit(code)) return static_cast<uint8_t>(c);
  const KeyRow* row = FindRow(code);
  return row != nullptr ? row->virtualKey : 0;
}

// Undoes ScanCodeOfKey in the same three groups: letters, digits, then the table, whose browser
// code is reworded into a name.
std::string KeyNameOfScanCode(uint8_t scan) {
  if (scan == 0) return "";
  for (int i = 0; i < 26; ++i) {
    if (kLetterScan[i] == scan) return std::string(1, static_cast<char>('A' + i));
  }
  // Mirrors the digit rule of ScanCodeOfKey: 4 gives '1' + 2 = '3', and 11 gives '0'.
  if (scan >= 2 && scan <= 11)
    return std::string(1, scan == 11 ? '0' : static_cast<char>('1' + scan - 2));
  const KeyRow* found = nullptr;
  for (const KeyRow& row : kKeys) {
    if (row.scan == scan) {
      found = &row;
      break;
    }
  }
  if (found == nullptr) return "";
  const std::string code = found->code;
  auto starts = [&](const char* prefix) { return code.rfind(prefix, 0) == 0; };
  auto ends = [&](const std::string& suffix) {
    // The strict comparison wants something in front of the suffix and keeps the subtraction below
    // from wrapping around.
    return code.size() > suffix.size() &&
           code.compare(code.size() - suffix.size(), suffix.size(), suffix) == 0;
  };
  // This must come before the Left/Right loop: "ArrowLeft" also ends in "Left" and would come out
  // as "Left Arrow".
  if (starts("Arrow")) return code.substr(5) + " arrow";
  if (starts("Numpad")) return "Keypad " + code.substr(6);
  for (const std::string side : {"Left", "Right"}) {
    // "ShiftLeft" becomes "Left Shift". The brackets are left out because their Left and Right
    // tell two characters apart, not two copies of one key.
    if (ends(side) && !starts("Bracket"))
      return side + " " + code.substr(0, code.size() - side.size());
  }
  return code;
}

uint8_t GenericModifier(uint8_t virtualKey) {
  // Each left/right pair shares one result through the integer division: 160 and 161 give 16, 162
  // and 163 give 17, 164 and 165 give 18.
  return virtualKey >= 160 && virtualKey <= 165 ? static_cast<uint8_t>(16 + (virtualKey - 160) / 2)
                                                : 0;
}

}  // namespace zephrin::platform::web
