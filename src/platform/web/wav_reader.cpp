// RIFF/WAVE reading.
#include "platform/web/wav_reader.h"

#include <cstring>

namespace zephrin::platform::web {
namespace {

// Walks the chunks of a WAV image in memory and turns its sound data into floats. ReadWav
// remembers what the format chunk says and finishes at the first data chunk, so the format has to
// come before the data. Numbers are put together byte by byte, low byte first, so they may lie at
// odd addresses. The output is filled after the encoding has been accepted, so a false result
// leaves it as it was.
uint32_t U32(const uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

uint16_t U16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

float SampleAt(const uint8_t* p, uint16_t format, int bits) {
  if (format == kFormatFloat) {
    float f;
    // Copied because the sample may not be aligned for a float. The value is taken as stored and
    // not clamped.
    std::memcpy(&f, p, 4);
    return f;
  }
  switch (bits) {
    case 8:
      // Silence is 128 in this format: 0 gives -1.0, 128 gives 0.0 and 255 gives 127/128.
      return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 16:
      return static_cast<int16_t>(U16(p)) / 32768.0f;
    case 24: {
      const int32_t v = static_cast<int32_t>(U32(p) << 8) >> 8;  // the low three bytes, signed
      return static_cast<float>(v) / 8388608.0f;
    }
    default:
      return static_cast<float>(static_cast<int32_t>(U32(p)) / 2147483648.0);
  }
}

}  // namespace

bool ReadWav(const uint8_t* data, size_t size, WavSound& out) {
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
    return false;
  }
  uint16_t format = 0;
  int channels = 0, rate = 0, bits = 0;
  bool haveFormat = false;
  size_t at = 12;
  while (at + 8 <= size) {
    const uint8_t* chunk = data + at;
    const size_t claimed = U32(chunk + 4);
    const size_t body = at + 8;
    const size_t available = size - body;
    // Cut to the bytes that are there. The step to the next chunk uses the claimed length instead,
    // so a chunk that claims too much ends the loop.
    const size_t length = claimed < available ? claimed : available;
    // The fields read below take 16 bytes; a shorter format chunk is passed over like an unknown
    // one.
    if (std::memcmp(chunk, "fmt ", 4) == 0 && length >= 16) {
      format = U16(chunk + 8);
      channels = U16(chunk + 10);
      rate = static_cast<int>(U32(chunk + 12));
      bits = U16(chunk + 22);
      // The extensible header names the real format in the first two bytes of its sub-format.
      if (format == kFormatExtensible && length >= 26) format = U16(chunk + 32);
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat || channels <= 0 || rate <= 0) return false;
      const bool pcm =
          format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
      const bool flt = format == kFormatFloat && bits == 32;
      if (!pcm && !flt) return false;
      const size_t bytesPerSample = static_cast<size_t>(bits) / 8;
      const size_t frameBytes = bytesPerSample * static_cast<size_t>(channels);
      // Rounds down, so a partial frame at the end is dropped: 10 bytes of 16-bit stereo are 10 /
      // 4 = 2 frames. The checks above keep the divisor from being 0.
      const size_t frames = length / frameBytes;
      out.channels = channels;
      out.rate = rate;
      out.samples.resize(frames * static_cast<size_t>(channels));
      const uint8_t* p = data + body;
      for (size_t i = 0; i < out.samples.size(); ++i, p += bytesPerSample) {
        out.samples[i] = SampleAt(p, format, bits);
      }
      return true;
    }
    // Chunks are padded to an even length.
    at = body + claimed + (claimed & 1);
    if (at < body) break;  // the claimed length wrapped around
  }
  return false;
}

}  // namespace zephrin::platform::web
