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

}  // namespace zephrin::platform::web
