// Audio slots. For now only the device's start and shutdown.
#include "audio/audio.h"

#include "engine/engine.h"

namespace zephrin::audio {

bool StartAudio(Engine& e) {
  return e.platform.audio != nullptr && e.platform.audio->Init();
}

void ShutdownAudio(Engine& e) {
  if (e.platform.audio != nullptr) e.platform.audio->Shutdown();
}

void LoadSound(Engine&, const char*, int) {}

void SetMusicTrack(Engine&, const char*, int, uint8_t) {}

void StopAllSounds(Engine&) {}

void FreeStageSounds(Engine& e) {
  e.audio.stageSoundCount = 0;
}

}  // namespace zephrin::audio
