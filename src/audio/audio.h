// Music and sound-effect slots over the platform AudioDevice.
#pragma once

#include <cstdint>

namespace zephrin {
struct Engine;
}

namespace zephrin::audio {

// Opens sound output and loads the global sound effects. False when output is not available.
bool StartAudio(Engine& e);

// Releases every sound and the output.
void ShutdownAudio(Engine& e);

// Loads "Data/SoundFX/" + name into sample slot `slot` when that slot is empty.
void LoadSound(Engine& e, const char* name, int slot);

// Music slot `slot` plays "Data/Music/" + name; loop 1 loops.
void SetMusicTrack(Engine& e, const char* name, int slot, uint8_t loop);

// Stops every playing sound effect.
void StopAllSounds(Engine& e);

// Frees the stage's own sound effects; the stage sound count becomes 0.
void FreeStageSounds(Engine& e);

}  // namespace zephrin::audio
