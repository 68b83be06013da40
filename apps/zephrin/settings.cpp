// The desktop player's settings file: see settings.h.
#include "zephrin/settings.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/frame_hash.h"

namespace zephrin::app {

namespace fs = std::filesystem;

fs::path SettingsFile(const std::string& gameDir) {
  std::error_code ec;
  const std::string text = fs::weakly_canonical(fs::absolute(gameDir, ec), ec).generic_string();
  const std::string id = platform::HashHex(
      platform::Fnv1a64(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  fs::path base;
#ifdef _WIN32
  if (const char* appData = std::getenv("APPDATA"); appData != nullptr && *appData != 0) {
    base = fs::path(appData) / "zephrin";
  }
#else
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config == '/') {
    base = fs::path(config) / "zephrin";
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') {
    base = fs::path(home) / ".config/zephrin";
  }
#endif
  return base.empty() ? fs::path() : base / (id + ".json");
}

bool ReadSettings(const fs::path& file, PlayerSettings& s, std::string& problem) {
  problem.clear();
  std::error_code ec;
  if (file.empty() || !fs::exists(file, ec)) return false;
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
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
  if (out) fs::rename(part, file, ec);
  if (!out || ec) {
    fs::remove(part, ec);
    return false;
  }
  return true;
}

}  // namespace zephrin::app
