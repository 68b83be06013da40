// State of the audio subsystem: the 16 music slots, the current track and its volume, and the
// 256 sound-effect slots (global effects first, then the current stage's own).
#pragma once

#include <array>
#include <cstdint>

#include "platform/platform.h"

namespace zephrin::audio {

inline constexpr int kMusicSlots = 16;
inline constexpr int kSoundSlots = 256;
inline constexpr int kMusicPathSize = 64;  // "Data/Music/" + name, at most 63 characters

struct MusicSlot {
  char path[kMusicPathSize] = {};  // empty until a track is set
  uint8_t loop = 0;                // 1 loops; anything else plays once
};

struct AudioState {
  std::array<MusicSlot, kMusicSlots> musicSlots = {};
  int32_t CurrentTrack = 0;                // Music.CurrentTrack: the slot last played
  int32_t Volume = 0;                      // Music.Volume, 0-100
  platform::AudioHandle musicChannel = 0;  // the track made by the last play music; 0 = none
  bool musicEnabled = true;                // the Music check box of the setup dialog
  std::array<platform::AudioHandle, kSoundSlots> sampleSlots = {};  // 0 = empty
  int32_t globalSoundCount = 0;  // slots 0 .. count-1 hold the global effects
  int32_t stageSoundCount = 0;   // the stage's effects follow the global ones
  // The name each filled slot was loaded from, so that a saved state can load the same effects
  // again into a fresh device.
  std::array<std::array<char, kMusicPathSize>, kSoundSlots> sampleNames = {};
};

}  // namespace zephrin::audio
