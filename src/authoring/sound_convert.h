// Sound effects as the engine plays them: inside Data.bin the engine reads a sound effect's
// sample bytes as 8-bit unsigned mono 44100 Hz PCM whatever the file says, so the build turns
// every effect into exactly that WAV. Authors keep effects in whatever they recorded or bought
// (16-bit stereo 48 kHz WAV, 24-bit or float, FLAC, OGG/Vorbis, AIFF): libsndfile reads them,
// the channels are mixed down, libsamplerate changes the rate, and the result is written as a
// plain WAV whose "data" chunk follows "fmt " directly.
#pragma once

#include <filesystem>
#include <string>

#include "authoring/files.h"

namespace zephrin::authoring {

// The longest effect the build writes (10 minutes at 44100 Hz, one byte a sample). A compressed
// file can decode to far more than its size: a longer one is refused rather than held.
inline constexpr size_t kMaxSoundEffectBytes = 600 * 44100;

struct SoundEffectBuild {
  Bytes bytes;  // what to write into Data/SoundFX/
  bool converted = false;
  std::string source;   // what the input held, e.g. "16-bit stereo 48000 Hz WAV"
  std::string problem;  // set when the input is copied as it is because it cannot be converted
};

// Whether this build of the tools can convert (it was built with libsndfile and libsamplerate).
bool SoundConverterAvailable();

// The sound effect `bytes` (read from `source`, named in errors) as the engine plays it: the
// bytes unchanged when they already are an 8-bit mono 44100 Hz PCM WAV whose data the engine
// finds, else converted. A file that no reader takes is returned unchanged with `problem` set
// (the check then reports it where the game names it). Throws AuthoringError naming `source`
// when the sound is longer than kMaxSoundEffectBytes or its rate cannot be converted.
SoundEffectBuild BuildSoundEffect(const std::filesystem::path& source, const Bytes& bytes);

// An 8-bit unsigned mono 44100 Hz PCM WAV of `samples`: RIFF header, "fmt ", "data".
Bytes SoundEffectWav(const Bytes& samples);

}  // namespace zephrin::authoring
