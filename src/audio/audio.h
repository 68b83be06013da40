// Music and sound-effect slots over the platform AudioDevice.
#pragma once

namespace zephrin {
struct Engine;
}

namespace zephrin::audio {

// Opens sound output and loads the global sound effects. False when output is not available.
bool StartAudio(Engine& e);

// Releases every sound and the output.
void ShutdownAudio(Engine& e);

}  // namespace zephrin::audio
