// The desktop player's settings file: see settings.h.
#include "zephrin/settings.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "zephrin/user_folder.h"

namespace zephrin::app {

namespace fs = std::filesystem;

// Puts one file per game directly in the config folder, named by the hash of the game's folder.
// With no user folder the path is empty, which ReadSettings and WriteSettings both answer with
// false.
fs::path SettingsFile(const std::string& gameDir) {
  const fs::path base = UserFolder(UserFolderKind::kConfig);
  return base.empty() ? fs::path() : base / (GameFolderId(gameDir) + ".json");
}

bool ReadSettings(const fs::path& file, PlayerSettings& s, std::string& problem) {
  problem.clear();
  std::error_code ec;
  if (file.empty() || !fs::exists(file, ec)) return false;
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that exists but cannot be opened has failbit set, so both tests are false and it is
  // reported as a problem.
  const bool readWhole = in.good() || in.eof();
  if (!readWhole || !ParseSettings(text, s)) {
    problem = file.string() + " is not a settings file this player can read; it is ignored";
    return false;
  }
  return true;
}

bool WriteSettings(const fs::path& file, const PlayerSettings& s) {
  if (file.empty()) return false;
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  fs::path part = file;
  part += ".part";
  std::ofstream out(part, std::ios::binary | std::ios::trunc);
  out << SettingsText(s);
  out.close();  // a full disk may only show when the last bytes are written
  // The rename waits for a good close, so a failed write leaves the old settings in place. It also
  // resets ec: a folder that could not be made shows through the failed open instead.
  if (out) fs::rename(part, file, ec);
  if (!out || ec) {
    fs::remove(part, ec);
    return false;
  }
  return true;
}

}  // namespace zephrin::app
