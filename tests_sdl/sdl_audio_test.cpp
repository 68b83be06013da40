// The SDL2_mixer audio device against the real libraries: real OGG and tracker files from Debian
// packages, WAV and OGG files made with sox. With SDL's "disk" driver the mixed output goes to a
// file, which shows what was really heard: loops, volume, pan, pause.
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/scoped_env.h"

namespace zephrin::platform::sdl {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

const char kOga[] = "/usr/share/sounds/freedesktop/stereo/bell.oga";
const char kMod[] = "/usr/share/games/tecnoballz/musics/high-score.mod";

class TempFolder {
 public:
  TempFolder() {
    char name[] = "/tmp/zephrin-sdl-XXXXXX";
    path_ = ::mkdtemp(name) != nullptr ? name : "";
  }
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

Bytes ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

bool Sox(const std::string& args) {
  return std::system(("sox " + args + " 2>/dev/null").c_str()) == 0;
}

// 8-bit unsigned square wave, `halfPeriod` samples high then low, `amplitude` around 0x80.
Bytes Square(size_t length, size_t halfPeriod = 50, int amplitude = 0x70) {
  Bytes b(length);
  for (size_t i = 0; i < length; ++i) {
    b[i] = static_cast<uint8_t>((i / halfPeriod) % 2 ? 0x80 - amplitude : 0x80 + amplitude);
  }
  return b;
}

class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* f : {kOga, kMod}) {
      if (!fs::exists(f)) GTEST_SKIP() << f << " is missing: run scripts/setup-deps";
    }
  }
  void UseDummyDriver() { driver.emplace("SDL_AUDIODRIVER", "dummy"); }
  std::optional<zephrin::testing::ScopedEnv> driver, file, delay;
  TempFolder tmp;
};

TEST_F(SdlAudioTest, LoadsEachKindOfFileAndRefusesTheWrongKind) {
  UseDummyDriver();
  SdlAudio a;
  ASSERT_TRUE(a.Init()) << SDL_GetError();
  EXPECT_EQ(a.OutputFrequency(), 44100);

  EXPECT_NE(a.StreamFromFile(kOga, 0, 0, true), 0u);
  EXPECT_EQ(a.ModuleFromFile(kOga, 0, 0, true), 0u);
  EXPECT_EQ(a.StreamFromFile(kMod, 0, 0, false), 0u);
  const AudioHandle module = a.ModuleFromFile(kMod, 0, 0, false);
  EXPECT_NE(module, 0u);
  for (const std::string& bad : {tmp / "missing.ogg", tmp / ""}) {
    EXPECT_EQ(a.StreamFromFile(bad.c_str(), 0, 0, false), 0u) << bad;
    EXPECT_EQ(a.ModuleFromFile(bad.c_str(), 0, 0, false), 0u) << bad;
    EXPECT_EQ(a.SampleFromFile(bad.c_str()), 0u) << bad;
  }

  // A file region, as music inside a pack is played: junk around the real file.
  const Bytes oga = ReadAll(kOga);
  Bytes pack(1000, 'j');
  pack.insert(pack.end(), oga.begin(), oga.end());
  pack.insert(pack.end(), 500, 'k');
  WriteAll(tmp / "Data.bin", pack);
  const std::string packPath = tmp / "Data.bin";
  EXPECT_NE(a.StreamFromFile(packPath.c_str(), 1000, static_cast<uint32_t>(oga.size()), false), 0u);
  EXPECT_EQ(a.StreamFromFile(packPath.c_str(), 0, 0, false), 0u);  // junk is no stream
  EXPECT_EQ(a.StreamFromFile(packPath.c_str(), static_cast<uint32_t>(pack.size()), 0, false), 0u);

  // Samples: from files of any format the mixer reads, and from raw PCM.
  ASSERT_TRUE(Sox("-n -r 22050 -c 2 -b 16 '" + tmp / "s16.wav" + "' synth 0.05 sine 300"));
  EXPECT_NE(a.SampleFromFile((tmp / "s16.wav").c_str()), 0u);
  EXPECT_NE(a.SampleFromFile(kOga), 0u);
  EXPECT_EQ(a.SampleCreate(0), nullptr);
  EXPECT_EQ(a.SampleCreateDone(), 0u);
  uint8_t* buffer = a.SampleCreate(4);
  ASSERT_NE(buffer, nullptr);
  std::memcpy(buffer, "\x80\x90\x70\x80", 4);
  const AudioHandle sample = a.SampleCreateDone();
  ASSERT_NE(sample, 0u);

  // Handles of the wrong kind and 0 are ignored.
  a.FreeStream(module);
  a.FreeSample(module);
  a.ChannelPlay(sample);  // a sample is played through its channel, not by itself
  a.SetLoop(0);
  a.SampleStop(0);
  a.ChannelPlay(module);
  EXPECT_NE(a.SampleChannel(sample), 0u);
  EXPECT_EQ(a.SampleChannel(module), 0u);
  a.FreeModule(module);
  a.FreeModule(module);
  a.Shutdown();
  a.Shutdown();
  EXPECT_EQ(a.StreamFromFile(kOga, 0, 0, false), 0u);  // closed
  ASSERT_TRUE(a.Init());
  EXPECT_NE(a.StreamFromFile(kOga, 0, 0, false), 0u);
}

TEST_F(SdlAudioTest, ManySamplesEachKeepTheirOwnChannel) {
  UseDummyDriver();
  SdlAudio a;
  ASSERT_TRUE(a.Init());
  std::vector<AudioHandle> samples, channels;
  for (int i = 0; i < 300; ++i) {  // more than the first 256 mixer channels
    std::memset(a.SampleCreate(64), 0x80, 64);
    samples.push_back(a.SampleCreateDone());
    ASSERT_NE(samples.back(), 0u) << i;
    channels.push_back(a.SampleChannel(samples.back()));
    a.ChannelPlay(channels.back());
  }
  std::sort(channels.begin(), channels.end());
  EXPECT_EQ(std::unique(channels.begin(), channels.end()), channels.end());
  for (AudioHandle s : samples) a.FreeSample(s);
}

// Output captured by SDL's disk driver: signed 16-bit stereo frames.
class SdlDiskTest : public SdlAudioTest {
 protected:
  void SetUp() override {
    SdlAudioTest::SetUp();
    if (IsSkipped()) return;
    out = tmp / "out.raw";
    driver.emplace("SDL_AUDIODRIVER", "disk");
    file.emplace("SDL_DISKAUDIOFILE", out);
    delay.emplace("SDL_DISKAUDIODELAY",
                  "5");  // a 1024-frame buffer every 5 ms: faster than real time
    ASSERT_TRUE(a.Init()) << SDL_GetError();
    ASSERT_EQ(a.OutputFormat(), AUDIO_S16SYS);
    ASSERT_EQ(a.OutputChannels(), 2);
  }
  void TearDown() override { a.Shutdown(); }

  size_t Frames() const {
    std::error_code ec;
    const auto size = fs::file_size(out, ec);
    return ec ? 0 : size / 4;
  }

  // Waits until `count` more frames have been written; returns the frame count it started from.
  size_t Wait(size_t count) {
    const size_t from = Frames();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Frames() < from + count && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return from;
  }

  struct Heard {
    size_t loud = 0;  // frames where either side passes the threshold
    size_t leftLoud = 0, rightLoud = 0;
    int peak = 0;
  };

  // What was written in frames [from, from + count).
  Heard Listen(size_t from, size_t count) const {
    Heard h;
    std::ifstream in(out, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(from * 4));
    std::vector<int16_t> s(count * 2);
    in.read(reinterpret_cast<char*>(s.data()), static_cast<std::streamsize>(s.size() * 2));
    const size_t got = static_cast<size_t>(in.gcount()) / 4;
    for (size_t i = 0; i < got; ++i) {
      const int l = std::abs(s[2 * i]), r = std::abs(s[2 * i + 1]);
      h.leftLoud += l > 256;
      h.rightLoud += r > 256;
      h.loud += l > 256 || r > 256;
      h.peak = std::max({h.peak, l, r});
    }
    return h;
  }

  // Runs `action`, lets `count` frames pass, and tells what was heard in them.
  template <typename Fn>
  Heard During(size_t count, Fn action) {
    Wait(2048);  // whatever was mixed before is written out
    const size_t from = Frames();
    action();
    Wait(count + 2048);
    return Listen(from, count + 2048);
  }

  // What is heard in `count` frames from now on, leaving out what may have been mixed before now
  // but written after (the buffer being mixed and the file's write buffer).
  Heard Next(size_t count) { return Listen(Wait(count + 8192) + 4096, count); }

  Heard Silence(size_t count) { return Next(count); }

  AudioHandle PcmSample(const Bytes& pcm) {
    uint8_t* buffer = a.SampleCreate(static_cast<uint32_t>(pcm.size()));
    std::memcpy(buffer, pcm.data(), pcm.size());
    return a.SampleCreateDone();
  }

  std::string out;
  SdlAudio a;
};

TEST_F(SdlDiskTest, SamplesPlayOnceOrLoopAndStop) {
  const AudioHandle s = PcmSample(Square(4410));  // 0.1 s
  ASSERT_NE(s, 0u);
  const Heard once = During(30000, [&] {
    const AudioHandle c = a.SampleChannel(s);
    a.SetAttributes(c, 100, 0);
    a.ChannelPlay(c);
  });
  // Played once, not twice: about 4410 frames of sound.
  EXPECT_GT(once.loud, 4000u);
  EXPECT_LT(once.loud, 4800u);
  EXPECT_GT(once.peak, 20000);

  const Heard looped = During(30000, [&] {
    const AudioHandle c = a.SampleChannel(s);
    a.SetAttributes(c, 100, 0);
    a.SetLoop(c);
    a.ChannelPlay(c);
  });
  EXPECT_GT(looped.loud, 24000u);

  a.SampleStop(s);
  EXPECT_EQ(Silence(8192).loud, 0u);

  // Starting the effect again takes over its one playback: restarted, never doubled.
  const Heard twice = During(30000, [&] {
    for (int i = 0; i < 2; ++i) {
      const AudioHandle c = a.SampleChannel(s);
      a.SetAttributes(c, 100, 0);
      a.ChannelPlay(c);
    }
  });
  EXPECT_LT(twice.loud, 4800u);
  EXPECT_LT(twice.peak, 32767);
}

TEST_F(SdlDiskTest, VolumeAndPanApply) {
  const AudioHandle s = PcmSample(Square(44100));
  auto play = [&](int volume, int pan) {
    const AudioHandle c = a.SampleChannel(s);
    a.SetAttributes(c, volume, pan);
    a.SetLoop(c);
    a.ChannelPlay(c);
    return Next(8192);
  };
  const Heard full = play(100, 0);
  const Heard left = play(100, -100);
  const Heard right = play(100, 100);
  const Heard half = play(50, 0);
  const Heard mute = play(0, 0);
  EXPECT_GT(full.leftLoud, 8000u);
  EXPECT_GT(full.rightLoud, 8000u);
  EXPECT_GT(left.leftLoud, 8000u);
  EXPECT_EQ(left.rightLoud, 0u);
  EXPECT_EQ(right.leftLoud, 0u);
  EXPECT_GT(right.rightLoud, 8000u);
  EXPECT_NEAR(half.peak, full.peak / 2, full.peak / 10);
  EXPECT_EQ(mute.loud, 0u);

  // Taking the channel over puts it back at full volume, centred.
  a.ChannelPlay(a.SampleChannel(s));
  const Heard reset = Next(8192);
  EXPECT_GT(reset.rightLoud, 8000u);
  EXPECT_NEAR(reset.peak, full.peak, full.peak / 10);
  a.SampleStop(s);
}

TEST_F(SdlDiskTest, PauseHoldsEverythingUntilResume) {
  const AudioHandle s = PcmSample(Square(44100, 50, 0x30));
  const AudioHandle c = a.SampleChannel(s);
  a.SetLoop(c);
  a.ChannelPlay(c);
  EXPECT_GT(Next(4096).loud, 4000u);

  a.PauseAll();
  // Started while paused: waits too.
  const AudioHandle other = PcmSample(Square(44100, 37, 0x20));
  const AudioHandle oc = a.SampleChannel(other);
  a.SetLoop(oc);
  a.ChannelPlay(oc);
  const AudioHandle music = a.ModuleFromFile(kMod, 0, 0, true);
  a.ChannelPlay(music);
  EXPECT_EQ(Silence(16384).loud, 0u);

  a.ResumeAll();
  const Heard resumed = Next(4096);
  EXPECT_GT(resumed.loud, 4000u);
  // Both loops play now, on top of each other (never cancelling out): louder than one.
  a.ChannelStop(music);
  a.FreeModule(music);
  const Heard two = Next(4096);
  a.SampleStop(other);
  const Heard one = Next(4096);
  EXPECT_GT(two.peak, one.peak * 3 / 2);
}

TEST_F(SdlDiskTest, MusicStreamsAndModulesFromFilesAndRegions) {
  const Bytes oga = ReadAll(kOga);
  Bytes pack(777, 'j');
  pack.insert(pack.end(), oga.begin(), oga.end());
  pack.insert(pack.end(), 300, 'k');
  WriteAll(tmp / "Data.bin", pack);

  const AudioHandle stream =
      a.StreamFromFile((tmp / "Data.bin").c_str(), 777, static_cast<uint32_t>(oga.size()), false);
  ASSERT_NE(stream, 0u);
  EXPECT_GT(During(16384, [&] { a.ChannelPlay(stream); }).loud, 1000u);
  a.FreeStream(stream);
  EXPECT_EQ(Silence(8192).loud, 0u);

  const AudioHandle module = a.ModuleFromFile(kMod, 0, 0, true);
  ASSERT_NE(module, 0u);
  EXPECT_GT(During(16384, [&] { a.ChannelPlay(module); }).loud, 1000u);
  a.SetAttributes(module, 0, 0);
  EXPECT_EQ(Silence(8192).loud, 0u);
  a.SetAttributes(module, 100, 0);
  EXPECT_GT(Next(4096).loud, 1000u);
  a.ChannelStop(module);
  EXPECT_EQ(Silence(8192).loud, 0u);
  a.FreeModule(module);
}

TEST_F(SdlDiskTest, MusicPlaysOnceOrLoops) {
  const std::string ogg = tmp / "short.ogg";
  ASSERT_TRUE(Sox("-n -r 44100 -c 1 '" + ogg + "' synth 0.2 square 441"));
  const AudioHandle once = a.StreamFromFile(ogg.c_str(), 0, 0, false);
  ASSERT_NE(once, 0u);
  const Heard one = During(40000, [&] { a.ChannelPlay(once); });
  EXPECT_GT(one.loud, 8000u);  // 0.2 s is 8820 frames
  EXPECT_LT(one.loud, 9800u);
  a.FreeStream(once);

  const AudioHandle looped = a.StreamFromFile(ogg.c_str(), 0, 0, true);
  const Heard many = During(40000, [&] { a.ChannelPlay(looped); });
  EXPECT_GT(many.loud, 34000u);
  a.FreeStream(looped);
}

// What a save state asks of the device: where the track is, a move there, and which effects loop.
TEST_F(SdlDiskTest, TrackPositionsAndLoopingEffectsAreReported) {
  const std::string ogg = tmp / "long.ogg";
  ASSERT_TRUE(Sox("-n -r 44100 -c 1 '" + ogg + "' synth 3 square 441"));
  const AudioHandle track = a.StreamFromFile(ogg.c_str(), 0, 0, false);
  ASSERT_NE(track, 0u);
  EXPECT_EQ(a.TrackPosition(track), -1);  // not started
  a.ChannelPlay(track);
  Wait(22050);
  const int64_t at = a.TrackPosition(track);
  EXPECT_GT(at, 200);
  EXPECT_LT(at, 3000);
  a.SetTrackPosition(track, 2000);
  EXPECT_GE(a.TrackPosition(track), 2000);
  a.ChannelStop(track);
  EXPECT_EQ(a.TrackPosition(track), -1);
  a.FreeStream(track);

  const AudioHandle s = PcmSample(Square(44100));
  AudioHandle c = a.SampleChannel(s);
  a.ChannelPlay(c);
  EXPECT_FALSE(a.SampleLooping(s));
  c = a.SampleChannel(s);
  a.SetLoop(c);
  a.ChannelPlay(c);
  EXPECT_TRUE(a.SampleLooping(s));
  a.SampleStop(s);
  EXPECT_FALSE(a.SampleLooping(s));
}

}  // namespace
}  // namespace zephrin::platform::sdl
