// The web player's calls into its page.
#include "platform/web/web_page.h"

#include <emscripten.h>
#include <emscripten/html5.h>

namespace zephrin::platform::web {
namespace {

EM_JS(int, js_hold, (), { return Zephrin.hold() ? 1 : 0; });
EM_JS(void, js_set_ticks, (double ticks), { Zephrin.setTicks(ticks); });
EM_JS(void, js_frozen, (double ticks), { Zephrin.frozen(ticks); });
EM_JS(void, js_ended, (), { Zephrin.ended(); });
EM_JS(void, js_audio_log, (const char* line), { Zephrin.audioLog(UTF8ToString(line)); });
EM_JS(void, js_replay_error, (const char* error), { Zephrin.replayError(UTF8ToString(error)); });
// The kept settings' length in UTF-8 bytes (-1: none kept), copied into `buffer` when they fit.
EM_JS(int, js_read_settings, (char* buffer, int size), {
  const text = Zephrin.readSettings();
  if (text == null) return -1;
  const length = lengthBytesUTF8(text);
  if (length < size) stringToUTF8(text, buffer, size);
  return length;
});
EM_JS(void, js_write_settings, (const char* text), { Zephrin.writeSettings(UTF8ToString(text)); });
EM_JS(void, js_settings_problem, (), { Zephrin.settingsProblem(); });

// Kept settings are a few hundred bytes; anything longer is not ours.
constexpr int kSettingsBytes = 4096;
}  // namespace

namespace {

EM_BOOL OnRefresh(double timeMs, void* user) {
  auto frame = reinterpret_cast<bool (*)(double)>(user);
  return frame(timeMs) ? EM_TRUE : EM_FALSE;
}

}  // namespace

void RunFrames(bool (*frame)(double refreshMs)) {
  emscripten_request_animation_frame_loop(OnRefresh, reinterpret_cast<void*>(frame));
}

double NowMs() {
  return emscripten_get_now();
}

bool PageHolds() {
  return js_hold() != 0;
}

void PageSetTicks(uint64_t ticks) {
  // A double holds whole tick counts exactly up to 2^53.
  js_set_ticks(static_cast<double>(ticks));
}

void PageFrozen(uint64_t ticks) {
  js_frozen(static_cast<double>(ticks));
}

void PageEnded() {
  js_ended();
}

void PageAudioLog(const char* line) {
  js_audio_log(line);
}

void PageReplayError(const char* error) {
  js_replay_error(error);
}

bool PageReadSettings(std::string& text) {
  text.assign(kSettingsBytes, '\0');
  const int length = js_read_settings(text.data(), kSettingsBytes);
  if (length < 0) {
    text.clear();
    return false;
  }
  // Too long to be settings: an empty text, which no reader takes.
  text.resize(length < kSettingsBytes ? static_cast<size_t>(length) : 0);
  return true;
}

void PageWriteSettings(const char* text) {
  js_write_settings(text);
}

void PageSettingsProblem() {
  js_settings_problem();
}

}  // namespace zephrin::platform::web
