// A record of every audio operation the engine asks for, one text line each, in order: a
// decorator over any AudioDevice. The headless runner writes these lines with --audio-log, and
// the web page keeps them for its tests, so a run on either reads the same. Lines look like
// "StreamFromFile Data/Music/Theme.ogg offset=0 length=0 loop=1 -> 3" or "ChannelPlay 3";
// paths lose the game folder at their front, so a log reads the same on every machine.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

namespace zephrin::platform {

class AudioLogger final : public AudioDevice {
 public:
  // Passes every call on to `inner` and appends its line to `log` while `enabled` is true.
  // `gameFolder` is read at each call (it may be set after construction).
  AudioLogger(AudioDevice& inner, std::vector<std::string>& log, const std::string& gameFolder,
              const bool& enabled)
      : inner_(inner), log_(log), gameFolder_(gameFolder), enabled_(enabled) {}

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
  // Questions are passed on unlogged: they change nothing.
  int64_t TrackPosition(AudioHandle track) override { return inner_.TrackPosition(track); }
  void SetTrackPosition(AudioHandle track, int64_t ms) override;
  bool SampleLooping(AudioHandle sample) override { return inner_.SampleLooping(sample); }

 private:
  void Log(std::string line);
  std::string LogPath(const char* path) const;

  AudioDevice& inner_;
  std::vector<std::string>& log_;
  const std::string& gameFolder_;
  const bool& enabled_;
  // The buffer SampleCreate handed out, hashed when the sample is finished.
  const uint8_t* pending_ = nullptr;
  uint32_t pendingLength_ = 0;
};

}  // namespace zephrin::platform
