// The AudioDevice of the web page, over the browser's Web Audio (the page's script holds the
// audio context and the nodes; this side reads files, decodes and keeps the handles).
//
// - Samples: WAV files read here (wav_reader.h), Ogg/Vorbis files decoded whole with
//   stb_vorbis, raw 8-bit PCM; each becomes one audio buffer with one playback channel through
//   its own volume and pan (the opposite side turned down in proportion, as the desktop mixer
//   pans).
// - Streams: Ogg/Vorbis decoded a part at a time with stb_vorbis as the page plays it (about a
//   second ahead), WAV from memory the same way; looping starts again at the file's start.
//   Other streams (MP3, FLAC) are decoded whole by the browser.
// - Modules: handed to the page, which plays them with libopenmpt in an audio worklet
//   (the npm package chiptune3).
// - Save states: the playing track's position in milliseconds and a move to one (Ogg/Vorbis and
//   WAV streams and modules; a stream the browser decodes starts again from its start), and
//   whether a sample plays in a loop.
// - PauseAll/ResumeAll suspend and resume the whole output, so everything holds its place and
//   what starts meanwhile waits.
//
// Tracks and samples open when the first bytes of their file say they are of their kind, as on
// the headless backend, and handles are numbered as there (one counter; a sample's channel gets
// its number when it is first asked for), so the audio log of a run reads the same on both.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/platform.h"

struct stb_vorbis;

namespace zephrin::platform::web {

class WebAudio : public AudioDevice {
 public:
  WebAudio() = default;
  ~WebAudio() override;
  WebAudio(const WebAudio&) = delete;
  WebAudio& operator=(const WebAudio&) = delete;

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
  // For save states: where the playing track is (streams as far as the page has played them,
  // modules as the module player says), a move of it, and the looping samples.
  int64_t TrackPosition(AudioHandle track) override;
  void SetTrackPosition(AudioHandle track, int64_t ms) override;
  bool SampleLooping(AudioHandle sample) override;

  // Decodes the playing stream's next parts while the page has less than a second queued.
  // Called once per screen refresh.
  void Pump();

 private:
  struct Track {
    bool module = false;
    bool loop = false;
    int32_t volume = 100;
    std::vector<uint8_t> bytes;  // the file region, which the decoder reads from
    stb_vorbis* vorbis = nullptr;
    // WAV streams: decoded whole.
    int channels = 0;
    int rate = 0;
    std::vector<float> pcm;  // interleaved
    size_t position = 0;     // frames handed to the page
    bool finished = false;   // a stream played once reached its end
    bool encoded = false;    // decoded by the browser (MP3, FLAC, ...), played whole
  };
  struct Sample {
    AudioHandle channel = 0;
    bool loop = false;
    int32_t volume = 100;
    int32_t pan = 0;
  };

  AudioHandle NewHandle() { return nextHandle_++; }
  Track* TrackOf(AudioHandle h);
  Sample* ChannelOf(AudioHandle channel);
  AudioHandle AddSample(const float* interleaved, size_t frames, int channels, int rate);
  void FreeTrack(AudioHandle h, bool module);
  void StartTrack(AudioHandle h, Track& t);
  void StopTrack(AudioHandle h);
  // Hands the page up to `frames` frames of a stream; false at its end.
  bool FeedStream(AudioHandle h, Track& t, int frames);

  bool open_ = false;
  AudioHandle nextHandle_ = 1;
  std::map<AudioHandle, std::unique_ptr<Track>> tracks_;
  std::map<AudioHandle, Sample> samples_;
  std::map<AudioHandle, AudioHandle> channelToSample_;
  AudioHandle playingTrack_ = 0;
  std::vector<uint8_t> pcm_;
  bool pcmPending_ = false;
  std::vector<float> scratch_;
};

}  // namespace zephrin::platform::web
