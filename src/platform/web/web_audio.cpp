// The web page's AudioDevice.
#include "platform/web/web_audio.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "platform/audio_sniff.h"
#include "platform/web/wav_reader.h"

namespace zephrin::platform::web {
namespace {

// The page's side (page.js, Zephrin.audio).
EM_JS(int, js_audio_init, (), { return Zephrin.audio.init() ? 1 : 0; });
EM_JS(void, js_audio_shutdown, (), { Zephrin.audio.shutdown(); });
// `pcm` is an address in the module's memory, and the callers' buffers are gone soon after the
// call, so the page has to take its copy before returning.
EM_JS(void, js_sample_create, (uint32_t id, const float* pcm, int frames, int channels, int rate),
      { Zephrin.audio.sampleCreate(id, pcm, frames, channels, rate); });
EM_JS(void, js_sample_free, (uint32_t id), { Zephrin.audio.sampleFree(id); });
// `id` is the sample's handle, not its channel's; the page knows nothing of channel handles, and
// callers translate first.
EM_JS(void, js_sample_play, (uint32_t id, int loop, int volume, int pan),
      { Zephrin.audio.samplePlay(id, !!loop, volume, pan); });
EM_JS(int, js_sample_playing, (uint32_t id), { return Zephrin.audio.samplePlaying(id) ? 1 : 0; });
EM_JS(void, js_sample_stop, (uint32_t id), { Zephrin.audio.sampleStop(id); });
EM_JS(void, js_sample_set, (uint32_t id, int volume, int pan),
      { Zephrin.audio.sampleSet(id, volume, pan); });
EM_JS(void, js_stream_start, (uint32_t id, int volume), { Zephrin.audio.streamStart(id, volume); });
// The answer is in seconds, which Pump compares with kStreamAheadSeconds and TrackPosition
// subtracts from the time handed over.
EM_JS(double, js_stream_queued, (uint32_t id), { return Zephrin.audio.streamQueued(id); });
// `pcm` is the shared scratch buffer, which the next part overwrites, so it must be copied within
// the call.
EM_JS(void, js_stream_push, (uint32_t id, const float* pcm, int frames, int channels, int rate),
      { Zephrin.audio.streamPush(id, pcm, frames, channels, rate); });
EM_JS(void, js_stream_stop, (uint32_t id), { Zephrin.audio.streamStop(id); });
EM_JS(void, js_track_volume, (uint32_t id, int volume), { Zephrin.audio.trackVolume(id, volume); });
EM_JS(void, js_module_load, (uint32_t id, const uint8_t* bytes, uint32_t length),
      { Zephrin.audio.moduleLoad(id, bytes, length); });
EM_JS(void, js_module_free, (uint32_t id), { Zephrin.audio.moduleFree(id); });
EM_JS(void, js_module_play, (uint32_t id, int loop, int volume),
      { Zephrin.audio.modulePlay(id, !!loop, volume); });
EM_JS(int, js_module_playing, (uint32_t id), { return Zephrin.audio.modulePlaying(id) ? 1 : 0; });
EM_JS(void, js_module_stop, (uint32_t id), { Zephrin.audio.moduleStop(id); });
// TrackPosition passes this on unscaled as milliseconds, whereas js_module_seek takes seconds.
EM_JS(double, js_module_position, (uint32_t id), { return Zephrin.audio.modulePosition(id); });
EM_JS(void, js_module_seek, (uint32_t id, double seconds),
      { Zephrin.audio.moduleSeek(id, seconds); });
// StreamFromFile empties the byte buffer right after this call, so a decode that finishes later
// needs the page's own copy.
EM_JS(void, js_encoded_load, (uint32_t id, const uint8_t* bytes, uint32_t length),
      { Zephrin.audio.encodedLoad(id, bytes, length); });
EM_JS(void, js_encoded_free, (uint32_t id), { Zephrin.audio.encodedFree(id); });
EM_JS(void, js_encoded_play, (uint32_t id, int loop, int volume),
      { Zephrin.audio.encodedPlay(id, !!loop, volume); });
EM_JS(void, js_audio_pause, (int paused), { Zephrin.audio.setPaused(!!paused); });

// A track is read into memory whole; a region larger than this is refused.
constexpr uint64_t kMaxTrackBytes = 256u << 20;
// A stream is decoded this many frames at a time, and kept this far ahead of what is heard.
constexpr int kStreamPartFrames = 8192;
// At 44100 Hz one part of 8192 frames lasts about 0.19 s, so an empty queue takes six parts to
// fill.
constexpr double kStreamAheadSeconds = 1.0;

// The decoder keeps reading from `bytes` and does not copy it, so the vector must stay alive and
// unchanged until stb_vorbis_close. Null means that the data is not Vorbis it can open, or is too
// long for the int length.
stb_vorbis* OpenVorbis(const std::vector<uint8_t>& bytes) {
  if (bytes.size() > 0x7FFFFFFF) return nullptr;
  int error = 0;
  return stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
}

}  // namespace

WebAudio::~WebAudio() {
  Shutdown();
}

bool WebAudio::Init() {
  if (open_) return true;
  open_ = js_audio_init() != 0;
  return open_;
}

// Nothing happens on a second call. The handle counter is not reset, so a handle from before a
// shutdown is never given to something new after a later Init.
void WebAudio::Shutdown() {
  if (!open_) return;
  for (auto& [h, t] : tracks_) {
    // Track has no destructor that closes its decoder, so this has to happen before the map is
    // cleared, while the bytes the decoder reads still exist.
    if (t->vorbis != nullptr) stb_vorbis_close(t->vorbis);
  }
  tracks_.clear();
  samples_.clear();
  channelToSample_.clear();
  playingTrack_ = 0;
  pcm_.clear();
  pcmPending_ = false;
  js_audio_shutdown();
  open_ = false;
}

// --- Tracks -----------------------------------------------------------------------------------

WebAudio::Track* WebAudio::TrackOf(AudioHandle h) {
  // Tracks, samples and channels draw from one counter, so a channel's handle is not found here.
  // SetAttributes, ChannelPlay and ChannelStop rely on that to tell the two kinds apart.
  const auto it = tracks_.find(h);
  return it == tracks_.end() ? nullptr : it->second.get();
}

AudioHandle WebAudio::StreamFromFile(const char* path, uint32_t offset, uint32_t length,
                                     bool loop) {
  // The first bytes are checked before the region is read, so a file of another kind costs little
  // and uses up no handle.
  if (!open_ || !RegionLooksLike(LooksLikeStream, path, offset, length)) return 0;
  auto t = std::make_unique<Track>();
  if (!ReadRegion(path, offset, length, kMaxTrackBytes, t->bytes)) return 0;
  t->loop = loop;
  // The decoders are tried in turn: Vorbis, then WAV, then the browser. Only a Vorbis track keeps
  // its `bytes`, because its decoder goes on reading them.
  t->vorbis = OpenVorbis(t->bytes);
  if (t->vorbis != nullptr) {
    const stb_vorbis_info info = stb_vorbis_get_info(t->vorbis);
    t->channels = info.channels;
    t->rate = static_cast<int>(info.sample_rate);
  } else if (WavSound wav; ReadWav(t->bytes.data(), t->bytes.size(), wav)) {
    t->channels = wav.channels;
    t->rate = wav.rate;
    t->pcm = std::move(wav.samples);
    t->bytes.clear();
  } else {
    // MP3, FLAC and the WAV encodings read here do not: the browser decodes them (after this
    // call returns; until then the track plays nothing).
    t->encoded = true;
  }
  // The handle is drawn after the last step that can return 0, so a refused file leaves no gap in
  // the numbering.
  const AudioHandle h = NewHandle();
  if (t->encoded) {
    js_encoded_load(h, t->bytes.data(), static_cast<uint32_t>(t->bytes.size()));
    t->bytes.clear();
  }
  tracks_.emplace(h, std::move(t));
  return h;
}

AudioHandle WebAudio::ModuleFromFile(const char* path, uint32_t offset, uint32_t length,
                                     bool loop) {
  if (!open_ || !RegionLooksLike(LooksLikeModule, path, offset, length)) return 0;
  auto t = std::make_unique<Track>();
  if (!ReadRegion(path, offset, length, kMaxTrackBytes, t->bytes)) return 0;
  t->module = true;
  t->loop = loop;
  const AudioHandle h = NewHandle();
  js_module_load(h, t->bytes.data(), static_cast<uint32_t>(t->bytes.size()));
  tracks_.emplace(h, std::move(t));
  return h;
}

void WebAudio::FreeTrack(AudioHandle h, bool module) {
  Track* t = TrackOf(h);
  // The kind has to match: FreeStream on a module's handle, or FreeModule on a stream's, changes
  // nothing.
  if (t == nullptr || t->module != module) return;
  StopTrack(h);
  // The decoder is closed before the erase below frees the bytes it reads from.
  if (t->vorbis != nullptr) stb_vorbis_close(t->vorbis);
  if (module) js_module_free(h);
  if (t->encoded) js_encoded_free(h);
  tracks_.erase(h);
}

void WebAudio::FreeStream(AudioHandle stream) {
  FreeTrack(stream, false);
}

void WebAudio::FreeModule(AudioHandle module) {
  FreeTrack(module, true);
}

// Starts from the beginning in every case; ChannelPlay is where a track that is still playing is
// left alone. Modules and browser-decoded tracks are handed over whole, while the others are fed
// by Pump.
void WebAudio::StartTrack(AudioHandle h, Track& t) {
  // One track plays at a time.
  if (playingTrack_ != 0 && playingTrack_ != h) StopTrack(playingTrack_);
  playingTrack_ = h;
  if (t.module) {
    js_module_play(h, t.loop ? 1 : 0, t.volume);
    return;
  }
  if (t.encoded) {
    js_encoded_play(h, t.loop ? 1 : 0, t.volume);
    return;
  }
  // The decoder and `position` go back together, because Pump and TrackPosition take `position` as
  // the place the decoder has reached.
  if (t.vorbis != nullptr) stb_vorbis_seek_start(t.vorbis);
  t.position = 0;
  t.finished = false;
  js_stream_start(h, t.volume);
  // Queues the first parts at once instead of leaving the page empty until the next screen
  // refresh.
  Pump();
}

void WebAudio::StopTrack(AudioHandle h) {
  Track* t = TrackOf(h);
  if (t == nullptr) return;
  if (t->module) {
    js_module_stop(h);
  } else {
    // Tracks decoded by the browser are stopped through this call too.
    js_stream_stop(h);
  }
  // FreeTrack also stops tracks that are not playing, and those must not clear the mark of the one
  // that is.
  if (playingTrack_ == h) playingTrack_ = 0;
}

bool WebAudio::FeedStream(AudioHandle h, Track& t, int frames) {
  const size_t channels = static_cast<size_t>(t.channels);
  scratch_.resize(static_cast<size_t>(frames) * channels);
  int got = 0;
  if (t.vorbis != nullptr) {
    // The last argument counts floats over all channels, but the result counts frames: room for
    // 16384 stereo floats gives at most 8192. Zero means the end.
    got = stb_vorbis_get_samples_float_interleaved(t.vorbis, t.channels, scratch_.data(),
                                                   static_cast<int>(scratch_.size()));
  } else {
    const size_t total = channels > 0 ? t.pcm.size() / channels : 0;
    // The inner min keeps the subtraction from wrapping when `position` is at or past the end.
    // With 10000 frames in all and 8192 handed over, 1808 are left, and after those 0.
    const size_t n = std::min(total - std::min(total, t.position), static_cast<size_t>(frames));
    std::copy_n(t.pcm.begin() + static_cast<long>(t.position * channels), n * channels,
                scratch_.begin());
    got = static_cast<int>(n);
  }
  t.position += static_cast<size_t>(got);
  if (got > 0) js_stream_push(h, scratch_.data(), got, t.channels, t.rate);
  return got > 0;
}

// Tops up the page's queue for the playing track. Modules and browser-decoded tracks are skipped,
// since the page already has all their data.
void WebAudio::Pump() {
  if (!open_ || playingTrack_ == 0) return;
  Track* t = TrackOf(playingTrack_);
  if (t == nullptr || t->module || t->encoded || t->finished || t->channels <= 0) return;
  // The limit of 16 turns bounds the work of one call, which matters for a very short loop, where
  // each return to the start uses up a turn without adding sound.
  for (int parts = 0; parts < 16 && js_stream_queued(playingTrack_) < kStreamAheadSeconds;
       ++parts) {
    if (FeedStream(playingTrack_, *t, kStreamPartFrames)) continue;
    // A position of 0 after a failed feed means that the track gave nothing even from its start,
    // so going round again would be pointless.
    if (!t->loop || t->position == 0) {
      t->finished = true;  // the page plays out what it holds
      return;
    }
    // The queue is not touched here, so the new round follows directly behind the end of the last
    // one.
    if (t->vorbis != nullptr) stb_vorbis_seek_start(t->vorbis);
    t->position = 0;
  }
}

// --- Samples ----------------------------------------------------------------------------------

WebAudio::Sample* WebAudio::ChannelOf(AudioHandle channel) {
  // Callers index channelToSample_ with the same handle once this has returned non-null; before
  // that, operator[] could insert an empty entry for an unknown handle.
  const auto it = channelToSample_.find(channel);
  if (it == channelToSample_.end()) return nullptr;
  const auto s = samples_.find(it->second);
  return s == samples_.end() ? nullptr : &s->second;
}

AudioHandle WebAudio::AddSample(const float* interleaved, size_t frames, int channels, int rate) {
  // The page takes the frame count as an int, so anything above 0x7FFFFFFF is refused before the
  // cast, and before a handle is used.
  if (frames == 0 || frames > 0x7FFFFFFF || channels <= 0 || rate <= 0) return 0;
  const AudioHandle h = NewHandle();
  samples_[h] = Sample{};
  js_sample_create(h, interleaved, static_cast<int>(frames), channels, rate);
  return h;
}

AudioHandle WebAudio::SampleFromFile(const char* path) {
  if (!open_) return 0;
  uint8_t head[16];
  if (!LooksLikeStream(head, ReadRegionStart(path, 0, 0, head, sizeof(head)))) return 0;
  std::vector<uint8_t> bytes;
  if (!ReadRegion(path, 0, 0, kMaxTrackBytes, bytes)) return 0;
  WavSound wav;
  // WAV is tried first here, then Vorbis. There is no browser fallback for samples, so any other
  // encoding returns 0.
  if (ReadWav(bytes.data(), bytes.size(), wav)) {
    return AddSample(wav.samples.data(), wav.Frames(), wav.channels, wav.rate);
  }
  if (bytes.size() > 0x7FFFFFFF) return 0;
  int channels = 0, rate = 0;
  short* decoded = nullptr;
  // The decoder allocates `decoded` with malloc and reports a failure as a negative count, so the
  // buffer is released with std::free on both paths.
  const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()),
                                              &channels, &rate, &decoded);
  if (frames <= 0 || decoded == nullptr) {
    std::free(decoded);
    return 0;
  }
  std::vector<float> pcm(static_cast<size_t>(frames) * static_cast<size_t>(channels));
  // Scales 16-bit values to floats: -32768 becomes -1.0 and 32767 just under 1.0.
  for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = decoded[i] / 32768.0f;
  std::free(decoded);
  return AddSample(pcm.data(), static_cast<size_t>(frames), channels, rate);
}

// Lends out the buffer for the caller to fill. The pointer holds until SampleCreateDone, another
// SampleCreate or Shutdown, and just one sample can be pending, so a new call drops the one before
// it.
uint8_t* WebAudio::SampleCreate(uint32_t length) {
  pcmPending_ = false;
  if (!open_ || length == 0) return nullptr;
  try {
    pcm_.resize(length);
  } catch (const std::bad_alloc&) {
    // The pending flag is still false here, so a SampleCreateDone that follows returns 0 and makes
    // no sample.
    return nullptr;
  }
  pcmPending_ = true;
  return pcm_.data();
}

AudioHandle WebAudio::SampleCreateDone() {
  if (!pcmPending_) return 0;
  pcmPending_ = false;
  // 8-bit unsigned mono 44100 Hz.
  std::vector<float> pcm(pcm_.size());
  // Unsigned 8-bit sound has its silence at 128: 128 becomes 0.0, 0 becomes -1.0 and 255 about
  // 0.99.
  for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = (static_cast<int>(pcm_[i]) - 128) / 128.0f;
  pcm_.clear();
  // clear() alone keeps the capacity, so this asks for the memory of a possibly large sample to be
  // given back.
  pcm_.shrink_to_fit();
  return AddSample(pcm.data(), pcm.size(), 1, 44100);
}

AudioHandle WebAudio::SampleChannel(AudioHandle sample) {
  const auto it = samples_.find(sample);
  if (it == samples_.end()) return 0;
  Sample& s = it->second;
  if (s.channel == 0) {
    s.channel = NewHandle();
    channelToSample_[s.channel] = sample;
  }
  // Asking for the channel again returns the same handle but cuts off the sound and resets loop,
  // volume and pan, so callers set those after this call, not before.
  js_sample_stop(sample);
  s.loop = false;
  s.volume = 100;
  s.pan = 0;
  js_sample_set(sample, s.volume, s.pan);
  return s.channel;
}

void WebAudio::SampleStop(AudioHandle sample) {
  if (samples_.count(sample) != 0) js_sample_stop(sample);
}

void WebAudio::FreeSample(AudioHandle sample) {
  const auto it = samples_.find(sample);
  if (it == samples_.end()) return;
  js_sample_free(sample);
  // A sample whose channel was never asked for has channel 0 here; handles start at 1, so that
  // erases nothing.
  channelToSample_.erase(it->second.channel);
  samples_.erase(it);
}

// --- Channels ---------------------------------------------------------------------------------

void WebAudio::SetAttributes(AudioHandle handle, int32_t volume, int32_t pan) {
  if (Track* t = TrackOf(handle)) {
    // Volume is limited to 0..100 and stored, so a track that is not playing starts with it later.
    // `pan` has no effect on tracks.
    t->volume = std::clamp(volume, 0, 100);
    js_track_volume(handle, t->volume);
    return;
  }
  if (Sample* s = ChannelOf(handle)) {
    s->volume = std::clamp(volume, 0, 100);
    s->pan = std::clamp(pan, -100, 100);
    js_sample_set(channelToSample_[handle], s->volume, s->pan);
  }
}

void WebAudio::SetLoop(AudioHandle channel) {
  // Just sets the flag; the page hears of it at the next js_sample_play, so it has to be set
  // before ChannelPlay.
  if (Sample* s = ChannelOf(channel)) s->loop = true;
}

void WebAudio::ChannelPlay(AudioHandle handle) {
  if (Track* t = TrackOf(handle)) {
    // A track that is playing goes on.
    if (playingTrack_ == handle) {
      // A stream whose last part was handed over still counts as playing while the page has some
      // of it queued; starting it again then would cut off its end.
      const bool playing =
          t->module ? js_module_playing(handle) != 0 : !t->finished || js_stream_queued(handle) > 0;
      if (playing) return;
    }
    StartTrack(handle, *t);
    return;
  }
  if (Sample* s = ChannelOf(handle)) {
    const AudioHandle sample = channelToSample_[handle];
    if (js_sample_playing(sample) != 0) return;  // goes on
    js_sample_play(sample, s->loop ? 1 : 0, s->volume, s->pan);
  }
}

void WebAudio::ChannelStop(AudioHandle handle) {
  if (TrackOf(handle) != nullptr) {
    // Stopping a track that is not the playing one does nothing.
    if (playingTrack_ == handle) StopTrack(handle);
    return;
  }
  if (ChannelOf(handle) != nullptr) js_sample_stop(channelToSample_[handle]);
}

void WebAudio::PauseAll() {
  if (open_) js_audio_pause(1);
}

void WebAudio::ResumeAll() {
  if (open_) js_audio_pause(0);
}

// --- Save states ------------------------------------------------------------------------------

int64_t WebAudio::TrackPosition(AudioHandle track) {
  Track* t = TrackOf(track);
  if (t == nullptr || track != playingTrack_) return -1;
  if (t->module) {
    return js_module_playing(track) != 0 ? static_cast<int64_t>(js_module_position(track)) : -1;
  }
  const double queued = js_stream_queued(track);
  // Finished means that all was handed over, not that all was heard, so the place counts until the
  // queue is empty.
  if (t->finished && queued <= 0) return -1;
  if (t->encoded || t->rate <= 0) return 0;
  // What was handed over less what the page still holds (just after a loop's start the held
  // part is the end of the round before: the start, then).
  const double heard = static_cast<double>(t->position) / t->rate - queued;
  // With 88200 frames handed over at 44100 Hz and 0.75 s queued, 2.0 - 0.75 gives 1250 ms.
  return heard > 0 ? static_cast<int64_t>(heard * 1000) : 0;
}

void WebAudio::SetTrackPosition(AudioHandle track, int64_t ms) {
  Track* t = TrackOf(track);
  // The track has to be playing already, so a restore calls ChannelPlay first. A time of 0 or less
  // leaves it where it is.
  if (t == nullptr || track != playingTrack_ || ms <= 0) return;
  if (t->module) {
    js_module_seek(track, static_cast<double>(ms) / 1000);
    return;
  }
  if (t->encoded || t->rate <= 0 || t->channels <= 0) return;
  // Whole seconds and the rest are scaled apart, which keeps the products small where size_t has
  // 32 bits: 1500 ms at 44100 Hz is 44100 + 22050 = frame 66150.
  size_t frame = static_cast<size_t>(ms / 1000) * static_cast<size_t>(t->rate) +
                 static_cast<size_t>(ms % 1000) * static_cast<size_t>(t->rate) / 1000;
  if (t->vorbis != nullptr) {
    const size_t length = stb_vorbis_stream_length_in_samples(t->vorbis);
    if (length == 0) return;
    // In a track of 100 frames, frame 250 becomes 50 when it loops and 99, the last one, when it
    // does not. The zero test above also keeps the modulo from dividing by zero.
    if (frame >= length) frame = t->loop ? frame % length : length - 1;
    // A result of 0 means the seek failed; going back to the start keeps the decoder and the
    // stored position in step.
    if (stb_vorbis_seek(t->vorbis, static_cast<unsigned int>(frame)) == 0) {
      stb_vorbis_seek_start(t->vorbis);
      frame = 0;
    }
  } else {
    const size_t length = t->pcm.size() / static_cast<size_t>(t->channels);
    if (length == 0) return;
    if (frame >= length) frame = t->loop ? frame % length : length - 1;
  }
  // What the page holds from the start goes; the stream goes on from there.
  t->position = frame;
  // Without this Pump would return at once for a track that had already reached its end.
  t->finished = false;
  js_stream_start(track, t->volume);
  Pump();
}

bool WebAudio::SampleLooping(AudioHandle sample) {
  const auto it = samples_.find(sample);
  // The loop flag stays set after a sample stops, so the page is asked whether it is still
  // sounding.
  return it != samples_.end() && it->second.loop && js_sample_playing(sample) != 0;
}

}  // namespace zephrin::platform::web
