// The user's folders: see user_folder.h.
#include "zephrin/user_folder.h"

#include <cstdint>
#include <cstdlib>
#include <system_error>

#include "platform/frame_hash.h"

namespace zephrin::app {

namespace fs = std::filesystem;

fs::path UserFolder(UserFolderKind kind) {
#ifdef _WIN32
  (void)kind;
  if (const char* appData = std::getenv("APPDATA"); appData != nullptr && *appData != 0) {
    return fs::path(appData) / "zephrin";
  }
#else
  const bool config = kind == UserFolderKind::kConfig;
  const char* own = std::getenv(config ? "XDG_CONFIG_HOME" : "XDG_DATA_HOME");
  // An empty or relative value falls through to HOME. With XDG_DATA_HOME=/srv/data the data folder
  // is /srv/data/zephrin, with no .local/share in it.
  if (own != nullptr && *own == '/') return fs::path(own) / "zephrin";
  if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') {
    return fs::path(home) / (config ? ".config/zephrin" : ".local/share/zephrin");
  }
#endif
  return fs::path();
}

std::string GameFolderId(const std::string& gameDir) {
  std::error_code ec;
  // Links and dot parts are resolved before hashing, so `games/a` and `./games/a` give one id.
  // Settings and save states are both found by this id: a change to the text hashed here would cut
  // players off from their existing files.
  const std::string text = fs::weakly_canonical(fs::absolute(gameDir, ec), ec).generic_string();
  return platform::HashHex(
      platform::Fnv1a64(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace zephrin::app
