// The user's folders the player keeps its files in, and the name a game goes by there.
#pragma once

#include <filesystem>
#include <string>

namespace zephrin::app {

enum class UserFolderKind { kConfig, kData };

// The user's zephrin folder of that kind: $XDG_CONFIG_HOME/zephrin (by default ~/.config/zephrin)
// or $XDG_DATA_HOME/zephrin (by default ~/.local/share/zephrin); %APPDATA%\zephrin on Windows for
// both. A variable counts only when it holds an absolute path. Empty when no folder is known.
std::filesystem::path UserFolder(UserFolderKind kind);

// A game's name in those folders: a hash of its folder's full path, so that two games (or two
// copies of one) keep their files apart.
std::string GameFolderId(const std::string& gameDir);

}  // namespace zephrin::app
