// The player's settings kept per game, shared by the desktop player and the web page: what their
// dialogs chose (the Set Controls keys, Use Gamepad and the controller buttons; the window size,
// full-screen size and depth, the Music switch) and whether it played full screen. Kept as a small
// JSON object (a file on the desktop, a localStorage value on the page), read at start and applied
// through the dialogs' own logic, as if the player had chosen them again. The engine itself stays
// as it was: it starts from its defaults.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zephrin {
struct Engine;
}

namespace zephrin::app {

struct PlayerSettings {
  std::array<uint8_t, 12> controlMap = {};  // the engine's ControlMap: 8 keys, 4 buttons
  bool useGamepad = false;
  uint8_t windowSize = 0, fullScreenSize = 0, fullScreenDepth = 16;
  bool music = true;
  bool windowed = true;
  bool operator==(const PlayerSettings&) const = default;
};

// The settings as the engine holds them now.
PlayerSettings CurrentSettings(const Engine& e);

// Reads the JSON text of kept settings over `s`. False, with `s` unchanged, when the text is not
// such an object or holds a value out of its range; keys it does not know are passed over.
bool ParseSettings(const std::string& text, PlayerSettings& s);

// The JSON text of `s`, as ParseSettings reads it.
std::string SettingsText(const PlayerSettings& s);

// Applies `s` to a started engine the way the dialogs would: Video/Audio Setup's choices with its
// OK, Set Controls' keys as its key capture sets them and its lists with its OK, and full screen
// as F4 switches it.
void ApplySettings(Engine& e, const PlayerSettings& s);

}  // namespace zephrin::app
