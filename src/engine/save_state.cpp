// Save states: see save_state.h for what a state holds and its layout.
#include "engine/save_state.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "audio/audio.h"
#include "base/version.h"
#include "data/text.h"
#include "engine/engine.h"
#include "platform/frame_hash.h"

namespace zephrin::engine {
namespace {

constexpr char kMagic[16] = {'Z', 'E', 'P', 'H', 'R', 'I',  'N',  ' ',
                             'S', 'T', 'A', 'T', 'E', '\r', '\n', '\x1a'};
// Zero runs shorter than this stay in the literal bytes.
constexpr size_t kMinZeroRun = 16;
// The game's configuration file is hashed up to this size (real ones are a few KiB).
constexpr uint32_t kMaxConfigBytes = 1 << 20;

// -----------------------------------------------------------------------------------------------
// [SECTION] The tables a state holds
// -----------------------------------------------------------------------------------------------

template <typename T>
void Table(T& table, void (*fn)(void*, void*, size_t), void* context) {
  static_assert(std::is_trivially_copyable_v<T>, "a saved table is copied as its bytes");
  fn(context, &table, sizeof(T));
}

// Calls fn(context, bytes, size) for each table in the state's order. The graphics state goes
// field by field: its video reader holds an open file, which is opened again on load.
void ForEachTable(Engine& e, void (*fn)(void*, void*, size_t), void* context) {
  Table(e.config, fn, context);
  Table(e.modes, fn, context);
  Table(e.core.running, fn, context);
  Table(e.stageLoop, fn, context);
  Table(e.input, fn, context);
  graphics::GraphicsState& g = e.gfx;
  Table(g.FrameBuffer, fn, context);
  Table(g.MainPalette, fn, context);
  Table(g.FadedPalette, fn, context);
  Table(g.FadeCounter, fn, context);
  Table(g.BlendTable, fn, context);
  Table(g.TintTable, fn, context);
  Table(g.DisplayDepth, fn, context);
  Table(g.GfxMemory, fn, context);
  Table(g.GfxMemoryUsed, fn, context);
  Table(g.SpriteSheets, fn, context);
  graphics::VideoPlayback& v = g.VideoState;
  Table(v.slot, fn, context);
  Table(v.frameIndex, fn, context);
  Table(v.frameCount, fn, context);
  Table(v.nextFramePosition, fn, context);
  Table(v.playing, fn, context);
  Table(v.file, fn, context);
  Table(e.script, fn, context);
  Table(e.objects, fn, context);
  Table(e.players, fn, context);
  Table(e.stage, fn, context);
  Table(e.menus, fn, context);
  Table(e.audio, fn, context);
}

size_t TablesSize(Engine& e) {
  size_t total = 0;
  ForEachTable(
      e, [](void* c, void*, size_t n) { *static_cast<size_t*>(c) += n; }, &total);
  return total;
}

// The sizes of everything saved: a state made by a build whose tables differ does not load.
uint64_t LayoutSignature(Engine& e) {
  std::vector<uint64_t> sizes;
  ForEachTable(
      e, [](void* c, void*, size_t n) { static_cast<std::vector<uint64_t>*>(c)->push_back(n); },
      &sizes);
  sizes.push_back(sizeof(graphics::GraphicsState));
  return platform::Fnv1a64(reinterpret_cast<const uint8_t*>(sizes.data()),
                           sizes.size() * sizeof(uint64_t));
}

// The game's identity: a hash of its configuration file as the engine reads it, through a reader
// of its own so that the engine's open file and position stay as they are.
uint64_t GameIdentity(const Engine& e) {
  data::DataPack reader;
  data::ShareSource(reader, e.pack);
  data::FileInfo info;
  std::vector<uint8_t> bytes;
  if (data::OpenFile(reader, data::kGameConfigPath, info)) {
    bytes.resize(std::min(info.size, kMaxConfigBytes));
    data::ReadBytes(reader, bytes.data(), static_cast<uint32_t>(bytes.size()));
    data::CloseFile(reader);
  }
  return platform::Fnv1a64(bytes.data(), bytes.size());
}

// -----------------------------------------------------------------------------------------------
// [SECTION] Byte writing and reading
// -----------------------------------------------------------------------------------------------

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutU64(std::vector<uint8_t>& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

struct ByteReader {
  const uint8_t* bytes;
  size_t size;
  size_t at = 0;
  bool ok = true;

  const uint8_t* Take(size_t n) {
    if (!ok || size - at < n) {
      ok = false;
      return nullptr;
    }
    const uint8_t* p = bytes + at;
    at += n;
    return p;
  }
  uint64_t Number(int width) {
    const uint8_t* p = Take(static_cast<size_t>(width));
    uint64_t v = 0;
    for (int i = 0; p != nullptr && i < width; ++i) v |= static_cast<uint64_t>(p[i]) << (8 * i);
    return v;
  }
};

// Runs of kMinZeroRun or more zero bytes fold into their length: records of (u32 literal count,
// the literal bytes, u32 zero count) until the end.
void FoldZeros(const std::vector<uint8_t>& raw, std::vector<uint8_t>& out) {
  size_t at = 0;
  while (at < raw.size()) {
    size_t run = at;  // start of the next long zero run, or the end
    size_t length = 0;
    while (run < raw.size()) {
      if (raw[run] != 0) {
        ++run;
        continue;
      }
      size_t end = run;
      while (end < raw.size() && raw[end] == 0) ++end;
      if (end - run >= kMinZeroRun || end == raw.size()) {
        length = end - run;
        break;
      }
      run = end;
    }
    PutU32(out, static_cast<uint32_t>(run - at));
    out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
               raw.begin() + static_cast<std::ptrdiff_t>(run));
    PutU32(out, static_cast<uint32_t>(length));
    at = run + length;
  }
}

bool UnfoldZeros(ByteReader& in, size_t expected, std::vector<uint8_t>& raw) {
  raw.clear();
  raw.reserve(expected);
  while (raw.size() < expected) {
    const uint64_t literal = in.Number(4);
    const uint8_t* p = in.Take(static_cast<size_t>(literal));
    if (p == nullptr || expected - raw.size() < literal) return false;
    raw.insert(raw.end(), p, p + literal);
    const uint64_t zeros = in.Number(4);
    if (!in.ok || expected - raw.size() < zeros) return false;
    raw.resize(raw.size() + static_cast<size_t>(zeros), 0);
  }
  return true;
}

// -----------------------------------------------------------------------------------------------
// [SECTION] Header
// -----------------------------------------------------------------------------------------------

// What the sound device was playing when the state was made.
struct HeardRecord {
  uint8_t musicPlaying = 0;
  int64_t musicPosition = 0;  // ms
  std::array<uint8_t, audio::kSoundSlots / 8> looping = {};
};

void MakePicture(const Engine& e, StateSummary& s) {
  const graphics::GraphicsState& g = e.gfx;
  const graphics::Palette& p = g.FadeCounter > 0 ? g.FadedPalette : g.MainPalette;
  constexpr int kStep = graphics::kScreenWidth / kStatePictureWidth;
  for (int y = 0; y < kStatePictureHeight; ++y) {
    for (int x = 0; x < kStatePictureWidth; ++x) {
      uint32_t sum[3] = {0, 0, 0};
      for (int dy = 0; dy < kStep; ++dy) {
        for (int dx = 0; dx < kStep; ++dx) {
          const size_t at = static_cast<size_t>(y * kStep + dy) * graphics::kScreenWidth +
                            static_cast<size_t>(x * kStep + dx);
          const uint32_t c = p.Colour32[g.FrameBuffer[at]];
          for (int k = 0; k < 3; ++k) sum[k] += (c >> (16 - 8 * k)) & 0xFF;
        }
      }
      uint8_t* out = &s.picture[static_cast<size_t>(y * kStatePictureWidth + x) * 3];
      for (int k = 0; k < 3; ++k) out[k] = static_cast<uint8_t>(sum[k] / (kStep * kStep));
    }
  }
}

HeardRecord ListenToDevice(Engine& e) {
  HeardRecord heard;
  platform::AudioDevice* device = e.platform.audio;
  if (device == nullptr) return heard;
  const audio::AudioState& a = e.audio;
  if (a.musicChannel != 0) {
    const int64_t at = device->TrackPosition(a.musicChannel);
    heard.musicPlaying = at >= 0 ? 1 : 0;
    heard.musicPosition = std::max<int64_t>(at, 0);
  }
  for (int s = 0; s < audio::kSoundSlots; ++s) {
    if (a.sampleSlots[s] != 0 && device->SampleLooping(a.sampleSlots[s])) {
      heard.looping[s / 8] |= static_cast<uint8_t>(1 << (s % 8));
    }
  }
  return heard;
}

struct Header {
  uint64_t ticks = 0;
  StateSummary summary;
  HeardRecord heard;
  uint64_t rawSize = 0;
  uint64_t checksum = 0;
};

// Reads and checks the header; the reader is left at the folded tables.
bool ReadHeader(Engine& e, ByteReader& in, Header& h, std::string& error) {
  const uint8_t* magic = in.Take(sizeof(kMagic));
  if (magic == nullptr || std::memcmp(magic, kMagic, sizeof(kMagic)) != 0) {
    error = "not a save state";
    return false;
  }
  const uint64_t versionLength = in.Number(1);
  const uint8_t* version = in.Take(static_cast<size_t>(versionLength));
  const uint64_t layout = in.Number(8);
  if (version == nullptr ||
      std::string(reinterpret_cast<const char*>(version), versionLength) != kVersion ||
      layout != LayoutSignature(e)) {
    const std::string made =
        version != nullptr ? std::string(reinterpret_cast<const char*>(version), versionLength)
                           : std::string("?");
    error = "the state was saved by another version of the engine (" + made + ", this is " +
            kVersion + ")";
    if (made == kVersion) error = "the state was saved by another build of this engine version";
    return false;
  }
  if (in.Number(8) != GameIdentity(e)) {
    error = "the state was saved in another game";
    return false;
  }
  h.ticks = in.Number(8);
  h.summary.ticks = h.ticks;
  const uint8_t* picture = in.Take(h.summary.picture.size());
  h.heard.musicPlaying = static_cast<uint8_t>(in.Number(1));
  h.heard.musicPosition = static_cast<int64_t>(in.Number(8));
  const uint8_t* looping = in.Take(h.heard.looping.size());
  h.rawSize = in.Number(8);
  h.checksum = in.Number(8);
  if (!in.ok) {
    error = "the state is cut short";
    return false;
  }
  std::memcpy(h.summary.picture.data(), picture, h.summary.picture.size());
  std::memcpy(h.heard.looping.data(), looping, h.heard.looping.size());
  return true;
}

// -----------------------------------------------------------------------------------------------
// [SECTION] Loading
// -----------------------------------------------------------------------------------------------

// Everything the device holds for the engine goes: the state brings its own effects and track.
void ReleaseSound(Engine& e) {
  audio::AudioState& a = e.audio;
  platform::AudioDevice* device = e.platform.audio;
  for (platform::AudioHandle& h : a.sampleSlots) {
    if (h != 0 && device != nullptr) device->FreeSample(h);
    h = 0;
  }
  if (a.musicChannel != 0 && device != nullptr) {
    device->FreeStream(a.musicChannel);
    device->FreeModule(a.musicChannel);
  }
  a.musicChannel = 0;
}

// The loaded audio slots name their effects and track; the device makes them again and plays
// what was heard: the track from where it was, the looping effects.
void RestoreSound(Engine& e, const HeardRecord& heard) {
  audio::AudioState& a = e.audio;
  const audio::AudioContext context = AudioOf(e);
  std::array<bool, audio::kSoundSlots> filled = {};
  for (int s = 0; s < audio::kSoundSlots; ++s) {
    filled[s] = a.sampleSlots[s] != 0;
    a.sampleSlots[s] = 0;
  }
  a.musicChannel = 0;
  for (int s = 0; s < audio::kSoundSlots; ++s) {
    if (!filled[s] || a.sampleNames[s][0] == 0) continue;
    std::array<char, audio::kMusicPathSize> name = a.sampleNames[s];
    audio::LoadSound(context, name.data(), s);
  }
  const int32_t track = a.CurrentTrack, volume = a.Volume;
  if (heard.musicPlaying != 0) {
    audio::PlayMusic(context, track);
    audio::SetMusicVolume(context, volume);
    if (a.musicChannel != 0 && e.platform.audio != nullptr) {
      e.platform.audio->SetTrackPosition(a.musicChannel, heard.musicPosition);
    }
  }
  a.CurrentTrack = track;
  a.Volume = volume;
  for (int s = 0; s < audio::kSoundSlots; ++s) {
    if ((heard.looping[s / 8] >> (s % 8)) & 1) audio::PlaySound(context, s, 1);
  }
}

// A video that was playing reads on from its next frame.
void ReopenVideo(Engine& e) {
  graphics::VideoPlayback& v = e.gfx.VideoState;
  if (v.playing != 1) return;
  data::ShareSource(v.reader, e.pack);
  data::FileInfo info;
  if (!data::OpenFile(v.reader, v.file.path, info)) {
    v.playing = 0;
    return;
  }
  data::Seek(v.reader, static_cast<uint32_t>(v.nextFramePosition));
}

struct CopyIn {
  const uint8_t* at;
};

}  // namespace

void SaveState(Engine& e, std::vector<uint8_t>& out) {
  out.resize(sizeof(kMagic));
  std::memcpy(out.data(), kMagic, sizeof(kMagic));
  const std::string version = kVersion;
  out.push_back(static_cast<uint8_t>(version.size()));
  out.insert(out.end(), version.begin(), version.end());
  PutU64(out, LayoutSignature(e));
  PutU64(out, GameIdentity(e));
  PutU64(out, e.core.ticks);
  StateSummary summary;
  MakePicture(e, summary);
  out.insert(out.end(), summary.picture.begin(), summary.picture.end());
  const HeardRecord heard = ListenToDevice(e);
  out.push_back(heard.musicPlaying);
  PutU64(out, static_cast<uint64_t>(heard.musicPosition));
  out.insert(out.end(), heard.looping.begin(), heard.looping.end());

  std::vector<uint8_t> raw;
  raw.reserve(TablesSize(e));
  ForEachTable(
      e,
      [](void* c, void* p, size_t n) {
        auto* r = static_cast<std::vector<uint8_t>*>(c);
        const auto* b = static_cast<const uint8_t*>(p);
        r->insert(r->end(), b, b + n);
      },
      &raw);
  PutU64(out, raw.size());
  PutU64(out, platform::Fnv1a64(raw.data(), raw.size()));
  FoldZeros(raw, out);
}

bool ReadStateSummary(Engine& e, const uint8_t* bytes, size_t size, StateSummary& summary,
                      std::string& error) {
  ByteReader in{bytes, size};
  Header h;
  if (!ReadHeader(e, in, h, error)) return false;
  summary = h.summary;
  return true;
}

bool LoadState(Engine& e, const uint8_t* bytes, size_t size, std::string& error) {
  ByteReader in{bytes, size};
  Header h;
  if (!ReadHeader(e, in, h, error)) return false;
  std::vector<uint8_t> raw;
  if (h.rawSize != TablesSize(e) || !UnfoldZeros(in, TablesSize(e), raw) || in.at != size ||
      platform::Fnv1a64(raw.data(), raw.size()) != h.checksum) {
    error = "the state is damaged";
    return false;
  }

  // Whole and fitting: from here on nothing fails.
  ReleaseSound(e);
  data::CloseFile(e.gfx.VideoState.reader);
  // The player's own settings stay as the player has them.
  const input::InputState input = e.input;
  const bool musicEnabled = e.audio.musicEnabled;

  CopyIn copy{raw.data()};
  ForEachTable(
      e,
      [](void* c, void* p, size_t n) {
        auto* from = static_cast<CopyIn*>(c);
        std::memcpy(p, from->at, n);
        from->at += n;
      },
      &copy);
  e.core.ticks = h.ticks;
  ++e.scriptWatch.codeGeneration;  // other code now: a debugger places its breakpoints again

  e.input.ControlMap = input.ControlMap;
  e.input.KeyCodeTable = input.KeyCodeTable;
  e.input.useGamepad = input.useGamepad;
  e.input.controllerOpen = input.controllerOpen;
  e.input.controller = input.controller;
  e.audio.musicEnabled = musicEnabled;

  RestoreSound(e, h.heard);
  ReopenVideo(e);
  return true;
}

}  // namespace zephrin::engine
