// The desktop player's settings file (what the settings are, how they are read and applied:
// common/player_settings.h): read at start, written only when one of them changed. The file is
// $XDG_CONFIG_HOME/zephrin/GAME.json (by default ~/.config/zephrin/; %APPDATA%\zephrin\ on
// Windows), GAME a hash of the game folder's path. The engine itself stays as it was: it starts
// from its defaults, and `zephrin --defaults` ignores the file.
#pragma once

#include <filesystem>
#include <string>

#include "common/player_settings.h"

namespace zephrin::app {

// The settings file of the game in `gameDir`; empty when no user folder is known.
std::filesystem::path SettingsFile(const std::string& gameDir);

// Reads `file` over `s`. False when it is missing (then `problem` stays empty) or cannot be used
// (then `problem` says why and `s` is unchanged).
bool ReadSettings(const std::filesystem::path& file, PlayerSettings& s, std::string& problem);

// Writes `s` to `file` (its folder made when needed). False when it cannot.
bool WriteSettings(const std::filesystem::path& file, const PlayerSettings& s);

}  // namespace zephrin::app
