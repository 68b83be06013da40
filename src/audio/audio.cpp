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

}  // namespace zephrin::audio
