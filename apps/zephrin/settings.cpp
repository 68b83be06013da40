// The player's settings kept per game: see settings.h.
#include "zephrin/settings.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/dialogs.h"
#include "engine/engine.h"
#include "engine/shell.h"
#include "platform/dialog_model.h"
#include "platform/frame_hash.h"

namespace zephrin::app {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kControllerButtons = 10;  // the lists of Set Controls: "Button 0" .. "Button 9"

// A key the capture of Set Controls can give a control (its virtual-key table's scan codes).
bool AssignableKey(const Engine& e, uint8_t code) {
  if (code == 0) return false;
  for (uint8_t c : e.input.KeyCodeTable) {
    if (c == code) return true;
  }
  return false;
}

bool ReadNumber(const json& j, const char* key, int lo, int hi, uint8_t& out) {
  if (!j.contains(key)) return true;
  if (!j[key].is_number_integer() || j[key].get<int64_t>() < lo || j[key].get<int64_t>() > hi) {
    return false;
  }
  out = static_cast<uint8_t>(j[key].get<int64_t>());
  return true;
}

bool ReadFlag(const json& j, const char* key, bool& out) {
  if (!j.contains(key)) return true;
  if (!j[key].is_boolean()) return false;
  out = j[key].get<bool>();
  return true;
}

}  // namespace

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

PlayerSettings CurrentSettings(const Engine& e) {
  PlayerSettings s;
  s.controlMap = e.input.ControlMap;
  s.useGamepad = e.input.useGamepad;
  s.windowSize = e.shell.windowSize;
  s.fullScreenSize = e.shell.fullScreenSize;
  s.fullScreenDepth = e.shell.fullScreenDepth;
  s.music = e.audio.musicEnabled;
  s.windowed = e.shell.windowed;
  return s;
}

bool ReadSettings(const fs::path& file, PlayerSettings& s, std::string& problem) {
  problem.clear();
  std::error_code ec;
  if (file.empty() || !fs::exists(file, ec)) return false;
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const json j = json::parse(text, nullptr, false);
  PlayerSettings read = s;
  bool ok = in.good() || in.eof();
  ok = ok && j.is_object();
  if (ok && j.contains("controls")) {
    const json& c = j["controls"];
    ok = c.is_array() && c.size() == read.controlMap.size();
    for (size_t k = 0; ok && k < read.controlMap.size(); ++k) {
      const int hi = k < 8 ? 255 : kControllerButtons - 1;
      ok = c[k].is_number_integer() && c[k].get<int64_t>() >= 0 && c[k].get<int64_t>() <= hi;
      if (ok) read.controlMap[k] = static_cast<uint8_t>(c[k].get<int64_t>());
    }
  }
  uint8_t depth = read.fullScreenDepth;
  bool fullScreen = !read.windowed;
  ok = ok && ReadFlag(j, "useGamepad", read.useGamepad) &&
       ReadNumber(j, "windowSize", 0, 1, read.windowSize) &&
       ReadNumber(j, "fullScreenSize", 0, 3, read.fullScreenSize) &&
       ReadNumber(j, "fullScreenDepth", 8, 32, depth) && ReadFlag(j, "music", read.music) &&
       ReadFlag(j, "fullScreen", fullScreen);
  ok = ok && (depth == 8 || depth == 16 || depth == 32);
  if (!ok) {
    problem = file.string() + " is not a settings file this player can read; it is ignored";
    return false;
  }
  read.fullScreenDepth = depth;
  read.windowed = !fullScreen;
  s = read;
  return true;
}

bool WriteSettings(const fs::path& file, const PlayerSettings& s) {
  if (file.empty()) return false;
  json j;
  j["controls"] = s.controlMap;
  j["useGamepad"] = s.useGamepad;
  j["windowSize"] = s.windowSize;
  j["fullScreenSize"] = s.fullScreenSize;
  j["fullScreenDepth"] = s.fullScreenDepth;
  j["music"] = s.music;
  j["fullScreen"] = !s.windowed;
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  fs::path part = file;
  part += ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out << j.dump(2) << '\n';
    if (!out) return false;
  }
  fs::rename(part, file, ec);
  return !ec;
}

void ApplySettings(Engine& e, const PlayerSettings& s) {
  platform::DialogModel video;
  engine::InitVideoSetup(e, video);
  video.windowIndex = s.windowSize;
  video.fullScreenIndex = s.fullScreenSize;
  video.depth8 = s.fullScreenDepth == 8;
  video.depth16 = s.fullScreenDepth == 16;
  video.depth32 = s.fullScreenDepth == 32;
  video.music = s.music;
  engine::VideoSetupCommand(e, video, platform::kVideoOk);
  if (e.shell.displayState == platform::kDisplayNotReady) {
    // The window at its new size, as after the dialog.
    e.shell.windowed = false;
    engine::SwitchScreenMode(e, false);
  }
  // Keys as the capture sets them (only those it can give); the lists and Use Gamepad with OK.
  for (int k = 0; k < 8; ++k) {
    if (AssignableKey(e, s.controlMap[k])) e.input.ControlMap[k] = s.controlMap[k];
  }
  platform::DialogModel controls;
  engine::InitControlSetup(e, controls);
  controls.useGamepad = s.useGamepad;
  controls.buttonStart = s.controlMap[8];
  controls.buttonA = s.controlMap[9];
  controls.buttonB = s.controlMap[10];
  controls.buttonC = s.controlMap[11];
  engine::ControlSetupCommand(e, controls, platform::kControlsOk);
  if (!s.windowed && e.shell.windowed) engine::SwitchScreenMode(e, false);
}

}  // namespace zephrin::app
