/*
 * Turns the bytes of a source sound into the WAV form used for sound effects: 8-bit unsigned,
 * mono, 44100 Hz. BuildSoundEffect drives it: input already in that form, with data the engine's
 * reader can find, comes back byte for byte. Otherwise, when the converter is compiled in,
 * libsndfile decodes from memory, ReadMono mixes the channels down block by block, Convert
 * resamples where the rate differs and reduces to 8 bits, and SoundEffectWav adds the header.
 * Input that libsndfile cannot open, or a build without the converter, yields the original bytes
 * plus a message in `problem`.
 */
#include "authoring/sound_convert.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <memory>

#include "base/bytes.h"

#ifdef ZEPHRIN_SOUND_CONVERTER
#include <samplerate.h>
#include <sndfile.h>
#endif

namespace zephrin::authoring {
namespace {

constexpr uint32_t kRate = 44100;

// The fields of a WAV file's "fmt " chunk, when it has one.
struct WavFormat {
  // Stays false, with the other fields zero, unless a complete "fmt " chunk is found in a
  // RIFF/WAVE file.
  bool wav = false;
  int format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
};

bool TagAt(const Bytes& b, size_t at, const char* tag) {
  return at + 4 <= b.size() && std::memcmp(&b[at], tag, 4) == 0;
}

WavFormat ReadWavFormat(const Bytes& b) {
  WavFormat w;
  if (!TagAt(b, 0, "RIFF") || !TagAt(b, 8, "WAVE")) return w;
  // Walks the chunks after the 12-byte RIFF header; each has a 4-byte tag and a 4-byte length
  // before its body.
  for (size_t at = 12; at + 8 <= b.size();) {
    const uint32_t size = base::Get32LE(&b[at + 4]);
    // 24 is the 8-byte chunk header plus the 16 bytes of fields read below.
    if (TagAt(b, at, "fmt ") && at + 24 <= b.size()) {
      w.wav = true;
      w.format = base::Get16LE(&b[at + 8]);
      w.channels = base::Get16LE(&b[at + 10]);
      w.rate = base::Get32LE(&b[at + 12]);
      w.bits = base::Get16LE(&b[at + 22]);
      return w;
    }
    // Chunk bodies are padded to an even length that the size field leaves out: a size of 5
    // advances 8 + 5 + 1 = 14 bytes.
    at += 8 + static_cast<size_t>(size) + (size & 1);
  }
  return w;
}

// Whether the engine's reader of packed effects finds all of the sample data: it looks for
// "data" in the 400 bytes after the RIFF header, restarting a broken match with the byte after
// the one that broke it, and takes the 4 bytes after the tag as the length.
bool EngineFindsData(const Bytes& b) {
  static constexpr char kTag[] = "data";
  size_t at = 12;
  int matched = 0;
  for (int n = 0; n < 400 && at < b.size() && matched < 4; ++n) {
    // A byte that breaks a match is not tried as a new start, so "ddata" is missed: the second 'd'
    // resets the count and the 'a' after it does not match 'd'. The test has to be as strict as
    // the reader it stands for.
    matched = b[at++] == kTag[matched] ? matched + 1 : 0;
  }
  if (matched < 4 || at + 4 > b.size()) return false;
  // `at` is now just past the tag; the stated length must fit in what follows the length field.
  // Extra bytes after the data are accepted.
  return base::Get32LE(&b[at]) <= b.size() - at - 4;
}

std::string Channels(int n) {
  return n == 1 ? "mono" : n == 2 ? "stereo" : std::to_string(n) + "-channel";
}

#ifdef ZEPHRIN_SOUND_CONVERTER

// libsndfile reads from the bytes in memory: the file was read once already.
struct MemoryFile {
  const Bytes* bytes;
  sf_count_t pos = 0;
};

sf_count_t MemLength(void* user) {
  return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes->size());
}
sf_count_t MemSeek(sf_count_t offset, int whence, void* user) {
  MemoryFile& m = *static_cast<MemoryFile*>(user);
  const sf_count_t size = static_cast<sf_count_t>(m.bytes->size());
  const sf_count_t base = whence == SEEK_CUR ? m.pos : whence == SEEK_END ? size : 0;
  // Clamping keeps `pos` within 0..size, which MemRead relies on when it subtracts it from the
  // size.
  m.pos = std::clamp<sf_count_t>(base + offset, 0, size);
  return m.pos;
}
sf_count_t MemRead(void* out, sf_count_t count, void* user) {
  MemoryFile& m = *static_cast<MemoryFile*>(user);
  const sf_count_t size = static_cast<sf_count_t>(m.bytes->size());
  // A read near the end is cut to the bytes left, and returns 0 at the end.
  const sf_count_t n = std::clamp<sf_count_t>(count, 0, size - m.pos);
  if (n > 0) std::memcpy(out, m.bytes->data() + m.pos, static_cast<size_t>(n));
  m.pos += n;
  return n;
}
sf_count_t MemWrite(const void*, sf_count_t, void*) {
  return 0;
}
sf_count_t MemTell(void* user) {
  return static_cast<MemoryFile*>(user)->pos;
}

// "16-bit stereo 48000 Hz WAV", from what libsndfile found.
std::string Describe(const SF_INFO& info) {
  std::string depth;
  switch (info.format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
      depth = "8-bit ";
      break;
    case SF_FORMAT_PCM_16:
      depth = "16-bit ";
      break;
    case SF_FORMAT_PCM_24:
      depth = "24-bit ";
      break;
    case SF_FORMAT_PCM_32:
      depth = "32-bit ";
      break;
    case SF_FORMAT_FLOAT:
      depth = "32-bit float ";
      break;
    case SF_FORMAT_DOUBLE:
      depth = "64-bit float ";
      break;
    case SF_FORMAT_ULAW:
      depth = "u-law ";
      break;
    case SF_FORMAT_ALAW:
      depth = "A-law ";
      break;
    // Compressed subtypes such as Vorbis get no depth, giving "stereo 48000 Hz OGG/Vorbis".
    default:
      break;
  }
  std::string kind;
  switch (info.format & SF_FORMAT_TYPEMASK) {
    case SF_FORMAT_WAV:
    case SF_FORMAT_WAVEX:
    case SF_FORMAT_RF64:
      kind = "WAV";
      break;
    case SF_FORMAT_AIFF:
      kind = "AIFF";
      break;
    case SF_FORMAT_FLAC:
      kind = "FLAC";
      break;
    case SF_FORMAT_OGG:
      kind = (info.format & SF_FORMAT_SUBMASK) == SF_FORMAT_OPUS ? "OGG/Opus" : "OGG/Vorbis";
      break;
    case SF_FORMAT_MPEG:
      kind = "MP3";
      break;
    default: {
      // For other containers libsndfile is asked for the usual file extension, which is then put
      // in capitals.
      SF_FORMAT_INFO f{};
      f.format = info.format & SF_FORMAT_TYPEMASK;
      kind = sf_command(nullptr, SFC_GET_FORMAT_INFO, &f, sizeof f) == 0 && f.extension
                 ? f.extension
                 : "sound";
      for (char& c : kind) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
  }
  return depth + Channels(info.channels) + " " + std::to_string(info.samplerate) + " Hz " + kind;
}

uint8_t ToUnsigned8(float v) {
  // Maps -1 to 0, 0 to 128 and 0.5 to 192; 1 would give 256, so the second clamp brings it down to
  // 255.
  const long s = std::lround(std::clamp(v, -1.0f, 1.0f) * 128.0f) + 128;
  return static_cast<uint8_t>(std::clamp<long>(s, 0, 255));
}

struct SndFileCloser {
  void operator()(SNDFILE* f) const { sf_close(f); }
};
struct ResamplerDeleter {
  void operator()(SRC_STATE* s) const { src_delete(s); }
};

// Reads `sf` whole as mono floats in blocks, mixing the channels down, and feeds each block to
// `take` (with `last` on the final one).
template <typename Take>
void ReadMono(SNDFILE* sf, int channels, Take take) {
  constexpr sf_count_t kBlock = 1024;
  std::vector<float> frames(static_cast<size_t>(kBlock * channels));
  std::vector<float> mono(kBlock);
  for (;;) {
    const sf_count_t got = sf_readf_float(sf, frames.data(), kBlock);
    for (sf_count_t i = 0; i < got; ++i) {
      float sum = 0;
      for (int c = 0; c < channels; ++c) sum += frames[static_cast<size_t>(i * channels + c)];
      // The average, not the sum, so that full-scale channels do not exceed the range: 0.5 and
      // -0.1 become 0.2.
      mono[static_cast<size_t>(i)] = sum / static_cast<float>(channels);
    }
    // Only a short read marks the end, so 2048 frames arrive as 1024, 1024 and then an empty final
    // block; `take` must accept a count of 0.
    const bool last = got < kBlock;
    take(mono.data(), static_cast<long>(std::max<sf_count_t>(got, 0)), last);
    if (last) return;
  }
}

Bytes Convert(const std::filesystem::path& source, SNDFILE* sf, const SF_INFO& info) {
  Bytes out;
  auto append = [&](const float* v, long n) {
    // Checked before the block is added, so the output never grows past the limit. One sample is
    // one byte, hence bytes / rate / 60 gives minutes.
    if (out.size() + static_cast<size_t>(n) > kMaxSoundEffectBytes) {
      Fail(source, "plays longer than " + std::to_string(kMaxSoundEffectBytes / kRate / 60) +
                       " minutes; a sound effect this long is not built (make it music)");
    }
    for (long i = 0; i < n; ++i) out.push_back(ToUnsigned8(v[i]));
  };
  if (static_cast<uint32_t>(info.samplerate) == kRate) {
    ReadMono(sf, info.channels, [&](const float* v, long n, bool) { append(v, n); });
    return out;
  }
  // Output rate over input rate: 22050 Hz gives 2.0.
  const double ratio = static_cast<double>(kRate) / info.samplerate;
  if (src_is_valid_ratio(ratio) == 0) {
    Fail(source, "has a rate of " + std::to_string(info.samplerate) +
                     " Hz, too far from 44100 Hz to convert");
  }
  int error = 0;
  // One channel, since ReadMono has already mixed down. The state lives outside the lambda because
  // the filter carries samples over from block to block.
  std::unique_ptr<SRC_STATE, ResamplerDeleter> src(src_new(SRC_SINC_MEDIUM_QUALITY, 1, &error));
  if (!src) Fail(source, std::string("cannot be resampled: ") + src_strerror(error));
  std::vector<float> converted(4096);
  ReadMono(sf, info.channels, [&](const float* v, long n, bool last) {
    SRC_DATA d{};
    d.data_in = v;
    d.input_frames = n;
    d.end_of_input = last ? 1 : 0;
    d.src_ratio = ratio;
    d.data_out = converted.data();
    d.output_frames = static_cast<long>(converted.size());
    // Until this block is used up and, after the last one, until nothing more comes out.
    for (;;) {
      const int e = src_process(src.get(), &d);
      if (e != 0) Fail(source, std::string("cannot be resampled: ") + src_strerror(e));
      append(converted.data(), d.output_frames_gen);
      d.data_in += d.input_frames_used;
      d.input_frames -= d.input_frames_used;
      // One call may not be enough: at 8000 Hz a block of 1024 frames becomes about 5645, more
      // than the 4096 that `converted` holds. The last block also goes on until the filter's
      // held-back tail is out.
      if (d.input_frames == 0 && (!last || d.output_frames_gen == 0)) return;
    }
  });
  return out;
}

#endif  // ZEPHRIN_SOUND_CONVERTER

}  // namespace

#ifdef ZEPHRIN_SOUND_CONVERTER
bool SoundConverterAvailable() {
  return true;
}
#else
bool SoundConverterAvailable() {
  return false;
}
#endif

Bytes SoundEffectWav(const Bytes& samples) {
  Bytes out;
  const uint32_t size = static_cast<uint32_t>(samples.size());
  const uint32_t pad = size & 1;
  out.reserve(44 + size + pad);
  // Byte by byte: GCC 12 warns falsely of an overflow for a range insert into the empty vector.
  auto tag = [&out](const char* t) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(t[i]));
  };
  tag("RIFF");
  // The RIFF length counts everything after its own 8 bytes, padding included; the data length
  // further down leaves the padding out. Five samples give 42 here, 5 there and a 50-byte file.
  Put32LE(out, 36 + size + pad);
  tag("WAVE");
  tag("fmt ");
  Put32LE(out, 16);
  Put16LE(out, 1);  // PCM
  Put16LE(out, 1);  // mono
  Put32LE(out, kRate);
  Put32LE(out, kRate);  // bytes a second
  Put16LE(out, 1);      // bytes a frame
  Put16LE(out, 8);      // bits a sample
  tag("data");
  Put32LE(out, size);
  out.insert(out.end(), samples.begin(), samples.end());
  // 128 is silence in unsigned 8-bit sound.
  if (pad != 0) out.push_back(128);
  return out;
}

SoundEffectBuild BuildSoundEffect(const std::filesystem::path& source, const Bytes& bytes) {
  SoundEffectBuild r;
  const WavFormat w = ReadWavFormat(bytes);
  // The header alone is not enough: a file with the right format whose "data" tag lies too far in
  // is still rebuilt, which gives it the plain 44-byte header.
  if (w.wav && w.format == 1 && w.channels == 1 && w.rate == kRate && w.bits == 8 &&
      EngineFindsData(bytes)) {
    r.bytes = bytes;
    return r;
  }
#ifdef ZEPHRIN_SOUND_CONVERTER
  // Declared before `sf` so that it outlives it: libsndfile keeps the pointer and calls back
  // through it until closed.
  MemoryFile m{&bytes};
  SF_VIRTUAL_IO io{MemLength, MemSeek, MemRead, MemWrite, MemTell};
  SF_INFO info{};
  std::unique_ptr<SNDFILE, SndFileCloser> sf(sf_open_virtual(&io, SFM_READ, &info, &m));
  // The channel count and the rate are both divisors later on, so zero must not get through.
  if (!sf || info.channels < 1 || info.samplerate < 1) {
    r.bytes = bytes;
    r.problem =
        "is not a sound file the build can read (WAV, AIFF, FLAC, OGG/Vorbis, MP3 "
        "and others are): copied as it is";
    return r;
  }
  r.source = Describe(info);
  r.bytes = SoundEffectWav(Convert(source, sf.get(), info));
  r.converted = true;
#else
  (void)source;  // named only by the converter's errors
  r.bytes = bytes;
  r.source = w.wav ? std::to_string(w.bits) + "-bit " + Channels(w.channels) + " " +
                         std::to_string(w.rate) + " Hz WAV"
                   : "not an 8-bit mono 44100 Hz WAV";
  // `source` has to be set first, as the message quotes it.
  r.problem = "holds " + r.source +
              " sound; this zephrin-tool was built without the sound converter (libsndfile), so "
              "it is copied as it is: convert it with sox (see docs/audio.md)";
#endif
  return r;
}

}  // namespace zephrin::authoring
