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
#include "script/interpreter.h"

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

// Where the table at `table` starts among the tables' bytes.
size_t SavedOffsetOf(Engine& e, const void* table) {
  struct Find {
    const void* table;
    size_t at = 0;
    size_t found = 0;
  } find{table};
  ForEachTable(
      e,
      [](void* c, void* t, size_t n) {
        auto& f = *static_cast<Find*>(c);
        if (t == f.table) f.found = f.at;
        f.at += n;
      },
      &find);
  return find.found;
}

// The saved values that the engine takes as positions in its tables without checking them
// again, checked against those tables before anything is loaded: a state holding one past its
// table (which this engine never saves) is refused whole.
bool CheckSavedPositions(Engine& e, const std::vector<uint8_t>& raw, std::string& error) {
  const uint8_t videoSheet = raw[SavedOffsetOf(e, &e.gfx.VideoState.slot)];
  if (videoSheet >= graphics::kSheetCount) {
    error = "the state is damaged: its video draws into sprite sheet " +
            std::to_string(videoSheet) + ", past the " + std::to_string(graphics::kSheetCount) +
            " sheets";
    return false;
  }
  return true;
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
bool ReadHeader(const StateKey& key, ByteReader& in, Header& h, std::string& error) {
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
      layout != key.layout) {
    const std::string made =
        version != nullptr ? std::string(reinterpret_cast<const char*>(version), versionLength)
                           : std::string("?");
    error = "the state was saved by another version of the engine (" + made + ", this is " +
            kVersion + ")";
    if (made == kVersion) error = "the state was saved by another build of this engine version";
    return false;
  }
  if (in.Number(8) != key.game) {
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

// The interpreter's pre-decoded instructions are made from the code and trusted by its fast path
// (their operand locations and lengths are never checked again). A state carries them, but they
// are made again here from the loaded code at each position that had one: the same translations
// for a state this engine saved, and for an edited one only what its code really says.
void TranslateLoadedCode(script::ScriptState& s) {
  for (int32_t pos = 0; pos < script::kScriptCodeSize; ++pos) {
    if (s.fast[static_cast<size_t>(pos)].kind == 0) continue;
    s.fast[static_cast<size_t>(pos)] = script::FastOp{};
    script::TranslateInstruction(s, pos);
  }
  s.fast[script::kScriptCodeSize] = script::FastOp{};
}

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

StateKey KeyOfStates(Engine& e) {
  return {LayoutSignature(e), GameIdentity(e)};
}

bool ReadStateSummary(const StateKey& key, const uint8_t* bytes, size_t size, StateSummary& summary,
                      std::string& error) {
  ByteReader in{bytes, size};
  Header h;
  if (!ReadHeader(key, in, h, error)) return false;
  summary = h.summary;
  return true;
}

bool ReadStateSummary(Engine& e, const uint8_t* bytes, size_t size, StateSummary& summary,
                      std::string& error) {
  return ReadStateSummary(KeyOfStates(e), bytes, size, summary, error);
}

size_t MaxStateSize(Engine& e) {
  // Every record but the last ends in a zero run of at least kMinZeroRun bytes.
  const size_t raw = TablesSize(e);
  return kStateHeaderMaxBytes + raw + 8 * (raw / kMinZeroRun + 1);
}

bool LoadState(Engine& e, const uint8_t* bytes, size_t size, std::string& error) {
  ByteReader in{bytes, size};
  Header h;
  if (!ReadHeader(KeyOfStates(e), in, h, error)) return false;
  std::vector<uint8_t> raw;
  if (h.rawSize != TablesSize(e) || !UnfoldZeros(in, TablesSize(e), raw) || in.at != size ||
      platform::Fnv1a64(raw.data(), raw.size()) != h.checksum) {
    error = "the state is damaged";
    return false;
  }
  if (!CheckSavedPositions(e, raw, error)) return false;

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
  TranslateLoadedCode(e.script);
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

// -----------------------------------------------------------------------------------------------
// [SECTION] Rewind
// -----------------------------------------------------------------------------------------------

namespace {

// Blocks of this many bytes are compared and kept whole (fewer at the end of a table).
constexpr size_t kRewindBlock = 256;

// The player's settings, which a step back leaves as they are.
struct PlayerSettings {
  input::InputState input;
  bool musicEnabled = false;
};

struct KeepPass {
  RewindRing& r;
  uint8_t* undo;  // the room of the moment being kept
  size_t used = 0;
  bool fits = true;
  size_t at = 0;  // offset in head
};

void KeepTable(void* context, void* table, size_t size) {
  auto& k = *static_cast<KeepPass*>(context);
  auto* bytes = static_cast<const uint8_t*>(table);
  uint8_t* head = k.r.head.data() + k.at;
  for (size_t off = 0; off < size; off += kRewindBlock) {
    const size_t n = std::min(kRewindBlock, size - off);
    if (std::memcmp(head + off, bytes + off, n) == 0) continue;
    if (k.fits && k.used + 8 + n <= k.r.momentBytes) {
      // The block as the earlier moment had it: offset, length, bytes.
      const uint32_t where = static_cast<uint32_t>(k.at + off), length = static_cast<uint32_t>(n);
      std::memcpy(k.undo + k.used, &where, 4);
      std::memcpy(k.undo + k.used + 4, &length, 4);
      std::memcpy(k.undo + k.used + 8, head + off, n);
      k.used += 8 + n;
    } else {
      k.fits = false;
    }
    std::memcpy(head + off, bytes + off, n);
  }
  k.at += size;
}

void CopyHeadTable(void* context, void* table, size_t size) {
  auto& at = *static_cast<const uint8_t**>(context);
  std::memcpy(table, at, size);
  at += size;
}

// Where each table starts in head, for putting one block into both.
struct BlockTarget {
  size_t where, length;
  const uint8_t* bytes;
  size_t at = 0;
};

void PutBlock(void* context, void* table, size_t size) {
  auto& b = *static_cast<BlockTarget*>(context);
  if (b.where >= b.at && b.where + b.length <= b.at + size) {
    std::memcpy(static_cast<uint8_t*>(table) + (b.where - b.at), b.bytes, b.length);
  }
  b.at += size;
}

PlayerSettings SettingsOf(const Engine& e) {
  return {e.input, e.audio.musicEnabled};
}

void KeepSettings(Engine& e, const PlayerSettings& s) {
  e.input.ControlMap = s.input.ControlMap;
  e.input.KeyCodeTable = s.input.KeyCodeTable;
  e.input.useGamepad = s.input.useGamepad;
  e.input.controllerOpen = s.input.controllerOpen;
  e.input.controller = s.input.controller;
  e.audio.musicEnabled = s.musicEnabled;
}

// The sample slots the moment in head had filled. They are read from head, which holds the
// moment's bytes whole: the tables' own handles were put away at the first step back, and a later
// step only copies the blocks that changed, so the tables no longer show them.
void MarkMomentEffects(Engine& e, RewindRing& r) {
  const size_t audioAt = SavedOffsetOf(e, &e.audio);
  const auto* audioStart = reinterpret_cast<const uint8_t*>(&e.audio);
  const auto* handlesStart = reinterpret_cast<const uint8_t*>(&e.audio.sampleSlots);
  const size_t slots = audioAt + static_cast<size_t>(handlesStart - audioStart);
  r.loadedEffects = {};
  for (int s = 0; s < audio::kSoundSlots; ++s) {
    platform::AudioHandle h = 0;
    std::memcpy(&h, r.head.data() + slots + static_cast<size_t>(s) * sizeof(h), sizeof(h));
    if (h != 0) r.loadedEffects[s / 8] |= static_cast<uint8_t>(1 << (s % 8));
  }
}

}  // namespace

void StartRewind(Engine& e, RewindRing& r, int every, int capacity, size_t momentBytes) {
  r = RewindRing{};
  r.every = every > 0 ? every : 1;
  r.capacity = capacity > 0 ? capacity : 1;
  r.momentBytes = momentBytes;
  r.head.assign(TablesSize(e), 0);
  r.undo.assign(static_cast<size_t>(r.capacity) * momentBytes, 0);
  r.moments.assign(static_cast<size_t>(r.capacity), RewindRing::Moment{});
}

void KeepMoment(Engine& e, RewindRing& r) {
  if (r.head.empty() || r.rewinding || e.core.ticks % static_cast<uint64_t>(r.every) != 0) return;
  const HeardRecord heard = ListenToDevice(e);
  if (!r.haveHead) {
    KeepPass k{r, r.undo.data()};
    k.fits = false;  // nothing before the first moment
    ForEachTable(e, KeepTable, &k);
    r.haveHead = true;
  } else {
    const int slot = (r.newest + 1) % r.capacity;
    KeepPass k{r, r.undo.data() + static_cast<size_t>(slot) * r.momentBytes};
    ForEachTable(e, KeepTable, &k);
    if (k.fits) {
      r.moments[slot] = {r.headTicks, k.used, r.headHeard};
      r.newest = slot;
      r.count = std::min(r.count + 1, r.capacity);
    } else {
      r.count = 0;  // too much changed (a new stage): no way back past here
    }
  }
  r.headTicks = e.core.ticks;
  r.headHeard = heard;
}

bool StepBack(Engine& e, RewindRing& r) {
  if (!r.haveHead) return false;
  // This step goes to the newest moment when the game is past it, else to the one before.
  const bool toHead = !r.rewinding && e.core.ticks != r.headTicks;
  if (!toHead && r.count == 0) return false;
  const PlayerSettings settings = SettingsOf(e);
  if (!r.rewinding) {
    r.rewinding = true;
    ReleaseSound(e);
    data::CloseFile(e.gfx.VideoState.reader);
    const uint8_t* at = r.head.data();
    ForEachTable(e, CopyHeadTable, &at);
  }
  if (!toHead) {
    // The blocks of the moment before, into the tables and the head alike.
    const RewindRing::Moment& m = r.moments[static_cast<size_t>(r.newest)];
    const uint8_t* undo = r.undo.data() + static_cast<size_t>(r.newest) * r.momentBytes;
    for (size_t used = 0; used < m.bytes;) {
      uint32_t where = 0, length = 0;
      std::memcpy(&where, undo + used, 4);
      std::memcpy(&length, undo + used + 4, 4);
      BlockTarget b{where, length, undo + used + 8};
      ForEachTable(e, PutBlock, &b);
      std::memcpy(r.head.data() + where, undo + used + 8, length);
      used += 8 + length;
    }
    r.headTicks = m.ticks;
    r.headHeard = m.heard;
    r.newest = (r.newest + r.capacity - 1) % r.capacity;
    --r.count;
  }
  // The moment's sound handles are the device's of then: none is used until EndRewind makes them
  // again, and a shutdown meanwhile frees none of them.
  MarkMomentEffects(e, r);
  e.audio.sampleSlots = {};
  e.audio.musicChannel = 0;
  e.core.ticks = r.headTicks;
  ++e.scriptWatch.codeGeneration;  // other code, maybe: a debugger places its breakpoints again
  KeepSettings(e, settings);
  return true;
}

void EndRewind(Engine& e, RewindRing& r) {
  if (!r.rewinding) return;
  r.rewinding = false;
  // Marks of the filled slots, which RestoreSound loads again (as LoadState's saved handles).
  for (int s = 0; s < audio::kSoundSlots; ++s) {
    if ((r.loadedEffects[s / 8] >> (s % 8)) & 1) e.audio.sampleSlots[s] = 1;
  }
  RestoreSound(e, r.headHeard);
  ReopenVideo(e);
}

void ForgetMoments(RewindRing& r) {
  r.haveHead = false;
  r.count = 0;
  r.newest = -1;
}

}  // namespace zephrin::engine
