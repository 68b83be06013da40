// SDL2_mixer audio device.
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>

#include "platform/audio_sniff.h"

namespace zephrin::platform::sdl {
namespace {

// Plays music and samples through SDL_mixer, keeping loaded sounds in maps by handle. A track is
// loaded from a file region held in memory, and StartTrack puts it on the mixer's single music
// slot. A sample comes from a file or from a SampleCreate and SampleCreateDone pair, reserves a
// mixer channel in AddSample and is played through a second handle. Starts made during a pause are
// marked pending, and ResumeAll carries them out. Init must succeed before a load can return a
// handle, and Shutdown ends the life of all handles.
constexpr int kInitialMixChannels = 256;
// A track is read into memory whole; a region larger than this is refused.
constexpr uint64_t kMaxTrackBytes = 512u << 20;

// False when the kernel lists no sound card (Linux's /proc/asound/cards); elsewhere true.
bool HasSoundCard() {
#ifdef __linux__
  std::FILE* f = std::fopen("/proc/asound/cards", "r");
  if (f == nullptr) return false;
  char line[128] = {};
  const bool none =
      std::fgets(line, sizeof line, f) == nullptr || std::strstr(line, "no soundcards") != nullptr;
  std::fclose(f);
  return !none;
#else
  return true;
#endif
}

// Scales 0-100 to the mixer's 0-128: 50 gives 50 * 128 / 100 = 64, while 150 is clamped to 100 and
// gives 128.
int MixVolume(int32_t volume) {
  return std::clamp(volume, 0, 100) * MIX_MAX_VOLUME / 100;
}

bool IsStreamType(Mix_MusicType type) {
  return type == MUS_WAV || type == MUS_OGG || type == MUS_MP3 || type == MUS_FLAC ||
         type == MUS_OPUS;
}

}  // namespace

SdlAudio::~SdlAudio() {
  Shutdown();
}

bool SdlAudio::Init() {
  if (open_) return true;
  // With no sound card, SDL's ALSA driver fills the terminal with the ALSA library's complaints
  // before it fails. Unless the user picked a driver, only the sound servers are tried then.
  if (SDL_getenv("SDL_AUDIODRIVER") == nullptr && !HasSoundCard()) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "pipewire,pulseaudio");
  }
  // Formats whose decoder is missing simply fail to load later.
  auto open = [] {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MOD | MIX_INIT_FLAC | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) return true;
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  };
  if (!open()) {
    // No sound output (no sound card, or none free): go on silently through SDL's dummy driver
    // rather than refusing to start the game.
    std::fprintf(stderr, "zephrin: no sound output (%s); playing without sound\n", SDL_GetError());
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (!open()) return false;
  }
  Mix_QuerySpec(&frequency_, &format_, &channels_);
  mixChannelCount_ = Mix_AllocateChannels(kInitialMixChannels);
  freeMixChannels_.clear();
  for (int c = mixChannelCount_ - 1; c >= 0; --c) freeMixChannels_.push_back(c);
  open_ = true;
  paused_ = false;
  return true;
}

void SdlAudio::Shutdown() {
  if (!open_) return;
  // Playback stops before memory goes, and the maps are cleared after the frees because a track's
  // bytes must outlive its Mix_Music.
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
  for (auto& [handle, t] : tracks_) Mix_FreeMusic(t.music);
  for (auto& [handle, s] : samples_) Mix_FreeChunk(s.chunk);
  tracks_.clear();
  samples_.clear();
  channelToSample_.clear();
  freeMixChannels_.clear();
  playingTrack_ = 0;
  pendingTrack_ = 0;
  pcm_.clear();
  pcmPending_ = false;
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
}

// --- Tracks
// ---------------------------------------------------------------------------------------

AudioHandle SdlAudio::LoadTrack(const char* path, uint32_t offset, uint32_t length, bool loop,
                                bool module) {
  if (!open_) return 0;
  Track t;
  if (!ReadRegion(path, offset, length, kMaxTrackBytes, t.memory)) return 0;
  // Reads straight from t.memory without a copy, so that buffer must live as long as the music.
  // The 512 MiB limit keeps the size within an int.
  SDL_RWops* rw = SDL_RWFromConstMem(t.memory.data(), static_cast<int>(t.memory.size()));
  if (rw == nullptr) return 0;
  // The mixer guesses the kind from the data and falls back to the tracker loader; the result
  // is kept only when it is the kind asked for. Closes `rw` in every case.
  t.music = module ? Mix_LoadMUSType_RW(rw, MUS_MOD, 1) : Mix_LoadMUS_RW(rw, 1);
  if (t.music == nullptr) return 0;
  const Mix_MusicType type = Mix_GetMusicType(t.music);
  if (module ? type != MUS_MOD : !IsStreamType(type)) {
    Mix_FreeMusic(t.music);
    return 0;
  }
  t.module = module;
  t.loop = loop;
  // One counter numbers tracks, samples and channels, so looking a handle up in the maps is enough
  // to tell its kind.
  const AudioHandle h = nextHandle_++;
  tracks_.emplace(h, std::move(t));  // moving keeps the vector's buffer where the music reads it
  return h;
}

AudioHandle SdlAudio::StreamFromFile(const char* path, uint32_t offset, uint32_t length,
                                     bool loop) {
  return LoadTrack(path, offset, length, loop, false);
}

AudioHandle SdlAudio::ModuleFromFile(const char* path, uint32_t offset, uint32_t length,
                                     bool loop) {
  return LoadTrack(path, offset, length, loop, true);
}

void SdlAudio::FreeTrack(AudioHandle handle, bool module) {
  const auto it = tracks_.find(handle);
  if (it == tracks_.end() || it->second.module != module) return;
  if (playingTrack_ == handle) {
    Mix_HaltMusic();
    playingTrack_ = 0;
  }
  // Without this, ResumeAll would be left with a handle that no longer names a track.
  if (pendingTrack_ == handle) pendingTrack_ = 0;
  Mix_FreeMusic(it->second.music);
  tracks_.erase(it);
}

void SdlAudio::FreeStream(AudioHandle stream) {
  FreeTrack(stream, false);
}

void SdlAudio::FreeModule(AudioHandle module) {
  FreeTrack(module, true);
}

void SdlAudio::StartTrack(AudioHandle handle, Track& t) {
  // One slot is enough because the mixer plays one music at a time: a later start during the pause
  // replaces an earlier one.
  if (paused_) {
    pendingTrack_ = handle;
    return;
  }
  // Music counts plays, not repeats: 1 plays once, -1 for ever.
  if (Mix_PlayMusic(t.music, t.loop ? -1 : 1) == 0) {
    // Stays set when the track ends by itself, which is why ChannelPlay asks Mix_PlayingMusic as
    // well.
    playingTrack_ = handle;
    // The volume belongs to the music slot, not to the track, so the stored value is put on again
    // at each start.
    Mix_VolumeMusic(MixVolume(t.volume));
  }
}

// --- Samples
// --------------------------------------------------------------------------------------

AudioHandle SdlAudio::AddSample(Mix_Chunk* chunk) {
  // Takes over `chunk`, and frees it when no channel can be had.
  if (freeMixChannels_.empty()) {
    // More samples than mixer channels: double the channels.
    const int grown = Mix_AllocateChannels(mixChannelCount_ * 2);
    // Growing from 256 to 512 adds 511 down to 256; channels already reserved keep their numbers.
    for (int c = grown - 1; c >= mixChannelCount_; --c) freeMixChannels_.push_back(c);
    mixChannelCount_ = grown;
    if (freeMixChannels_.empty()) {
      Mix_FreeChunk(chunk);
      return 0;
    }
  }
  Sample s;
  s.chunk = chunk;
  s.mixChannel = freeMixChannels_.back();
  freeMixChannels_.pop_back();
  const AudioHandle h = nextHandle_++;
  // The channel gets a handle of its own, so the sample's handle does not work in ChannelPlay, nor
  // the channel's in FreeSample.
  s.channel = nextHandle_++;
  channelToSample_[s.channel] = h;
  samples_.emplace(h, s);
  return h;
}

SdlAudio::Sample* SdlAudio::SampleOf(AudioHandle handle) {
  const auto it = samples_.find(handle);
  return it == samples_.end() ? nullptr : &it->second;
}

SdlAudio::Sample* SdlAudio::ChannelOf(AudioHandle handle) {
  const auto it = channelToSample_.find(handle);
  return it == channelToSample_.end() ? nullptr : SampleOf(it->second);
}

AudioHandle SdlAudio::SampleFromFile(const char* path) {
  std::error_code ec;
  // With an error_code, a file system error counts as "not a file" instead of throwing.
  if (!open_ || path == nullptr || !std::filesystem::is_regular_file(path, ec)) return 0;
  Mix_Chunk* chunk = Mix_LoadWAV(path);
  return chunk == nullptr ? 0 : AddSample(chunk);
}

uint8_t* SdlAudio::SampleCreate(uint32_t length) {
  // A new request drops an unfinished one. The returned pointer is good until the next
  // SampleCreate, SampleCreateDone or Shutdown, which may move or release the bytes.
  pcmPending_ = false;
  if (!open_ || length == 0) return nullptr;
  try {
    pcm_.resize(length);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  pcmPending_ = true;
  return pcm_.data();
}

AudioHandle SdlAudio::SampleCreateDone() {
  if (!pcmPending_) return 0;
  pcmPending_ = false;
  // 8-bit unsigned mono 44100 Hz into the mixer's own format, in a buffer the chunk owns.
  SDL_AudioCVT cvt;
  // A negative result means the conversion is impossible; 0 means the formats already match, and
  // cvt.needed stays 0.
  if (SDL_BuildAudioCVT(&cvt, AUDIO_U8, 1, 44100, format_, static_cast<Uint8>(channels_),
                        frequency_) < 0) {
    return 0;
  }
  // SDL converts in place, so the buffer needs len * len_mult bytes. The 64-bit product catches
  // overflow: 1,500,000,000 * 2 is past the int limit of 2,147,483,647.
  const uint64_t capacity =
      static_cast<uint64_t>(pcm_.size()) * static_cast<unsigned>(cvt.len_mult);
  if (capacity > 0x7FFFFFFF) return 0;
  cvt.len = static_cast<int>(pcm_.size());
  // Has to come from SDL_malloc, because Mix_FreeChunk releases it with SDL's own free.
  cvt.buf = static_cast<Uint8*>(SDL_malloc(static_cast<size_t>(capacity)));
  if (cvt.buf == nullptr) return 0;
  std::memcpy(cvt.buf, pcm_.data(), pcm_.size());
  pcm_.clear();
  pcm_.shrink_to_fit();
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    SDL_free(cvt.buf);
    return 0;
  }
  // len_cvt is filled in by the conversion, so without one the original length counts.
  const Uint32 bytes = cvt.needed ? static_cast<Uint32>(cvt.len_cvt) : static_cast<Uint32>(cvt.len);
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(cvt.buf, bytes);
  if (chunk == nullptr) {
    SDL_free(cvt.buf);
    return 0;
  }
  chunk->allocated = 1;  // Mix_FreeChunk releases the buffer too
  return AddSample(chunk);
}

void SdlAudio::ApplySampleAttributes(const Sample& s) {
  Mix_Volume(s.mixChannel, MixVolume(s.volume));
  const int pan = std::clamp(s.pan, -100, 100);
  // Turns down the side opposite the pan and leaves the other full: pan 50 gives left 255 * 50 /
  // 100 = 127 and right 255.
  const Uint8 left = static_cast<Uint8>(pan <= 0 ? 255 : 255 * (100 - pan) / 100);
  const Uint8 right = static_cast<Uint8>(pan >= 0 ? 255 : 255 * (100 + pan) / 100);
  Mix_SetPanning(s.mixChannel, left, right);  // 255, 255 removes the effect
}

void SdlAudio::StartSample(Sample& s) {
  if (paused_) {
    s.pending = true;
    return;
  }
  s.pending = false;
  // The mixer drops a channel's effects when its playback ends, so volume and pan go on again.
  ApplySampleAttributes(s);
  // A chunk's count is of repeats: 0 plays once, -1 for ever.
  Mix_PlayChannel(s.mixChannel, s.chunk, s.loop ? -1 : 0);
}

AudioHandle SdlAudio::SampleChannel(AudioHandle sample) {
  Sample* s = SampleOf(sample);
  if (s == nullptr) return 0;
  // The reset values are just stored here; StartSample hands them to the mixer at the next start.
  Mix_HaltChannel(s->mixChannel);
  s->pending = false;
  s->loop = false;
  s->volume = 100;
  s->pan = 0;
  return s->channel;
}

void SdlAudio::SampleStop(AudioHandle sample) {
  if (Sample* s = SampleOf(sample)) {
    Mix_HaltChannel(s->mixChannel);
    s->pending = false;
  }
}

void SdlAudio::FreeSample(AudioHandle sample) {
  const auto it = samples_.find(sample);
  if (it == samples_.end()) return;
  Sample& s = it->second;
  // Halted first, so that the mixer is not reading the chunk when it is freed and the channel is
  // silent for its next owner.
  Mix_HaltChannel(s.mixChannel);
  Mix_FreeChunk(s.chunk);
  freeMixChannels_.push_back(s.mixChannel);
  channelToSample_.erase(s.channel);
  samples_.erase(it);
}

// --- Channels
// -------------------------------------------------------------------------------------

void SdlAudio::SetAttributes(AudioHandle handle, int32_t volume, int32_t pan) {
  if (const auto it = tracks_.find(handle); it != tracks_.end()) {
    it->second.volume = std::clamp(volume, 0, 100);
    // For a track that is not playing, the value waits for StartTrack; setting it now would change
    // the music being heard.
    if (playingTrack_ == handle) Mix_VolumeMusic(MixVolume(volume));
    return;
  }
  if (Sample* s = ChannelOf(handle)) {
    s->volume = std::clamp(volume, 0, 100);
    s->pan = std::clamp(pan, -100, 100);
    ApplySampleAttributes(*s);
  }
}

void SdlAudio::SetLoop(AudioHandle channel) {
  if (Sample* s = ChannelOf(channel)) s->loop = true;
}

void SdlAudio::ChannelPlay(AudioHandle handle) {
  if (const auto it = tracks_.find(handle); it != tracks_.end()) {
    if (playingTrack_ == handle && Mix_PlayingMusic()) return;  // goes on
    StartTrack(handle, it->second);
    return;
  }
  if (Sample* s = ChannelOf(handle)) {
    if (Mix_Playing(s->mixChannel)) return;  // goes on, also while output is paused
    StartSample(*s);
  }
}

void SdlAudio::ChannelStop(AudioHandle handle) {
  if (tracks_.count(handle) != 0) {
    if (playingTrack_ == handle) {
      Mix_HaltMusic();
      playingTrack_ = 0;
    }
    if (pendingTrack_ == handle) pendingTrack_ = 0;
    return;
  }
  if (Sample* s = ChannelOf(handle)) {
    Mix_HaltChannel(s->mixChannel);
    // Also cancels a start made during a pause, when the mixer channel has nothing to halt yet.
    s->pending = false;
  }
}

// --- Where things are, for save states
// ----------------------------------------------------------------

int64_t SdlAudio::TrackPosition(AudioHandle track) {
  const auto it = tracks_.find(track);
  if (it == tracks_.end()) return -1;
  if (pendingTrack_ == track) return 0;
  if (playingTrack_ != track || !Mix_PlayingMusic()) return -1;
  // Formats the mixer cannot place (some modules) say -1: they start again from the top.
  const double seconds = Mix_GetMusicPosition(it->second.music);
  return seconds > 0 ? static_cast<int64_t>(seconds * 1000.0) : 0;
}

void SdlAudio::SetTrackPosition(AudioHandle track, int64_t ms) {
  if (playingTrack_ != track || ms <= 0 || !Mix_PlayingMusic()) return;
  Mix_SetMusicPosition(static_cast<double>(ms) / 1000.0);
}

bool SdlAudio::SampleLooping(AudioHandle sample) {
  const Sample* s = SampleOf(sample);
  return s != nullptr && s->loop && (s->pending || Mix_Playing(s->mixChannel) != 0);
}

void SdlAudio::PauseAll() {
  if (!open_ || paused_) return;
  paused_ = true;
  Mix_Pause(-1);
  Mix_PauseMusic();
}

void SdlAudio::ResumeAll() {
  if (!open_ || !paused_) return;
  // Cleared before the pending starts below: StartSample and StartTrack test it and would
  // otherwise mark the sounds pending again.
  paused_ = false;
  Mix_Resume(-1);
  Mix_ResumeMusic();
  for (auto& [handle, s] : samples_) {
    if (s.pending) StartSample(s);
  }
  if (pendingTrack_ != 0) {
    // Runs after the resume, so a track started during the pause takes the music slot from the one
    // that was paused.
    const AudioHandle h = pendingTrack_;
    pendingTrack_ = 0;
    if (const auto it = tracks_.find(h); it != tracks_.end()) StartTrack(h, it->second);
  }
}

}  // namespace zephrin::platform::sdl
