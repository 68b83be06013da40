// The player's settings kept per game: see player_settings.h.
#include "common/player_settings.h"

#include <nlohmann/json.hpp>

#include "engine/dialogs.h"
#include "engine/engine.h"
#include "engine/shell.h"
#include "platform/dialog_model.h"

namespace zephrin::app {
namespace {

constexpr int kControllerButtons = 10;  // the lists of Set Controls: "Button 0" .. "Button 9"

// A key the capture of Set Controls can give a control (its virtual-key table's scan codes).
bool AssignableKey(const Engine& e, uint8_t code) {
  if (code == 0) return false;
  for (uint8_t c : e.input.KeyCodeTable) {
    if (c == code) return true;
  }
  return false;
}

// Reads kept settings as the parser meets them (no document is built: the web page carries this
// code too). Only the object's own keys count; the values of keys it does not know, however deep,
// are passed over. Any value of a known key out of its type or range fails the whole text.
class SettingsReader {
 public:
  using Json = nlohmann::json;
  explicit SettingsReader(PlayerSettings& s) : s_(s), depth_(s.fullScreenDepth) {
    fullScreen_ = !s.windowed;
  }
  bool Finish() {
    if (!ok_ || !sawObject_) return false;
    if (depth_ != 8 && depth_ != 16 && depth_ != 32) return false;
    s_.fullScreenDepth = depth_;
    s_.windowed = !fullScreen_;
    return true;
  }

  bool null() { return Scalar(); }
  bool boolean(bool on) {
    if (level_ != 1) return Scalar();
    if (key_ == "useGamepad") return Flag(s_.useGamepad, on);
    if (key_ == "music") return Flag(s_.music, on);
    if (key_ == "fullScreen") return Flag(fullScreen_, on);
    return Scalar();
  }
  bool number_integer(Json::number_integer_t n) { return Number(n); }
  bool number_unsigned(Json::number_unsigned_t n) {
    return Number(n > 0xFFFF ? int64_t{-1} : static_cast<int64_t>(n));
  }
  bool number_float(Json::number_float_t, const Json::string_t&) { return Scalar(); }
  bool string(Json::string_t&) { return Scalar(); }
  bool binary(Json::binary_t&) { return Scalar(); }
  bool start_object(size_t) {
    if (level_ == 0) sawObject_ = true;
    if ((level_ == 1 && Known()) || (level_ == 2 && inControls_)) ok_ = false;
    ++level_;
    return ok_;
  }
  bool key(Json::string_t& k) {
    if (level_ == 1) key_ = k;
    return true;
  }
  bool end_object() {
    --level_;
    return true;
  }
  bool start_array(size_t) {
    if (level_ == 0 || (level_ == 2 && inControls_)) ok_ = false;
    if (level_ == 1 && Known()) {
      ok_ = ok_ && key_ == "controls";
      controlsAt_ = 0;
      inControls_ = true;
    }
    ++level_;
    return ok_;
  }
  bool end_array() {
    --level_;
    if (level_ == 1 && inControls_) {
      inControls_ = false;
      if (controlsAt_ != s_.controlMap.size()) ok_ = false;
    }
    return ok_;
  }
  bool parse_error(size_t, const std::string&, const nlohmann::detail::exception&) {
    ok_ = false;
    return false;
  }

 private:
  bool Known() const {
    for (const char* k : {"controls", "useGamepad", "windowSize", "fullScreenSize",
                          "fullScreenDepth", "music", "fullScreen"}) {
      if (key_ == k) return true;
    }
    return false;
  }
  // A value other than what a known key takes fails the text; one of an unknown key is passed.
  bool Scalar() {
    if (level_ == 0 || (level_ == 1 && Known()) || (level_ == 2 && inControls_)) ok_ = false;
    return ok_;
  }
  bool Flag(bool& out, bool on) {
    out = on;
    return true;
  }
  bool Number(int64_t n) {
    if (level_ == 2 && inControls_) {
      const int64_t hi = controlsAt_ < 8 ? 255 : kControllerButtons - 1;
      if (controlsAt_ >= s_.controlMap.size() || n < 0 || n > hi) return ok_ = false;
      s_.controlMap[controlsAt_++] = static_cast<uint8_t>(n);
      return true;
    }
    if (level_ != 1) return Scalar();
    if (key_ == "windowSize") return InRange(n, 0, 1, s_.windowSize);
    if (key_ == "fullScreenSize") return InRange(n, 0, 3, s_.fullScreenSize);
    if (key_ == "fullScreenDepth") return InRange(n, 8, 32, depth_);
    return Scalar();
  }
  bool InRange(int64_t n, int64_t lo, int64_t hi, uint8_t& out) {
    if (n < lo || n > hi) return ok_ = false;
    out = static_cast<uint8_t>(n);
    return true;
  }

  PlayerSettings& s_;
  uint8_t depth_;
  bool fullScreen_ = false;
  std::string key_;
  int level_ = 0;
  bool ok_ = true;
  bool sawObject_ = false;
  bool inControls_ = false;
  size_t controlsAt_ = 0;
};

}  // namespace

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

bool ParseSettings(const std::string& text, PlayerSettings& s) {
  PlayerSettings read = s;
  SettingsReader reader(read);
  if (!nlohmann::json::sax_parse(text, &reader) || !reader.Finish()) return false;
  s = read;
  return true;
}

std::string SettingsText(const PlayerSettings& s) {
  // Written out here rather than through the JSON library (the web page carries no serialiser):
  // the keys in order, two spaces a level, one number a line.
  const auto flag = [](bool on) { return on ? "true" : "false"; };
  std::string text = "{\n  \"controls\": [\n";
  for (size_t k = 0; k < s.controlMap.size(); ++k) {
    text += "    " + std::to_string(s.controlMap[k]) + (k + 1 < s.controlMap.size() ? ",\n" : "\n");
  }
  text += "  ],\n  \"fullScreen\": ";
  text += flag(!s.windowed);
  text += ",\n  \"fullScreenDepth\": " + std::to_string(s.fullScreenDepth);
  text += ",\n  \"fullScreenSize\": " + std::to_string(s.fullScreenSize);
  text += ",\n  \"music\": ";
  text += flag(s.music);
  text += ",\n  \"useGamepad\": ";
  text += flag(s.useGamepad);
  text += ",\n  \"windowSize\": " + std::to_string(s.windowSize) + "\n}\n";
  return text;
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
