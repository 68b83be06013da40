// The player's settings kept per game: what its dialogs chose (the Set Controls keys, Use Gamepad
// and the controller buttons; the window size, full-screen size and depth, the Music switch) and
// whether it played full screen. Read at start and applied through the dialogs' own logic, as if
// the player had chosen them again; written only when one of them changed. The file is
// $XDG_CONFIG_HOME/zephrin/GAME.json (by default ~/.config/zephrin/; %APPDATA%\zephrin\ on
// Windows), GAME a hash of the game folder's path. The engine itself stays as it was: it starts
// from its defaults, and `zephrin --defaults` ignores the file.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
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

// The settings file of the game in `gameDir`; empty when no user folder is known.
std::filesystem::path SettingsFile(const std::string& gameDir);

// The settings as the engine holds them now.
PlayerSettings CurrentSettings(const Engine& e);

// Reads `file` over `s`. False when it is missing (then `problem` stays empty) or cannot be used
// (then `problem` says why and `s` is unchanged).
bool ReadSettings(const std::filesystem::path& file, PlayerSettings& s, std::string& problem);

// Writes `s` to `file` (its folder made when needed). False when it cannot.
bool WriteSettings(const std::filesystem::path& file, const PlayerSettings& s);

// Applies `s` to a started engine the way the dialogs would: Video/Audio Setup's choices with its
// OK, Set Controls' keys as its key capture sets them and its lists with its OK, and full screen
// as F4 switches it.
void ApplySettings(Engine& e, const PlayerSettings& s);

}  // namespace zephrin::app
