// Music and sound-effect slots on the headless device: which device calls each operation makes,
// with which handles, paths and bytes, in loose and packed games.
#include "audio/audio.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "data/game_config.h"
#include "data/pack_writer.h"
#include "engine/engine.h"
#include "platform/headless/headless.h"
#include "support/game_builder.h"

namespace zephrin::audio {
namespace {

using Lines = std::vector<std::string>;
using testing::Bytes;

// Drives the audio functions against a headless device that logs the calls it receives, and
// compares those log lines and the engine's slot tables with what is expected. Small builders make
// wave, stream and module files byte by byte; the fixture writes them to a loose game folder,
// which can then be packed into a Data.bin. A test usually notes the log's length, runs one
// operation and looks at the lines added since. Handles are numbers given out by the device, with
// 0 meaning that nothing was made. The last test runs the headless tool as a separate program
// instead.
void PutU32(Bytes& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Copies exactly four characters without looking for a terminator, so the tag must have at least
// four.
void PutTag(Bytes& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

// An 8-bit mono 44100 Hz wave file: "RIFF" header, "fmt " chunk, the chunks in `between`, then
// the "data" chunk with `dataLength` in its header and `pcm` as content.
Bytes Wav(const Bytes& pcm, const Bytes& between = {}, uint32_t dataLength = UINT32_MAX) {
  Bytes out;
  PutTag(out, "RIFF");
  // 36 is the rest of the header after this field: 4 for "WAVE", 8 + 16 for the "fmt " chunk and 8
  // for the "data" chunk's tag and length. With 6 sample bytes and nothing between, the field
  // reads 42. A false dataLength does not change it.
  PutU32(out, static_cast<uint32_t>(36 + between.size() + pcm.size()));
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  for (uint8_t b : {1, 0, 1, 0}) out.push_back(b);  // PCM, one channel
  PutU32(out, 44100);
  // Bytes per second: 44100 samples of one byte on one channel, hence the same number as the
  // sample rate.
  PutU32(out, 44100);
  for (uint8_t b : {1, 0, 8, 0}) out.push_back(b);  // block align 1, 8 bits
  out.insert(out.end(), between.begin(), between.end());
  PutTag(out, "data");
  // UINT32_MAX stands for "the true size". Another value lets the header claim more samples than
  // the file holds.
  PutU32(out, dataLength == UINT32_MAX ? static_cast<uint32_t>(pcm.size()) : dataLength);
  out.insert(out.end(), pcm.begin(), pcm.end());
  return out;
}

Bytes OggLike(uint8_t fill) {
  Bytes b(64, fill);  // at its full size first: a resize draws GCC 12's false -Warray-bounds
  b[0] = 'O', b[1] = 'g', b[2] = 'g', b[3] = 'S';
  return b;
}

// Zeros with the tag "M.K." at offset 1080, where a MOD file carries it. The headless device
// refuses this as a stream and accepts it as a module.
Bytes ModLike() {
  Bytes b(1200, 0);
  b[1080] = 'M', b[1081] = '.', b[1082] = 'K', b[1083] = '.';
  return b;
}

// One engine on the headless device, with a loose game tree in `loose`. Pack() turns that tree
// into the Data.bin of the game folder.
class Audio : public ::testing::Test {
 protected:
  testing::TempDir loose;
  testing::TempDir packed;
  // Declared before the engine and so destroyed after it, which keeps the backend alive as long as
  // the engine that was handed its devices.
  platform::headless::HeadlessBackend backend;
  std::unique_ptr<Engine> e = MakeEngine();
  testing::GameConfigDesc desc;

  void SetUp() override {
    e->platform = backend.Devices();
    UseFolder(loose);
  }

  // The engine's root and the backend's folder are changed together so that both name the same
  // tree; a test that moves one must move the other.
  void UseFolder(const testing::TempDir& dir) {
    e->pack.root = dir.str();
    backend.gameFolder = dir.str();
  }

  void Write(const std::string& path, const Bytes& bytes) {
    testing::WriteFile(loose.path() / path, bytes);
  }

  // Packs what is in the loose folder at this moment, so sound files and GameConfig.bin must be
  // written first. A failed ASSERT leaves this helper but not the calling test.
  void Pack() {
    std::string error;
    ASSERT_TRUE(data::WritePack(loose.str(), (packed.path() / "Data.bin").string(), error))
        << error;
    UseFolder(packed);
    ASSERT_TRUE(data::DetectPack(e->pack, "Data.bin"));
  }

  // Writes the configuration from desc just before starting, so desc and the effect files have to
  // be complete by then. Packed tests do not use it: they write the configuration, call Pack() and
  // then start the audio themselves.
  void Start() {
    testing::WriteGameConfig(loose.path(), desc);
    ASSERT_TRUE(StartAudio(AudioOf(*e)));
  }

  // Log lines written after `mark` lines.
  Lines LogFrom(size_t mark) const {
    return Lines(backend.audioLog.begin() + static_cast<long>(mark), backend.audioLog.end());
  }

  // Reads the slot at the moment of the call. Once a slot is freed this gives "0", so tests that
  // check a release take the text beforehand.
  std::string H(int32_t slot) const { return std::to_string(e->audio.sampleSlots[slot]); }
};

// --- Global and stage effects --------------------------------------------------------------------

TEST_F(Audio, GlobalEffectsFillTheFirstSlotsAfterSkippingScriptsAndVariables) {
  desc.scripts = {"Ring.txt", "Monitor.txt"};
  desc.globals = {{"Lives", 3}, {"Score", -2}};
  desc.sounds = {"Jump.wav", "Gone.wav", "Spring.wav"};
  Write("Data/SoundFX/Jump.wav", Wav({1, 2, 3}));
  Write("Data/SoundFX/Spring.wav", Wav({4, 5}));
  Start();
  // The failed load of Gone.wav gives 0 and uses up no handle number, so Spring.wav gets 2
  // although it is the third name.
  EXPECT_EQ(backend.audioLog, (Lines{"Init -> 1", "SampleFromFile Data/SoundFX/Jump.wav -> 1",
                                     "SampleFromFile Data/SoundFX/Gone.wav -> 0",
                                     "SampleFromFile Data/SoundFX/Spring.wav -> 2"}));
  // Counts the names in the configuration, including the missing file. Stage effects are numbered
  // from this count, so a gap does not shift them.
  EXPECT_EQ(e->audio.globalSoundCount, 3);
  EXPECT_EQ(e->audio.sampleSlots[0], 1u);
  EXPECT_EQ(e->audio.sampleSlots[1], 0u);  // a missing file is no error: the slot stays empty
  EXPECT_EQ(e->audio.sampleSlots[2], 2u);
  EXPECT_EQ(e->audio.sampleSlots[3], 0u);
  for (const MusicSlot& m : e->audio.musicSlots) EXPECT_STREQ(m.path, "");
}

TEST_F(Audio, StartWithoutConfigurationOrOutput) {
  ASSERT_TRUE(StartAudio(AudioOf(*e)));  // no GameConfig.bin: no global effects, still started
  EXPECT_EQ(e->audio.globalSoundCount, 0);
  EXPECT_EQ(backend.audioLog, (Lines{"Init -> 1"}));

  backend.audioAvailable = false;
  desc.sounds = {"Jump.wav"};
  Write("Data/SoundFX/Jump.wav", Wav({1}));
  testing::WriteGameConfig(loose.path(), desc);
  // A second engine on the same backend: its start attempt is added to the same log, which is why
  // the last line is looked at below.
  std::unique_ptr<Engine> other = MakeEngine();
  other->platform = backend.Devices();
  other->pack.root = loose.str();
  EXPECT_FALSE(StartAudio(AudioOf(*other)));
  EXPECT_EQ(backend.audioLog.back(), "Init -> 0");  // nothing loaded after a failed start
  ShutdownAudio(AudioOf(*other));                   // safe after a failed start

  std::unique_ptr<Engine> none = MakeEngine();  // no device at all
  none->pack.root = loose.str();
  EXPECT_FALSE(StartAudio(AudioOf(*none)));
  // With no device there is no log to compare. These calls pass by returning without a crash.
  LoadSound(AudioOf(*none), "Jump.wav", 0);
  SetMusicTrack(AudioOf(*none), "Theme.ogg", 0, 1);
  PlayMusic(AudioOf(*none), 0);
  PlaySound(AudioOf(*none), 0, 1);
  StopAllSounds(AudioOf(*none));
  PauseAllOutput(AudioOf(*none));
  ShutdownAudio(AudioOf(*none));
}

// A slot has to be emptied before it can take another sample; loading over it neither replaces nor
// frees the old one.
TEST_F(Audio, LoadingIntoAnOccupiedSlotKeepsTheOldSample) {
  Write("Data/SoundFX/A.wav", Wav({1}));
  Write("Data/SoundFX/B.wav", Wav({2}));
  Start();
  LoadSound(AudioOf(*e), "A.wav", 4);
  const platform::AudioHandle first = e->audio.sampleSlots[4];
  ASSERT_NE(first, 0u);
  const size_t mark = backend.audioLog.size();
  LoadSound(AudioOf(*e), "B.wav", 4);
  EXPECT_EQ(e->audio.sampleSlots[4], first);
  EXPECT_TRUE(LogFrom(mark).empty());  // the device is not even asked
}

// The slot is the global count plus the effect number, or -1 when the sum is outside 0-255: 5 + 2
// gives 7, 250 + 10 gives -1. The two extreme cases have sums that do not fit in 32 bits and must
// come out as -1 too, not wrap round.
TEST_F(Audio, StageEffectNumbersFollowTheGlobalOnes) {
  struct Case {
    int32_t globals, n, slot;
  };
  for (const Case c : {Case{5, 2, 7}, Case{0, 0, 0}, Case{255, 0, 255}, Case{250, 10, -1},
                       Case{3, -4, -1}, Case{INT32_MAX, 1, -1}, Case{INT32_MIN, -1, -1}}) {
    e->audio.globalSoundCount = c.globals;
    EXPECT_EQ(StageSoundSlot(AudioOf(*e), c.n), c.slot) << c.globals << " + " << c.n;
  }
}

// Global effects in slots 0-2 (1 missing), stage effects in 3-4, and stray samples in 5 and 6.
class AudioSlots : public Audio {
 protected:
  void SetUp() override {
    Audio::SetUp();
    desc.sounds = {"G0.wav", "Gone.wav", "G2.wav"};
    // Gone.wav is in the configuration but is not written, which leaves slot 1 empty.
    for (const char* name : {"G0.wav", "G2.wav", "S0.wav", "S1.wav", "X5.wav", "X6.wav"}) {
      Write(std::string("Data/SoundFX/") + name, Wav({7}));
    }
    Start();
    // Must follow Start(), which sets the global count to 3; effects 0 and 1 then land in slots 3
    // and 4.
    LoadSound(AudioOf(*e), "S0.wav", StageSoundSlot(AudioOf(*e), 0));
    LoadSound(AudioOf(*e), "S1.wav", StageSoundSlot(AudioOf(*e), 1));
    // Set by hand here. Stop and free work from the counts, not from which slots are filled: 3 + 2
    // makes slot 5 the highest they reach.
    e->audio.stageSoundCount = 2;
    LoadSound(AudioOf(*e), "X5.wav", 5);
    LoadSound(AudioOf(*e), "X6.wav", 6);
    // Taken last, so that the lines from starting and loading stay out of the comparisons.
    mark = backend.audioLog.size();
  }
  size_t mark = 0;
};

TEST_F(AudioSlots, StopAllRunsFromPastTheLastStageSlotDownToZero) {
  StopAllSounds(AudioOf(*e));
  // Slot 5 (global + stage count) is included, slot 6 is not; the empty slot 1 is skipped.
  EXPECT_EQ(LogFrom(mark), (Lines{"SampleStop " + H(5), "SampleStop " + H(4), "SampleStop " + H(3),
                                  "SampleStop " + H(2), "SampleStop " + H(0)}));
}

TEST_F(AudioSlots, FreeStageSoundsEmptiesOnlyTheStageSlots) {
  // The handles are read before the call, because the slots hold 0 afterwards.
  const std::string h5 = H(5), h4 = H(4), h3 = H(3);
  const auto globals = e->audio.sampleSlots;
  FreeStageSounds(AudioOf(*e));
  // The walk goes down from 3 + 2 = 5 to the first stage slot, 3. The stray sample in slot 5 is
  // therefore released and the one in slot 6 is kept.
  EXPECT_EQ(LogFrom(mark), (Lines{"FreeSample " + h5, "FreeSample " + h4, "FreeSample " + h3}));
  EXPECT_EQ(e->audio.stageSoundCount, 0);
  for (int s : {3, 4, 5}) EXPECT_EQ(e->audio.sampleSlots[s], 0u) << s;
  for (int s : {0, 1, 2, 6}) EXPECT_EQ(e->audio.sampleSlots[s], globals[s]) << s;
  // The freed slots take new samples again.
  LoadSound(AudioOf(*e), "S0.wav", 3);
  EXPECT_NE(e->audio.sampleSlots[3], 0u);
}

TEST_F(AudioSlots, PlayStopAndAttributes) {
  struct Case {
    uint8_t loop;
    bool loops;
  };
  // Just the value 1 loops; 2 and 255 are non-zero and still play once.
  for (const Case c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{255, false}}) {
    const size_t at = backend.audioLog.size();
    PlaySound(AudioOf(*e), StageSoundSlot(AudioOf(*e), 1), c.loop);
    const Lines log = LogFrom(at);
    ASSERT_EQ(log.size(), c.loops ? 4u : 3u) << int(c.loop);
    // The channel is the last word of "SampleChannel h -> c". Reading it from the log keeps the
    // test free of assumptions about how the device numbers channels.
    const std::string channel = log[0].substr(log[0].rfind(' ') + 1);
    EXPECT_EQ(log[0], "SampleChannel " + H(4) + " -> " + channel);
    EXPECT_NE(channel, "0");
    EXPECT_EQ(log[1], "SetAttributes " + channel + " volume=100 pan=0");
    if (c.loops) {
      EXPECT_EQ(log[2], "SetLoop " + channel);
    }
    EXPECT_EQ(log.back(), "ChannelPlay " + channel);
  }

  size_t at = backend.audioLog.size();
  SetSoundAttributes(AudioOf(*e), 0, 150, -300);  // passed on unchanged, and the sound starts
  Lines log = LogFrom(at);
  ASSERT_EQ(log.size(), 3u);
  const std::string channel = log[0].substr(log[0].rfind(' ') + 1);
  EXPECT_EQ(log[1], "SetAttributes " + channel + " volume=150 pan=-300");
  EXPECT_EQ(log[2], "ChannelPlay " + channel);

  at = backend.audioLog.size();
  StopSound(AudioOf(*e), 2);
  EXPECT_EQ(LogFrom(at), (Lines{"SampleStop " + H(2)}));

  // Empty slots and slots outside the table do nothing.
  at = backend.audioLog.size();
  // Slot 1 is the missing global effect, 7 and 255 are unused slots of the table, and the rest lie
  // outside it.
  for (int32_t slot : {1, 7, 255, 256, -1, INT32_MAX, INT32_MIN}) {
    PlaySound(AudioOf(*e), slot, 1);
    StopSound(AudioOf(*e), slot);
    SetSoundAttributes(AudioOf(*e), slot, 50, 50);
  }
  // Limited to slots outside the table, since a load into an empty slot such as 7 would succeed
  // and be logged.
  for (int32_t slot : {256, -1, INT32_MAX, INT32_MIN}) LoadSound(AudioOf(*e), "S0.wav", slot);
  EXPECT_TRUE(LogFrom(at).empty());
}

TEST_F(AudioSlots, ShutdownStopsFreesAndClosesInOrder) {
  // Setting a track records its path and loop value; the file need not exist until PlayMusic, so
  // it can be written afterwards.
  SetMusicTrack(AudioOf(*e), "Theme.ogg", 0, 1);
  Write("Data/Music/Theme.ogg", OggLike(1));
  PlayMusic(AudioOf(*e), 0);
  const std::string music = std::to_string(e->audio.musicChannel);
  // Saved before the shutdown, which clears the slots and the music channel that these texts are
  // read from.
  const std::string h[7] = {H(0), H(1), H(2), H(3), H(4), H(5), H(6)};
  mark = backend.audioLog.size();
  ShutdownAudio(AudioOf(*e));
  EXPECT_EQ(LogFrom(mark),
            (Lines{"SampleStop " + h[5], "SampleStop " + h[4], "SampleStop " + h[3],
                   "SampleStop " + h[2], "SampleStop " + h[0],                        // stop all
                   "FreeSample " + h[5], "FreeSample " + h[4], "FreeSample " + h[3],  // stage
                   "FreeSample " + h[2], "FreeSample " + h[0],                        // global
                   "FreeStream " + music, "FreeModule " + music, "Shutdown"}));
  EXPECT_EQ(e->audio.globalSoundCount, 0);
  EXPECT_EQ(e->audio.stageSoundCount, 0);
  EXPECT_EQ(e->audio.musicChannel, 0u);
  EXPECT_NE(e->audio.sampleSlots[6], 0u);  // beyond every count: never reached, as before
}

TEST_F(Audio, LongSoundNamesAreNotOpened) {
  Start();
  const std::string name50(50, 'a');  // "Data/SoundFX/" + 50 = 63 characters: still a path
  const std::string name51(51, 'a');
  // Both files exist, so the refusal of the 51-character name comes from its length: 13 + 51 = 64
  // characters, one more than a path may have.
  Write("Data/SoundFX/" + name50, Wav({1}));
  Write("Data/SoundFX/" + name51, Wav({1}));
  const size_t mark = backend.audioLog.size();
  LoadSound(AudioOf(*e), name51.c_str(), 0);
  LoadSound(AudioOf(*e), std::string(300, 'b').c_str(), 1);
  EXPECT_TRUE(LogFrom(mark).empty());
  LoadSound(AudioOf(*e), name50.c_str(), 2);
  EXPECT_NE(e->audio.sampleSlots[2], 0u);
}

// --- Packed sound effects ------------------------------------------------------------------------

TEST_F(Audio, PackedEffectsReachTheDeviceAsStoredAfterTheDataTagScan) {
  const Bytes pcm = {0x00, 0x80, 0xA7, 0xFF, 0x12, 0x34};  // a masked read would change them
  Bytes dadata;  // "da" breaks at the second 'd', which is not retested: only the later tag counts
  for (char c : std::string("dadata")) dadata.push_back(static_cast<uint8_t>(c));
  // A false length. If the scan took "dadata" for the tag, the device would get 3 bytes instead of
  // the 6 in pcm.
  PutU32(dadata, 3);
  Bytes noTag(400, 'x');  // no tag within 400 bytes: the length is read right after them
  PutU32(noTag, 3);
  noTag.insert(noTag.end(), {9, 8, 7});
  // The 400 bytes are counted after this 12-byte header. The length 3 is therefore read at offset
  // 412 and the samples 9, 8, 7 start at 416.
  Bytes noTagFile = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
  noTagFile.insert(noTagFile.end(), noTag.begin(), noTag.end());

  struct Case {
    const char* what;
    Bytes file;
    Bytes expected;
  };
  const Case cases[] = {
      {"plain header", Wav(pcm), pcm},
      {"a LIST chunk before the data",
       Wav(pcm, {'L', 'I', 'S', 'T', 4, 0, 0, 0, 'I', 'N', 'F', 'O'}), pcm},
      {"a broken partial tag", Wav(pcm, dadata), pcm},
      {"no tag in the first 400 bytes", noTagFile, {9, 8, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDir src, game;
    platform::headless::HeadlessBackend device;
    std::unique_ptr<Engine> engine = MakeEngine();
    engine->platform = device.Devices();
    testing::GameConfigDesc s;
    s.title = "Packed sounds";
    s.sounds = {"Effect.wav"};
    testing::WriteGameConfig(src.path(), s);
    testing::WriteFile(src.path() / "Data/SoundFX/Effect.wav", c.file);
    std::string error;
    ASSERT_TRUE(data::WritePack(src.str(), (game.path() / "Data.bin").string(), error));
    engine->pack.root = game.str();
    ASSERT_TRUE(data::DetectPack(engine->pack, "Data.bin"));
    ASSERT_TRUE(StartAudio(AudioOf(*engine)));
    const platform::AudioHandle h = engine->audio.sampleSlots[0];
    ASSERT_NE(h, 0u);
    EXPECT_EQ(device.samplePcm[h], c.expected);
    EXPECT_EQ(device.audioLog[1], "SampleCreate length=" + std::to_string(c.expected.size()));
    // The mask is back on for the files that are stored masked.
    data::ReadGameConfig(engine->config, engine->pack);
    EXPECT_STREQ(engine->config.title, "Packed sounds");
  }
}

// A sound is at most its own record: a length field that says more (A.wav says 8 bytes but holds
// 4; Z.wav, the pack's last file, says 1000), or one the tag scan finds in the records after an
// empty wave file (E.wav: the scan runs on into F.wav and finds F's tag and length),
// takes nothing of the files after it.
TEST_F(Audio, PackedEffectLengthsAreTheirOwnRecords) {
  Write("Data/SoundFX/A.wav", Wav({1, 2, 3, 4}, {}, 8));
  Write("Data/SoundFX/B.wav", Wav({5}));
  Write("Data/SoundFX/E.wav", Bytes{});
  Write("Data/SoundFX/F.wav", Wav(Bytes(3000, 0x40)));
  Write("Data/SoundFX/Z.wav", Wav({6, 7, 8, 9}, {}, 1000));
  desc.sounds = {"A.wav", "Z.wav", "E.wav"};
  testing::WriteGameConfig(loose.path(), desc);
  Pack();
  ASSERT_TRUE(StartAudio(AudioOf(*e)));
  EXPECT_EQ(backend.samplePcm[e->audio.sampleSlots[0]], (Bytes{1, 2, 3, 4}));
  EXPECT_EQ(backend.samplePcm[e->audio.sampleSlots[1]], (Bytes{6, 7, 8, 9}));
  EXPECT_EQ(backend.samplePcm[e->audio.sampleSlots[2]], Bytes{});
}

TEST_F(Audio, TruncatedOrCorruptPackedWavesAreSafe) {
  const Bytes full = Wav({10, 20, 30, 40, 50, 60, 70, 80});
  Bytes garbage(700);
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<uint8_t>(i * 37 + 11);
  std::vector<Bytes> files;
  // The whole file is 44 header bytes and 8 samples. The cuts leave nothing, part of the first
  // tag, the RIFF header alone, the start of the "fmt " chunk, the "data" tag without its length
  // (40), a partial length (43), no samples (44), and 3 or 6 of the 8 samples (47, 50).
  for (size_t cut : {0, 3, 12, 20, 40, 43, 44, 47, 50})
    files.emplace_back(full.begin(), full.begin() + cut);
  // At 700 bytes this is longer than the 12-byte header and the 400 bytes scanned, so the tag
  // search can run its full distance inside the file.
  files.push_back(garbage);
  for (const Bytes& file : files) {
    SCOPED_TRACE(file.size());
    testing::TempDir src, game;
    platform::headless::HeadlessBackend device;
    std::unique_ptr<Engine> engine = MakeEngine();
    engine->platform = device.Devices();
    testing::GameConfigDesc s;
    s.sounds = {"Z.wav"};  // the last file of the pack: nothing follows it
    testing::WriteGameConfig(src.path(), s);
    testing::WriteFile(src.path() / "Data/SoundFX/Z.wav", file);
    std::string error;
    ASSERT_TRUE(data::WritePack(src.str(), (game.path() / "Data.bin").string(), error));
    engine->pack.root = game.str();
    ASSERT_TRUE(data::DetectPack(engine->pack, "Data.bin"));
    ASSERT_TRUE(StartAudio(AudioOf(*engine)));
    const platform::AudioHandle h = engine->audio.sampleSlots[0];
    // Both outcomes are accepted, a refused sample or a short one. What must hold is that the
    // device does not get more bytes than the file has.
    if (h != 0) {
      EXPECT_LE(device.samplePcm[h].size(), file.size());
    }
    ShutdownAudio(AudioOf(*engine));
  }
}

TEST_F(Audio, PackedWaveFromSoxGivesItsSamples) {
  if (std::system("command -v sox >/dev/null 2>&1") != 0) GTEST_SKIP() << "sox is not installed";
  const auto wav = loose.path() / "Data/SoundFX/Tone.wav";
  const auto raw = loose.path() / "tone.raw";
  // sox writes the wave file itself, without the helper used elsewhere, so the folder has to be
  // made first.
  std::filesystem::create_directories(wav.parent_path());
  const std::string make = "sox -n -r 44100 -c 1 -b 8 -e unsigned-integer '" + wav.string() +
                           "' synth 0.02 sine 440 && sox '" + wav.string() + "' -t raw '" +
                           raw.string() + "'";
  ASSERT_EQ(std::system(make.c_str()), 0);
  desc.sounds = {"Tone.wav"};
  testing::WriteGameConfig(loose.path(), desc);
  Pack();
  ASSERT_TRUE(StartAudio(AudioOf(*e)));
  const Bytes expected = testing::ReadFile(raw);
  // 0.02 seconds at 44100 samples a second is 882 samples of one byte. The raw file has no header,
  // so its whole content can be compared with what the device received.
  ASSERT_EQ(expected.size(), 882u);
  EXPECT_EQ(backend.samplePcm[e->audio.sampleSlots[0]], expected);
}

// --- Music ---------------------------------------------------------------------------------------

TEST_F(Audio, MusicFromLooseFilesTriesStreamThenModule) {
  Write("Data/Music/Theme.ogg", OggLike(1));
  Write("Data/Music/Boss.mod", ModLike());
  Write("Data/Music/Notes.txt", Bytes{'h', 'i'});
  Start();
  SetMusicTrack(AudioOf(*e), "Theme.ogg", 0, 1);
  SetMusicTrack(AudioOf(*e), "Boss.mod", 1, 2);  // only 1 loops
  SetMusicTrack(AudioOf(*e), "Gone.ogg", 2, 1);
  SetMusicTrack(AudioOf(*e), "Notes.txt", 3, 0);
  EXPECT_STREQ(e->audio.musicSlots[0].path, "Data/Music/Theme.ogg");
  EXPECT_EQ(e->audio.musicSlots[1].loop, 2);

  size_t mark = backend.audioLog.size();
  // For a loose file the path is handed over with offset 0 and length 0. The stream is tried
  // first, and since it succeeds no module is tried.
  PlayMusic(AudioOf(*e), 0);
  EXPECT_EQ(LogFrom(mark),
            (Lines{"StreamFromFile Data/Music/Theme.ogg offset=0 length=0 loop=1 -> 1",
                   "ChannelPlay 1"}));
  EXPECT_EQ(e->audio.CurrentTrack, 0);
  EXPECT_EQ(e->audio.Volume, 100);
  EXPECT_EQ(e->audio.musicChannel, 1u);

  // Moves the volume off 100, so that the check after the next PlayMusic can see it being set
  // back.
  SetMusicVolume(AudioOf(*e), 30);
  mark = backend.audioLog.size();
  // The old track is released before the new file is tried, through both the stream and the module
  // call with the same handle. The stream attempt then gives 0 and the module attempt gives 2. The
  // stored loop value 2 reaches the device as 0.
  PlayMusic(AudioOf(*e), 1);
  EXPECT_EQ(
      LogFrom(mark),
      (Lines{"FreeStream 1", "FreeModule 1",
             "StreamFromFile Data/Music/Boss.mod offset=0 length=0 loop=0 -> 0",
             "ModuleFromFile Data/Music/Boss.mod offset=0 length=0 loop=0 -> 2", "ChannelPlay 2"}));
  EXPECT_EQ(e->audio.CurrentTrack, 1);
  EXPECT_EQ(e->audio.Volume, 100);  // set back, while the device keeps its own default

  // A missing file: the old track is already gone and nothing plays.
  mark = backend.audioLog.size();
  PlayMusic(AudioOf(*e), 2);
  EXPECT_EQ(LogFrom(mark),
            (Lines{"FreeStream 2", "FreeModule 2",
                   "StreamFromFile Data/Music/Gone.ogg offset=0 length=0 loop=1 -> 0",
                   "ModuleFromFile Data/Music/Gone.ogg offset=0 length=0 loop=1 -> 0"}));
  EXPECT_EQ(e->audio.musicChannel, 0u);
  EXPECT_EQ(e->audio.CurrentTrack, 2);

  // Neither a stream nor a module.
  mark = backend.audioLog.size();
  PlayMusic(AudioOf(*e), 3);
  // Just the two failed attempts: the previous play left the music channel at 0, so there is no
  // old track to release.
  EXPECT_EQ(LogFrom(mark).size(), 2u);
  EXPECT_EQ(e->audio.musicChannel, 0u);
}

TEST_F(Audio, MusicFromThePackIsThePackFileWithTheTracksOffsetAndLength) {
  const Bytes theme = OggLike(0xA7);
  Write("Data/Music/Theme.ogg", theme);
  Write("Data/Music/Boss.mod", ModLike());
  Write("Data/Game/Other.bin", Bytes(100, 5));
  testing::WriteGameConfig(loose.path(), desc);
  Pack();
  ASSERT_TRUE(StartAudio(AudioOf(*e)));
  SetMusicTrack(AudioOf(*e), "Theme.ogg", 3, 1);
  SetMusicTrack(AudioOf(*e), "Boss.mod", 4, 0);
  SetMusicTrack(AudioOf(*e), "Gone.ogg", 5, 0);

  size_t mark = backend.audioLog.size();
  PlayMusic(AudioOf(*e), 3);
  Lines log = LogFrom(mark);
  ASSERT_EQ(log.size(), 2u);
  unsigned offset = 0, length = 0, loop = 0, handle = 0;
  // All four numbers must be read from the line. The offset and length depend on the pack's
  // layout, so they are parsed and then checked against the pack's bytes instead of being written
  // into the test.
  ASSERT_EQ(std::sscanf(log[0].c_str(), "StreamFromFile Data.bin offset=%u length=%u loop=%u -> %u",
                        &offset, &length, &loop, &handle),
            4)
      << log[0];
  EXPECT_EQ(loop, 1u);
  EXPECT_NE(handle, 0u);
  EXPECT_EQ(log[1], "ChannelPlay " + std::to_string(handle));
  // The region holds the track's bytes exactly as they were: music is stored unmasked.
  const Bytes pack = testing::ReadFile(packed.path() / "Data.bin");
  ASSERT_LE(offset + length, pack.size());
  EXPECT_EQ(Bytes(pack.begin() + offset, pack.begin() + offset + length), theme);

  mark = backend.audioLog.size();
  PlayMusic(AudioOf(*e), 4);
  log = LogFrom(mark);
  // Two releases of the old track, the failed stream, the module and the play call.
  ASSERT_EQ(log.size(), 5u);
  // 24 characters cover the call's name, "Data.bin" and the space after it, leaving out the offset
  // and length.
  EXPECT_EQ(log[2].substr(0, 24), "StreamFromFile Data.bin ");
  EXPECT_EQ(log[3].substr(0, 24), "ModuleFromFile Data.bin ");
  EXPECT_EQ(log[4], "ChannelPlay " + std::to_string(e->audio.musicChannel));

  // A track that is not in the pack: the old one is released and no track is made.
  const std::string old = std::to_string(e->audio.musicChannel);
  mark = backend.audioLog.size();
  PlayMusic(AudioOf(*e), 5);
  // Unlike a missing loose file, there are no attempts in the log: without an entry in the pack
  // there is no region to give the device. The track number still changes to 5.
  EXPECT_EQ(LogFrom(mark), (Lines{"FreeStream " + old, "FreeModule " + old}));
  EXPECT_EQ(e->audio.musicChannel, 0u);
  EXPECT_EQ(e->audio.CurrentTrack, 5);
}

TEST_F(Audio, EmptyAndUnsetSlots) {
  Write("Data/Music/Theme.ogg", OggLike(1));
  Start();
  SetMusicTrack(AudioOf(*e), "Theme.ogg", 0, 0);
  PlayMusic(AudioOf(*e), 0);
  const std::string h = std::to_string(e->audio.musicChannel);

  // A slot no script has set ignores PlayMusic: the track goes on, the current track stays.
  size_t mark = backend.audioLog.size();
  // 1 and 15 are slots in the table that were not set; 16, -1 and INT32_MAX lie outside it.
  for (int32_t slot : {1, 15, 16, -1, INT32_MAX}) PlayMusic(AudioOf(*e), slot);
  EXPECT_TRUE(LogFrom(mark).empty());
  EXPECT_EQ(e->audio.CurrentTrack, 0);

  // A slot set to an empty name (as every stage load does) holds "Data/Music/": playing it
  // releases the track and starts nothing.
  SetMusicTrack(AudioOf(*e), "", 1, 0);
  // The folder prefix is stored even for an empty name, and that non-empty path is what sets this
  // slot apart from one that was not set.
  EXPECT_STREQ(e->audio.musicSlots[1].path, "Data/Music/");
  mark = backend.audioLog.size();
  PlayMusic(AudioOf(*e), 1);
  Lines log = LogFrom(mark);
  // Two releases, the stream attempt and the module attempt. No ChannelPlay follows, since both
  // attempts give 0.
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0], "FreeStream " + h);
  EXPECT_EQ(log[3], "ModuleFromFile Data/Music/ offset=0 length=0 loop=0 -> 0");
  EXPECT_EQ(e->audio.CurrentTrack, 1);

  // Slots outside 0-15 are not written; names are cut at the slot's 63 characters.
  const auto before = e->audio.musicSlots;
  SetMusicTrack(AudioOf(*e), "X.ogg", 16, 1);
  SetMusicTrack(AudioOf(*e), "X.ogg", -1, 1);
  for (int i = 0; i < kMusicSlots; ++i) EXPECT_STREQ(e->audio.musicSlots[i].path, before[i].path);
  SetMusicTrack(AudioOf(*e), std::string(200, 'n').c_str(), 2, 1);
  // 63 characters less the 11 of "Data/Music/" leave room for 52 of the 200.
  EXPECT_EQ(std::string(e->audio.musicSlots[2].path), "Data/Music/" + std::string(52, 'n'));
}

TEST_F(Audio, MusicSwitchedOff) {
  Write("Data/Music/Theme.ogg", OggLike(1));
  Start();
  SetMusicTrack(AudioOf(*e), "Theme.ogg", 0, 1);
  PlayMusic(AudioOf(*e), 0);
  size_t mark = backend.audioLog.size();
  SetMusicEnabled(AudioOf(*e), false);
  // Switching off stops the channel; no release of the track appears in the log.
  EXPECT_EQ(LogFrom(mark), (Lines{"ChannelStop 1"}));

  mark = backend.audioLog.size();
  SetMusicTrack(AudioOf(*e), "Boss.ogg", 2, 0);  // still recorded
  PlayMusic(AudioOf(*e), 2);                     // but nothing plays, and nothing changes
  EXPECT_STREQ(e->audio.musicSlots[2].path, "Data/Music/Boss.ogg");
  EXPECT_TRUE(LogFrom(mark).empty());
  EXPECT_EQ(e->audio.CurrentTrack, 0);

  SetMusicEnabled(AudioOf(*e), true);
  PlayMusic(AudioOf(*e), 0);
  // Playing again makes a new stream, handle 2, instead of resuming the stopped handle 1.
  EXPECT_EQ(backend.audioLog.back(), "ChannelPlay 2");
}

TEST_F(Audio, MusicVolumeIsClampedAndAppliedToTheTrack) {
  struct Case {
    int32_t value, stored;
  };
  // Values are held to 0-100: 150 is stored as 100 and -5 as 0, and the 32-bit extremes land on
  // the same two ends.
  const Case cases[] = {{150, 100}, {-5, 0},        {0, 0},          {100, 100},
                        {57, 57},   {INT32_MIN, 0}, {INT32_MAX, 100}};
  Start();
  for (const Case& c : cases) {  // without a track the value is only stored
    const size_t mark = backend.audioLog.size();
    SetMusicVolume(AudioOf(*e), c.value);
    EXPECT_EQ(e->audio.Volume, c.stored);
    EXPECT_TRUE(LogFrom(mark).empty());
  }
  Write("Data/Music/Theme.ogg", OggLike(1));
  SetMusicTrack(AudioOf(*e), "Theme.ogg", 0, 1);
  PlayMusic(AudioOf(*e), 0);
  for (const Case& c : cases) {
    SetMusicVolume(AudioOf(*e), c.value);
    EXPECT_EQ(e->audio.Volume, c.stored);
    // The device gets the stored, clamped value and not the argument, with the pan at 0.
    EXPECT_EQ(backend.audioLog.back(),
              "SetAttributes 1 volume=" + std::to_string(c.stored) + " pan=0");
  }
  const size_t mark = backend.audioLog.size();
  StopMusic(AudioOf(*e));
  PauseAllOutput(AudioOf(*e));
  ResumeAllOutput(AudioOf(*e));
  EXPECT_EQ(LogFrom(mark), (Lines{"ChannelStop 1", "PauseAll", "ResumeAll"}));
}

// --- Through the headless runner -----------------------------------------------------------------

TEST_F(Audio, RunnerLogsPathsRelativeToTheGameAndDumpsTheMusicState) {
  desc.sounds = {"Jump.wav"};
  Write("Data/SoundFX/Jump.wav", Wav({1, 2}));
  testing::WriteGameConfig(loose.path(), desc);
  // Both output files go to the other temporary folder, so the run does not write them into the
  // game it loads.
  const auto log = packed.path() / "audio.log";
  const auto state = packed.path() / "state.json";
  ASSERT_EQ(testing::RunTool("run --data '" + loose.str() + "' --ticks 2 --audio-log '" +
                             log.string() + "' --state '" + state.string() + "'"),
            0);
  std::ifstream in(log);
  Lines lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Guards the indexing below: start, one sample load and shutdown make at least three lines.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Init -> 1");
  EXPECT_EQ(lines[1], "SampleFromFile Data/SoundFX/Jump.wav -> 1");
  EXPECT_EQ(lines.back(), "Shutdown");
  std::ifstream js(state);
  const nlohmann::json j = nlohmann::json::parse(js);
  // Volume is still 0 because PlayMusic is what sets it to 100, and this game has no track to play
  // in its two ticks.
  EXPECT_EQ(j["music"], nlohmann::json::parse(R"({"CurrentTrack":0,"Volume":0,"Enabled":true})"));
}

}  // namespace
}  // namespace zephrin::audio
