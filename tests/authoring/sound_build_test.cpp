// The build's sound-effect converter against files made by sox: every common depth, channel
// count, rate and container comes out as the 8-bit mono 44100 Hz WAV the engine plays from a
// pack, with the pitch and length of the original; a file already in that form is copied byte for
// byte; and a whole project built and packed plays the converted effect.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "authoring/sound_convert.h"
#include "base/bytes.h"
#include "support/game_builder.h"

namespace zephrin {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

std::string Q(const fs::path& p) {
  return "'" + p.string() + "'";
}

std::string Text(const fs::path& p) {
  const testing::Bytes b = testing::ReadFile(p);
  return std::string(b.begin(), b.end());
}

// `sox -n ARGS OUT synth SECONDS sine 440`: a real file from an independent encoder.
authoring::Bytes Sox(const fs::path& out, const std::string& format, double seconds) {
  const std::string command = "sox -n " + format + " " + Q(out) + " synth " +
                              std::to_string(seconds) + " sine 440 2>/dev/null";
  if (std::system(command.c_str()) != 0) {
    ADD_FAILURE() << "sox could not make " << out << " (sox is installed by scripts/setup-deps)";
    return {};
  }
  const testing::Bytes b = testing::ReadFile(out);
  return authoring::Bytes(b.begin(), b.end());
}

// The header fields and sample bytes of an 8-bit mono 44100 Hz WAV as the converter writes it.
struct Wav {
  int format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  authoring::Bytes samples;
};

Wav Parse(const authoring::Bytes& b) {
  Wav w;
  if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
      std::string(b.begin() + 12, b.begin() + 16) != "fmt " ||
      std::string(b.begin() + 36, b.begin() + 40) != "data") {
    return w;
  }
  w.format = base::Get16LE(&b[20]);
  w.channels = base::Get16LE(&b[22]);
  w.rate = base::Get32LE(&b[24]);
  w.bits = base::Get16LE(&b[34]);
  const uint32_t n = base::Get32LE(&b[40]);
  if (44 + n <= b.size()) w.samples.assign(b.begin() + 44, b.begin() + 44 + n);
  return w;
}

// Upward crossings of the midpoint: a 440 Hz tone gives 440 a second at the right rate.
int Crossings(const authoring::Bytes& s) {
  int n = 0;
  for (size_t i = 1; i < s.size(); ++i) n += s[i - 1] < 128 && s[i] >= 128;
  return n;
}

TEST(SoundBuild, EveryCommonFormatBecomesWhatThePackPlays) {
  struct Case {
    const char* file;
    const char* soxFormat;
    const char* described;
  };
  const Case cases[] = {
      {"stereo16.wav", "-r 44100 -c 2 -b 16", "16-bit stereo 44100 Hz WAV"},
      {"mono24.wav", "-r 48000 -c 1 -b 24", "24-bit mono 48000 Hz WAV"},
      {"float.wav", "-r 22050 -c 2 -b 32 -e floating-point", "32-bit float stereo 22050 Hz WAV"},
      {"low8.wav", "-r 11025 -c 1 -b 8 -e unsigned-integer", "8-bit mono 11025 Hz WAV"},
      {"six.wav", "-r 44100 -c 6 -b 16", "16-bit 6-channel 44100 Hz WAV"},
      {"aiff.aiff", "-r 32000 -c 2 -b 16", "16-bit stereo 32000 Hz AIFF"},
      {"lossless.flac", "-r 96000 -c 2 -b 16", "16-bit stereo 96000 Hz FLAC"},
      {"vorbis.ogg", "-r 44100 -c 2", "stereo 44100 Hz OGG/Vorbis"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const authoring::Bytes in = Sox(dir.path() / c.file, c.soxFormat, 0.5);
    const authoring::SoundEffectBuild b = authoring::BuildSoundEffect(c.file, in);
    EXPECT_TRUE(b.converted);
    EXPECT_EQ(b.problem, "");
    EXPECT_EQ(b.source, c.described);
    const Wav w = Parse(b.bytes);
    EXPECT_EQ(w.format, 1);
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.rate, 44100u);
    EXPECT_EQ(w.bits, 8);
    // Half a second at 44100 Hz (a lossy codec may pad a little), the same pitch, the loudness
    // sox gave it (0.7 of full scale, or full) around the midpoint 128: a rate or channel mix-up
    // changes the length or the pitch, a sign mix-up the midpoint.
    EXPECT_NEAR(static_cast<double>(w.samples.size()), 22050, 600);
    EXPECT_NEAR(Crossings(w.samples), 220, 3);
    ASSERT_FALSE(w.samples.empty());
    const auto [lo, hi] = std::minmax_element(w.samples.begin(), w.samples.end());
    EXPECT_LE(*lo, 45);
    EXPECT_GE(*hi, 210);
    double sum = 0;
    for (uint8_t v : w.samples) sum += v;
    EXPECT_NEAR(sum / static_cast<double>(w.samples.size()), 128, 2);
  }
}

TEST(SoundBuild, WhatIsAlreadyRightIsKeptAndWhatIsNoSoundIsSaid) {
  TempDir dir;
  // Already the engine's format: the very bytes, so games built before stay byte for byte.
  const authoring::Bytes ready =
      Sox(dir.path() / "ready.wav", "-r 44100 -c 1 -b 8 -e unsigned-integer", 0.1);
  const authoring::SoundEffectBuild kept = authoring::BuildSoundEffect("ready.wav", ready);
  EXPECT_FALSE(kept.converted);
  EXPECT_EQ(kept.bytes, ready);

  // The right format, but the data chunk lies past the 400 bytes the engine looks through.
  std::string chunks(ready.begin(), ready.begin() + 36);  // RIFF header and "fmt "
  chunks += std::string("LIST\xF4\x01\0\0", 8) + std::string(500, 'x');
  chunks.append(ready.begin() + 36, ready.end());  // "data"
  authoring::Bytes late(chunks.begin(), chunks.end());
  const uint32_t riffSize = static_cast<uint32_t>(late.size() - 8);
  for (int i = 0; i < 4; ++i) late[4 + i] = static_cast<uint8_t>(riffSize >> (8 * i));
  const authoring::SoundEffectBuild moved = authoring::BuildSoundEffect("late.wav", late);
  EXPECT_TRUE(moved.converted);
  EXPECT_EQ(Parse(moved.bytes).samples, Parse(ready).samples);

  const authoring::Bytes text = {'h', 'e', 'l', 'l', 'o'};
  const authoring::SoundEffectBuild notSound = authoring::BuildSoundEffect("notes.txt", text);
  EXPECT_FALSE(notSound.converted);
  EXPECT_EQ(notSound.bytes, text);
  EXPECT_NE(notSound.problem.find("not a sound file"), std::string::npos) << notSound.problem;
}

TEST(SoundBuild, AnEffectLongerThanTheLimitIsRefused) {
  TempDir dir;
  // Ten minutes and a second of silence: 80 KB of FLAC that decodes to 26 MB.
  const fs::path flac = dir.path() / "long.flac";
  ASSERT_EQ(std::system(("sox -D -n -r 44100 -c 1 -b 16 " + Q(flac) + " trim 0 601").c_str()), 0);
  const testing::Bytes file = testing::ReadFile(flac);
  const authoring::Bytes in(file.begin(), file.end());
  ASSERT_LT(in.size(), 200000u);
  try {
    authoring::BuildSoundEffect(flac, in);
    ADD_FAILURE() << "a sound longer than the limit was built";
  } catch (const authoring::AuthoringError& e) {
    EXPECT_NE(std::string(e.what()).find("long.flac: plays longer than 10 minutes"),
              std::string::npos)
        << e.what();
  }
}

// A starter project with a 16-bit stereo 48 kHz jump sound named by the game: build says what it
// converted, check finds nothing to say about it, and the packed game plays it as 8-bit mono
// 44100 Hz (the pack's sample is the converted file's data).
TEST(SoundBuild, AProjectsEffectIsConvertedSaidAndPlaysFromThePack) {
  TempDir dir;
  const fs::path project = dir.path() / "game";
  ASSERT_EQ(testing::RunTool("new " + Q(project)), 0);
  fs::create_directories(project / "sounds");
  Sox(project / "sounds/Jump.wav", "-r 48000 -c 2 -b 16", 0.25);
  std::string manifest = Text(project / "zephrin.json");
  manifest.replace(manifest.find("\"scripts\": \"Scripts\""), 20,
                   "\"scripts\": \"Scripts\", \"sounds\": \"SoundFX\"");
  testing::WriteFile(project / "zephrin.json", manifest);
  std::string game = Text(project / "game.json");
  game.replace(game.find("\"sounds\": []"), 12, "\"sounds\": [\"Jump.wav\"]");
  testing::WriteFile(project / "game.json", game);

  std::string out, err;
  EXPECT_EQ(testing::RunTool("build " + Q(project), &out, &err), 0) << out << err;
  EXPECT_NE(out.find("converted sounds/Jump.wav (16-bit stereo 48000 Hz WAV) to 8-bit mono "
                     "44100 Hz WAV: build/Data/SoundFX/Jump.wav"),
            std::string::npos)
      << out;
  EXPECT_EQ(err.find("Jump.wav"), std::string::npos) << err;
  EXPECT_NE(out.find("packed"), std::string::npos) << out;

  const testing::Bytes built = testing::ReadFile(project / "build/Data/SoundFX/Jump.wav");
  const Wav w = Parse(authoring::Bytes(built.begin(), built.end()));
  EXPECT_EQ(w.rate, 44100u);
  EXPECT_NEAR(static_cast<double>(w.samples.size()), 11025, 40);

  // The engine's pack reader (Data.bin is read before Data/) takes the data chunk's bytes as the
  // sample: the same length.
  ASSERT_EQ(testing::RunTool("run --data " + Q(project / "build") + " --ticks 2 --audio-log " +
                             Q(dir.path() / "audio.txt")),
            0);
  EXPECT_NE(Text(dir.path() / "audio.txt")
                .find("SampleCreate length=" + std::to_string(w.samples.size())),
            std::string::npos)
      << Text(dir.path() / "audio.txt");

  // A second build converts nothing: the step is up to date.
  EXPECT_EQ(testing::RunTool("build " + Q(project), &out, &err), 0) << out << err;
  EXPECT_EQ(out.find("converted"), std::string::npos) << out;
}

}  // namespace
}  // namespace zephrin
