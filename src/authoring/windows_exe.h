// What `export windows` does to a copy of the Windows player: the game's icon and version
// written into the room the program's own resources keep for them, and the game's title made a
// file name Windows accepts. Plain byte work, so it runs on any system.
#pragma once

#include <string>

#include "authoring/files.h"
#include "authoring/png_io.h"

namespace zephrin::authoring {

// The size of the icon picture the player keeps room for (one picture of 32 bits).
inline constexpr int kWindowsIconSize = 64;

// The texts of the version resource.
struct WindowsVersion {
  std::string title;     // FileDescription and ProductName
  std::string version;   // "1.2.3"; FileVersion and ProductVersion, and their numbers
  std::string fileName;  // OriginalFilename, e.g. "Lantern Trail.exe"
  std::string comments;  // e.g. "Made with Zephrin Engine 0.2.0"
};

// The game's title as a file name (without extension) that Windows accepts and that names
// nothing but a file in its folder: only printable ASCII is kept, without path separators and
// the characters Windows forbids; runs of spaces become one, dots and spaces at the ends go,
// the length is cut to 64, the reserved device names (CON, NUL, COM1, ...) get a suffix, and an
// empty result is "Game".
std::string WindowsFileName(const std::string& title);

// Puts `icon` (scaled to kWindowsIconSize square) and `version` into the program `exe` (a PE
// file built with apps/zephrin/zephrin.rc.in). Throws AuthoringError when the program lacks the
// room (not such a player, or a damaged file); `exe` is then unchanged.
void PatchWindowsPlayer(Bytes& exe, const RgbaImage& icon, const WindowsVersion& version);

// The icon picture as the program stores it: a 32-bit bitmap, rows from the bottom, with an
// all-clear mask; `icon` scaled to kWindowsIconSize square by averaging (or repeating) pixels.
Bytes WindowsIconBitmap(const RgbaImage& icon);

}  // namespace zephrin::authoring
