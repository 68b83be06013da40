// RIFF/WAVE sound files for the web backend, which has no sound library to read them: integer
// PCM of 8 (unsigned), 16, 24 or 32 bits and 32-bit float, any channel count and rate, in the
// plain or the extensible format header. Chunks the reader does not need are skipped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zephrin::platform::web {

struct WavSound {
  int channels = 0;
  int rate = 0;
  // Frames of `channels` samples each, interleaved, -1.0..1.0.
  std::vector<float> samples;
  size_t Frames() const {
    return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0;
  }
};

// Reads a whole WAV file from memory. False when it is not one this reader plays (no RIFF/WAVE
// header, no format or data chunk, an encoding other than PCM or float). A data chunk that claims
// more bytes than the file holds gives what is there.
bool ReadWav(const uint8_t* data, size_t size, WavSound& out);

}  // namespace zephrin::platform::web
