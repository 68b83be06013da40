// The AudioDevice over SDL2_mixer: 44100 Hz stereo output, music tracks as Mix_Music (OGG/Vorbis,
// WAV, FLAC, MP3 streams; MOD/XM/S3M/IT modules), samples as Mix_Chunk with one mixer channel per
// sample, so that each sample has at most one playback and starting it again takes over.
//
// Tracks are read into memory (the whole file or the region of a pack) and played from there;
// the memory lives until the track is freed. Everything the device holds is released by
// Shutdown. Handles are never reused within a run of the device.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/platform.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace zephrin::platform::sdl {

class SdlAudio : public AudioDevice {
 public:
  SdlAudio() = default;
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the audio subsystem and the mixer (SDL_AUDIODRIVER picks the driver).
  bool Init() override;
  void Shutdown() override;

  AudioHandle StreamFromFile(const char* path, uint32_t offset, uint32_t length,
                             bool loop) override;
  AudioHandle ModuleFromFile(const char* path, uint32_t offset, uint32_t length,
                             bool loop) override;
  void FreeStream(AudioHandle stream) override;
  void FreeModule(AudioHandle module) override;
  AudioHandle SampleFromFile(const char* path) override;
  uint8_t* SampleCreate(uint32_t length) override;
  AudioHandle SampleCreateDone() override;
  AudioHandle SampleChannel(AudioHandle sample) override;
  void SampleStop(AudioHandle sample) override;
  void FreeSample(AudioHandle sample) override;
  void SetAttributes(AudioHandle handle, int32_t volume, int32_t pan) override;
  void SetLoop(AudioHandle channel) override;
  void ChannelPlay(AudioHandle handle) override;
  void ChannelStop(AudioHandle handle) override;
  void PauseAll() override;
  void ResumeAll() override;
  int64_t TrackPosition(AudioHandle track) override;
  void SetTrackPosition(AudioHandle track, int64_t ms) override;
  bool SampleLooping(AudioHandle sample) override;

  // The mixer's output format, valid after a successful Init (for tests and diagnostics).
  int OutputFrequency() const { return frequency_; }
  uint16_t OutputFormat() const { return format_; }
  int OutputChannels() const { return channels_; }

 private:
  struct Track {
    Mix_Music* music = nullptr;
    std::vector<uint8_t> memory;  // the bytes the music plays from
    bool module = false;
    bool loop = false;
    int32_t volume = 100;
  };
  struct Sample {
    Mix_Chunk* chunk = nullptr;
    int mixChannel = -1;
    AudioHandle channel = 0;  // the handle of its playback channel
    bool loop = false;
    bool pending = false;  // started while output was paused
    int32_t volume = 100;
    int32_t pan = 0;
  };

  AudioHandle LoadTrack(const char* path, uint32_t offset, uint32_t length, bool loop, bool module);
  void FreeTrack(AudioHandle handle, bool module);
  AudioHandle AddSample(Mix_Chunk* chunk);
  Sample* SampleOf(AudioHandle handle);   // by sample handle
  Sample* ChannelOf(AudioHandle handle);  // by channel handle
  void ApplySampleAttributes(const Sample& s);
  void StartSample(Sample& s);
  void StartTrack(AudioHandle handle, Track& t);

  bool open_ = false;
  bool paused_ = false;
  int frequency_ = 0;
  uint16_t format_ = 0;
  int channels_ = 0;
  AudioHandle nextHandle_ = 1;
  std::unordered_map<AudioHandle, Track> tracks_;
  std::unordered_map<AudioHandle, Sample> samples_;
  std::unordered_map<AudioHandle, AudioHandle> channelToSample_;
  std::vector<int> freeMixChannels_;
  int mixChannelCount_ = 0;
  AudioHandle playingTrack_ = 0;  // the track last handed to the mixer as music
  AudioHandle pendingTrack_ = 0;  // a track started while output was paused
  std::vector<uint8_t> pcm_;
  bool pcmPending_ = false;
};

}  // namespace zephrin::platform::sdl
