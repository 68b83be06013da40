// Music and sound-effect slots.
//
// [SECTION] Paths and slot access
// [SECTION] Start and shutdown
// [SECTION] Sound effects
// [SECTION] Music
// [SECTION] Pause and resume
#include "audio/audio.h"

#include <algorithm>
#include <cstring>

#include "data/data_pack.h"
#include "data/game_config.h"
#include "data/text.h"

namespace zephrin::audio {
namespace {

using platform::AudioHandle;

constexpr char kMusicFolder[] = "Data/Music/";
constexpr char kSoundFolder[] = "Data/SoundFX/";
constexpr size_t kOsPathSize = 4096;

// Bytes scanned for a packed wave file's "data" tag, after its 12-byte RIFF header.
constexpr int kDataTagScanLimit = 400;

// -----------------------------------------------------------------------------------------------
// [SECTION] Paths and slot access
// -----------------------------------------------------------------------------------------------

bool ValidSoundSlot(int32_t slot) {
  return slot >= 0 && slot < kSoundSlots;
}

AudioHandle SampleIn(const AudioContext& a, int32_t slot) {
  return ValidSoundSlot(slot) ? a.state.sampleSlots[slot] : 0;
}

// The game folder joined with a data path (or the pack's name): the OS path the device opens.
// False when it does not fit.
bool OsPath(const AudioContext& a, const char* relative, char (&out)[kOsPathSize]) {
  const std::string& root = a.pack.root;
  const size_t relLen = std::strlen(relative);
  if (root.size() + 1 + relLen + 1 > kOsPathSize) return false;
  size_t n = 0;
  if (!root.empty()) {
    std::memcpy(out, root.data(), root.size());
    n = root.size();
    if (out[n - 1] != '/') out[n++] = '/';
  }
  std::memcpy(out + n, relative, relLen + 1);
  return true;
}

// "Data/SoundFX/" + name. False when the path would pass 63 characters: such a file is never
// opened, as with every other data path.
bool SoundPath(const char* name, char (&out)[data::kPathSize]) {
  const size_t folderLen = sizeof(kSoundFolder) - 1;
  const size_t nameLen = std::strlen(name);
  if (folderLen + nameLen >= static_cast<size_t>(data::kPathSize)) return false;
  std::memcpy(out, kSoundFolder, folderLen);
  std::memcpy(out + folderLen, name, nameLen + 1);
  return true;
}

// Slots from `top` down to `bottom`, both clamped into the table; counts come from files and
// scripts, so their sums may lie anywhere.
template <typename Fn>
void ForSlotsDown(int64_t top, int64_t bottom, Fn fn) {
  if (top > kSoundSlots - 1) top = kSoundSlots - 1;
  if (bottom < 0) bottom = 0;
  for (int64_t s = top; s >= bottom; --s) fn(static_cast<int>(s));
}

void FreeSoundRange(const AudioContext& a, int64_t top, int64_t bottom) {
  platform::AudioDevice* device = a.device;
  ForSlotsDown(top, bottom, [&](int s) {
    AudioHandle& h = a.state.sampleSlots[s];
    if (h == 0) return;
    if (device != nullptr) device->FreeSample(h);
    h = 0;
    a.state.sampleNames[s][0] = 0;
  });
}

// Releases the current track. The engine does not remember whether it was a stream or a module,
// so both releases are asked for on the same handle; the device ignores the one that does not
// fit.
void ReleaseMusic(const AudioContext& a) {
  AudioHandle& h = a.state.musicChannel;
  if (h == 0) return;
  if (platform::AudioDevice* device = a.device) {
    device->FreeStream(h);
    device->FreeModule(h);
  }
  h = 0;
}

// A packed wave file: its content is stored untransformed, so the transform is switched off
// while it is read. The format fields are not read at all: the sample data is taken to be 8-bit
// mono 44100 Hz PCM.
AudioHandle LoadPackedSample(const AudioContext& a, const char* path) {
  data::DataPack& pack = a.pack;
  data::FileInfo info;
  if (!data::OpenUnmaskedFile(pack, path, info)) return 0;
  data::SkipBytes(pack, 12);  // "RIFF", size, "WAVE"

  // A byte that breaks a partial match restarts the match at 'd' with the next byte, without
  // testing the breaking byte itself: "ddata" is not found. Deliberate, packs rely on the scan
  // finding exactly what it always found.
  static constexpr char kTag[4] = {'d', 'a', 't', 'a'};
  int matched = 0;
  for (int i = 0; i < kDataTagScanLimit && matched < 4; ++i) {
    const uint8_t b = data::ReadByte(pack);
    matched = b == static_cast<uint8_t>(kTag[matched]) ? matched + 1 : 0;
  }
  // The length is read whether or not the tag was found.
  uint32_t length = data::ReadByte(pack);
  length |= static_cast<uint32_t>(data::ReadByte(pack)) << 8;
  length |= static_cast<uint32_t>(data::ReadByte(pack)) << 16;
  length |= static_cast<uint32_t>(data::ReadByte(pack)) << 24;

  // The sound is what is left of its own record: a length field read from the records that
  // follow an empty or tiny wave file (the tag scan runs on into them), or a corrupt one, cannot
  // take the bytes of other files or ask for gigabytes.
  const uint32_t at = data::Tell(pack);
  length = std::min(length, at < info.size ? info.size - at : 0u);

  AudioHandle handle = 0;
  platform::AudioDevice* device = a.device;
  if (uint8_t* buffer = device->SampleCreate(length)) {
    data::ReadBytes(pack, buffer, length);
    handle = device->SampleCreateDone();
  }
  data::CloseUnmaskedFile(pack);
  return handle;
}

}  // namespace

// -----------------------------------------------------------------------------------------------
// [SECTION] Start and shutdown
// -----------------------------------------------------------------------------------------------

bool StartAudio(const AudioContext& a) {
  platform::AudioDevice* device = a.device;
  if (device == nullptr || !device->Init()) return false;
  for (MusicSlot& slot : a.state.musicSlots) slot.path[0] = 0;

  data::DataPack& pack = a.pack;
  data::FileInfo info;
  if (!data::OpenFile(pack, data::kGameConfigPath, info)) return true;
  data::SkipText(pack);                                                 // title
  data::SkipText(pack);                                                 // second text
  data::SkipText(pack);                                                 // description
  for (int i = data::ReadByte(pack); i > 0; --i) data::SkipText(pack);  // object scripts
  for (int i = data::ReadByte(pack); i > 0; --i) {                      // variables
    data::SkipText(pack);
    data::SkipBytes(pack, 4);
  }
  const uint8_t count = data::ReadByte(pack);
  a.state.globalSoundCount = count;
  char name[256];
  for (int j = 0; j < count; ++j) {
    data::ReadText(pack, name);
    data::SavePosition(pack, info);
    data::CloseFile(pack);
    LoadSound(a, name, j);
    data::RestorePosition(pack, info);
  }
  data::CloseFile(pack);
  return true;
}

void ShutdownAudio(const AudioContext& a) {
  StopAllSounds(a);
  FreeStageSounds(a);
  FreeSoundRange(a, a.state.globalSoundCount, 0);
  a.state.globalSoundCount = 0;
  ReleaseMusic(a);
  if (platform::AudioDevice* device = a.device) device->Shutdown();
}

// -----------------------------------------------------------------------------------------------
// [SECTION] Sound effects
// -----------------------------------------------------------------------------------------------

void LoadSound(const AudioContext& a, const char* name, int32_t slot) {
  if (!ValidSoundSlot(slot) || a.state.sampleSlots[slot] != 0) return;
  platform::AudioDevice* device = a.device;
  if (device == nullptr || name == nullptr) return;
  char path[data::kPathSize];
  if (!SoundPath(name, path)) return;
  data::TextCopy(a.state.sampleNames[slot].data(), a.state.sampleNames[slot].size(), name);
  if (a.pack.packInUse) {
    a.state.sampleSlots[slot] = LoadPackedSample(a, path);
    return;
  }
  char osPath[kOsPathSize];
  if (!OsPath(a, path, osPath)) return;
  a.state.sampleSlots[slot] = device->SampleFromFile(osPath);
}

int32_t StageSoundSlot(const AudioContext& a, int32_t n) {
  const int64_t slot = static_cast<int64_t>(a.state.globalSoundCount) + n;
  return slot >= 0 && slot < kSoundSlots ? static_cast<int32_t>(slot) : -1;
}

void PlaySound(const AudioContext& a, int32_t slot, uint8_t loop) {
  const AudioHandle sample = SampleIn(a, slot);
  platform::AudioDevice* device = a.device;
  if (sample == 0 || device == nullptr) return;
  const AudioHandle channel = device->SampleChannel(sample);
  device->SetAttributes(channel, 100, 0);
  if (loop == 1) device->SetLoop(channel);
  device->ChannelPlay(channel);
}

void StopSound(const AudioContext& a, int32_t slot) {
  const AudioHandle sample = SampleIn(a, slot);
  platform::AudioDevice* device = a.device;
  if (sample == 0 || device == nullptr) return;
  device->SampleStop(sample);
}

void SetSoundAttributes(const AudioContext& a, int32_t slot, int32_t volume, int32_t pan) {
  const AudioHandle sample = SampleIn(a, slot);
  platform::AudioDevice* device = a.device;
  if (sample == 0 || device == nullptr) return;
  // Deliberate: taking the channel over restarts the effect, and without the loop that
  // PlaySound may have given it, so a script that sets the attributes every frame restarts its
  // sound every frame.
  const AudioHandle channel = device->SampleChannel(sample);
  device->SetAttributes(channel, volume, pan);
  device->ChannelPlay(channel);
}

void StopAllSounds(const AudioContext& a) {
  platform::AudioDevice* device = a.device;
  if (device == nullptr) return;
  // From one past the last stage slot (always empty) down to slot 0.
  const int64_t top = static_cast<int64_t>(a.state.globalSoundCount) + a.state.stageSoundCount;
  ForSlotsDown(top, 0, [&](int s) {
    if (a.state.sampleSlots[s] != 0) device->SampleStop(a.state.sampleSlots[s]);
  });
}

void FreeStageSounds(const AudioContext& a) {
  const int64_t top = static_cast<int64_t>(a.state.globalSoundCount) + a.state.stageSoundCount;
  FreeSoundRange(a, top, a.state.globalSoundCount);
  a.state.stageSoundCount = 0;
}

// -----------------------------------------------------------------------------------------------
// [SECTION] Music
// -----------------------------------------------------------------------------------------------

void SetMusicTrack(const AudioContext& a, const char* name, int32_t slot, uint8_t loop) {
  if (slot < 0 || slot >= kMusicSlots) return;
  MusicSlot& m = a.state.musicSlots[slot];
  data::TextCopy(m.path, kMusicFolder);
  if (name != nullptr) data::TextAppend(m.path, name);
  m.loop = loop;
}

void PlayMusic(const AudioContext& a, int32_t slot) {
  if (slot < 0 || slot >= kMusicSlots) return;
  const MusicSlot& m = a.state.musicSlots[slot];
  if (m.path[0] == 0 || !a.state.musicEnabled) return;
  a.state.CurrentTrack = slot;
  a.state.Volume = 100;
  ReleaseMusic(a);

  platform::AudioDevice* device = a.device;
  if (device == nullptr) return;
  const bool loop = m.loop == 1;
  char osPath[kOsPathSize];
  uint32_t offset = 0;
  uint32_t length = 0;
  if (a.pack.packInUse) {
    // Music is stored untransformed in the pack, so the device plays the pack's bytes directly.
    data::FileInfo info;
    if (!data::OpenFile(a.pack, m.path, info)) return;
    offset = info.packOffset;
    length = info.size;
    data::CloseFile(a.pack);
    if (!OsPath(a, a.pack.packPath, osPath)) return;
  } else if (!OsPath(a, m.path, osPath)) {
    return;
  }
  AudioHandle h = device->StreamFromFile(osPath, offset, length, loop);
  if (h == 0) h = device->ModuleFromFile(osPath, offset, length, loop);
  a.state.musicChannel = h;
  if (h != 0) device->ChannelPlay(h);
}

void StopMusic(const AudioContext& a) {
  platform::AudioDevice* device = a.device;
  if (device != nullptr && a.state.musicChannel != 0) device->ChannelStop(a.state.musicChannel);
}

void SetMusicVolume(const AudioContext& a, int32_t value) {
  if (value < 0) value = 0;
  if (value > 100) value = 100;
  a.state.Volume = value;
  platform::AudioDevice* device = a.device;
  if (device != nullptr && a.state.musicChannel != 0) {
    device->SetAttributes(a.state.musicChannel, value, 0);
  }
}

void SetMusicEnabled(const AudioContext& a, bool enabled) {
  a.state.musicEnabled = enabled;
  if (!enabled) StopMusic(a);
}

// -----------------------------------------------------------------------------------------------
// [SECTION] Pause and resume
// -----------------------------------------------------------------------------------------------

void PauseAllOutput(const AudioContext& a) {
  if (platform::AudioDevice* device = a.device) device->PauseAll();
}

void ResumeAllOutput(const AudioContext& a) {
  if (platform::AudioDevice* device = a.device) device->ResumeAll();
}

}  // namespace zephrin::audio
