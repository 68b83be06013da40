#include "data/data_pack.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <random>

#include "data/pack_writer.h"
#include "support/game_builder.h"

namespace zephrin::data {
namespace {

using testing::Bytes;
using testing::TempDir;
using testing::WriteFile;

Bytes Pattern(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  Bytes b(n);
  for (auto& x : b) x = static_cast<uint8_t>(rng());
  return b;
}

// A loose game folder and its packed twin.
struct Fixture {
  TempDir loose;
  TempDir packed;
  Bytes big = Pattern(20000, 1);
  Bytes small = Pattern(300, 2);
  Bytes music = Pattern(500, 3);
  Fixture() {
    WriteFile(loose.path() / "Data/Stages/Zone/16x16Tiles.gif", big);
    WriteFile(loose.path() / "Data/Stages/Zone/Act1.bin", small);
    WriteFile(loose.path() / "Data/Stages/Cave/Act1.bin", Pattern(40, 4));
    WriteFile(loose.path() / "Data/Music/Theme.ogg", music);
    std::string error;
    EXPECT_TRUE(WritePack(loose.str(), (packed.path() / "Data.bin").string(), error)) << error;
  }
};

void Start(DataPack& pack, const std::string& root) {
  pack.root = root;
  DetectPack(pack, "Data.bin");
}

Bytes ReadAll(DataPack& pack, uint32_t n) {
  Bytes out(n);
  for (auto& b : out) b = ReadByte(pack);
  return out;
}

TEST(DataPack, LooseAndPackedFilesReadTheSameBytes) {
  Fixture f;
  for (const std::string& root : {f.loose.str(), f.packed.str()}) {
    DataPack pack;
    Start(pack, root);
    FileInfo info;
    ASSERT_TRUE(OpenFile(pack, "Data/Stages/Zone/16x16Tiles.gif", info)) << root;
    EXPECT_EQ(info.size, f.big.size());
    EXPECT_EQ(Tell(pack), 0u);
    EXPECT_EQ(ReadAll(pack, static_cast<uint32_t>(f.big.size())), f.big);
    EXPECT_TRUE(EndOfFile(pack));
    // Music is stored plain: the audio layer reads it with the transform off.
    ASSERT_TRUE(OpenFile(pack, "Data/Music/Theme.ogg", info));
    pack.transform = 0;
    EXPECT_EQ(ReadAll(pack, 500), f.music);
  }
}

// Counted reads give what byte reads give, also in runs that cross a refill; an unmasked open
// reads the stored bytes until it is closed, and the mask is back for the next file.
TEST(DataPack, CountedAndUnmaskedReads) {
  Fixture f;
  for (const std::string& root : {f.loose.str(), f.packed.str()}) {
    SCOPED_TRACE(root);
    DataPack pack;
    Start(pack, root);
    FileInfo info;
    ASSERT_TRUE(OpenFile(pack, "Data/Stages/Zone/16x16Tiles.gif", info));
    Bytes got(f.big.size());
    for (size_t at = 0; at < got.size(); at += 3000) {
      ReadBytes(pack, got.data() + at,
                static_cast<uint32_t>(std::min<size_t>(3000, got.size() - at)));
    }
    EXPECT_EQ(got, f.big);
    ASSERT_TRUE(OpenUnmaskedFile(pack, "Data/Music/Theme.ogg", info));
    Bytes music(f.music.size());
    ReadBytes(pack, music.data(), static_cast<uint32_t>(music.size()));
    EXPECT_EQ(music, f.music);
    CloseUnmaskedFile(pack);
    ASSERT_TRUE(OpenFile(pack, "Data/Stages/Zone/Act1.bin", info));
    EXPECT_EQ(ReadAll(pack, 300), f.small);
  }
  // Loose files end with the OS file: counted reads past it give zeros.
  DataPack pack;
  Start(pack, f.loose.str());
  FileInfo info;
  ASSERT_TRUE(OpenFile(pack, "Data/Stages/Zone/Act1.bin", info));
  SkipBytes(pack, 290);
  EXPECT_EQ(SourceBytesLeft(pack), 10u);
  Bytes tail(14, 0xEE);
  ReadBytes(pack, tail.data(), 14);
  Bytes want(f.small.end() - 10, f.small.end());
  want.resize(14, 0);
  EXPECT_EQ(tail, want);
  EXPECT_EQ(SourceBytesLeft(pack), 0u);
}

TEST(DataPack, PackStoresContentMaskedExceptMusicAndSoundEffects) {
  Fixture f;
  const Bytes raw = testing::ReadFile(f.packed.path() / "Data.bin");
  auto contains = [&raw](const Bytes& needle) {
    return std::search(raw.begin(), raw.end(), needle.begin(), needle.end()) != raw.end();
  };
  EXPECT_TRUE(contains(f.music));
  EXPECT_FALSE(contains(f.small));
  Bytes masked = f.small;
  for (auto& b : masked) b ^= kPackMask;
  EXPECT_TRUE(contains(masked));
}

TEST(DataPack, LooseReadsRefillInChunksOf8192) {
  Fixture f;
  DataPack pack;
  Start(pack, f.loose.str());
  FileInfo info;
  ASSERT_TRUE(OpenFile(pack, "Data/Stages/Zone/16x16Tiles.gif", info));
  std::vector<uint32_t> lengths;
  for (size_t i = 0; i < f.big.size(); ++i) {
    ReadByte(pack);
    if (pack.bufferPosition == 1) lengths.push_back(pack.bufferLength);
  }
  EXPECT_EQ(lengths, (std::vector<uint32_t>{8192, 8192, 20000 - 16384}));
  EXPECT_EQ(ReadByte(pack), 0);  // past the end of the OS file
}

TEST(DataPack, SeekTellAndSaveRestoreInBothModes) {
  Fixture f;
  for (const std::string& root : {f.loose.str(), f.packed.str()}) {
    DataPack pack;
    Start(pack, root);
    FileInfo first;
    ASSERT_TRUE(OpenFile(pack, "Data/Stages/Zone/16x16Tiles.gif", first));
    Seek(pack, 100);
    EXPECT_EQ(Tell(pack), 100u);
    EXPECT_EQ(ReadByte(pack), f.big[100]);
    Seek(pack, 9000);
    ReadAll(pack, 10);
    SavePosition(pack, first);
    CloseFile(pack);
    FileInfo second;
    ASSERT_TRUE(OpenFile(pack, "Data/Stages/Zone/Act1.bin", second));
    EXPECT_EQ(ReadAll(pack, 300), f.small);
    CloseFile(pack);
    RestorePosition(pack, first);
    EXPECT_EQ(Tell(pack), 9010u) << root;
    EXPECT_EQ(ReadByte(pack), f.big[9010]) << root;
    EXPECT_FALSE(EndOfFile(pack));
  }
}

TEST(DataPack, PackLookupRules) {
  Fixture f;
  DataPack pack;
  Start(pack, f.packed.str());
  ASSERT_TRUE(pack.packInUse);
  FileInfo info;
  // Folder names compare without regard to letter case.
  EXPECT_TRUE(OpenFile(pack, "DATA/STAGES/ZONE/Act1.bin", info));
  // A folder that is not listed fails; the pack stays in use and later opens work.
  EXPECT_FALSE(OpenFile(pack, "Data/Stages/Nowhere/Act1.bin", info));
  EXPECT_TRUE(pack.packInUse);
  EXPECT_TRUE(OpenFile(pack, "Data/Stages/Zone/Act1.bin", info));
  EXPECT_EQ(ReadAll(pack, 300), f.small);
  // The record search runs past its folder: "Cave" comes first in the pack, so its search
  // reaches Zone's records too.
  EXPECT_TRUE(OpenFile(pack, "Data/Stages/Cave/16x16Tiles.gif", info));
  EXPECT_EQ(info.size, f.big.size());
  EXPECT_FALSE(OpenFile(pack, "Data/Stages/Zone/Missing.bin", info));
  // Paths that do not fit the 64-byte path text are not opened.
  EXPECT_FALSE(OpenFile(pack, ("Data/Stages/Zone/" + std::string(60, 'x')).c_str(), info));
}

// A folder is no file: an empty name in a data file makes a path like "Data/Scripts/", and a
// folder that opened would report a length of 4 GiB.
TEST(DataPack, LooseModeFailuresLeaveNoFileOpen) {
  TempDir root;
  WriteFile(root.path() / "Data/Scripts/Only.txt", Bytes{1, 2});
  DataPack pack;
  Start(pack, root.str());
  EXPECT_FALSE(pack.packInUse);
  for (const char* path : {"Data/Game/GameConfig.bin", "Data/Scripts/", "Data/Scripts", "Data/"}) {
    SCOPED_TRACE(path);
    FileInfo info;
    EXPECT_FALSE(OpenFile(pack, path, info));
    EXPECT_EQ(pack.file, nullptr);
    EXPECT_EQ(ReadByte(pack), 0);
  }
}

TEST(DataPack, AFolderNamedLikeThePackIsNoPack) {
  TempDir root;
  std::filesystem::create_directories(root.path() / "Data.bin");
  DataPack pack;
  pack.root = root.str();
  EXPECT_FALSE(DetectPack(pack, "Data.bin"));
}

// Truncated and corrupt packs: every open fails or reads within the file, never crashes (the
// sanitizer build checks the "never outside a table" part).
TEST(DataPack, CorruptPacksAreSafe) {
  Fixture f;
  const Bytes good = testing::ReadFile(f.packed.path() / "Data.bin");
  std::vector<Bytes> bad;
  for (size_t cut : {0, 3, 5, 12, 40, 120, 400}) bad.emplace_back(good.begin(), good.begin() + cut);
  Bytes hugeCounts = good;
  hugeCounts[4] = 255;  // more folders than the table holds
  bad.push_back(hugeCounts);
  Bytes hugeStart = good;
  hugeStart[3] = 0x7F;  // data start far past the end
  bad.push_back(hugeStart);
  Bytes longNames = good;
  longNames[5] = 255;  // first folder name runs over the rest of the header
  bad.push_back(longNames);
  std::mt19937 rng(7);
  for (int i = 0; i < 50; ++i) {
    Bytes noisy = good;
    for (int k = 0; k < 8; ++k) noisy[rng() % 200] = static_cast<uint8_t>(rng());
    bad.push_back(noisy);
  }
  for (const Bytes& pack_bytes : bad) {
    TempDir dir;
    WriteFile(dir.path() / "Data.bin", pack_bytes);
    DataPack pack;
    Start(pack, dir.str());
    FileInfo info;
    for (const char* path : {"Data/Stages/Zone/Act1.bin", "Data/Music/Theme.ogg", "x/y"}) {
      if (OpenFile(pack, path, info)) ReadAll(pack, 400);
    }
    // A pack that cannot be unpacked says why.
    std::string error;
    if (!UnpackPack((dir.path() / "Data.bin").string(), (dir.path() / "out").string(), error)) {
      EXPECT_FALSE(error.empty());
    }
  }
}

// A pack cut short inside its tables or a record fails the check (the engine itself would read
// on with files missing); the whole pack passes.
TEST(CheckPack, FindsPacksCutShort) {
  Fixture f;
  const Bytes good = testing::ReadFile(f.packed.path() / "Data.bin");
  struct Case {
    size_t keep;
    bool passes;
  } cases[] = {
      {good.size(), true},      {0, false}, {4, false}, {20, false}, {good.size() / 2, false},
      {good.size() - 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keep);
    TempDir dir;
    WriteFile(dir.path() / "Data.bin", Bytes(good.begin(), good.begin() + c.keep));
    std::string error;
    EXPECT_EQ(CheckPack((dir.path() / "Data.bin").string(), error), c.passes) << error;
    EXPECT_EQ(error.empty(), c.passes) << error;
  }
  std::string error;
  EXPECT_FALSE(CheckPack((f.packed.path() / "missing.bin").string(), error));
  EXPECT_NE(error.find("cannot read"), std::string::npos);
}

TEST(Unpack, RoundTripsAndRefusesEscapingNames) {
  Fixture f;
  TempDir out;
  std::string error;
  ASSERT_TRUE(UnpackPack((f.packed.path() / "Data.bin").string(), out.str(), error)) << error;
  EXPECT_EQ(testing::ReadFile(out.path() / "Data/Stages/Zone/16x16Tiles.gif"), f.big);
  EXPECT_EQ(testing::ReadFile(out.path() / "Data/Music/Theme.ogg"), f.music);

  // A pack whose folder name climbs out of the target folder.
  Bytes evil = {0, 0, 0, 0, 1};
  testing::PutText(evil, "../evil/");
  evil.insert(evil.end(), {0, 0, 0, 0});
  const uint32_t start = static_cast<uint32_t>(evil.size());
  for (int i = 0; i < 4; ++i) evil[i] = static_cast<uint8_t>(start >> (8 * i));
  testing::PutText(evil, "x.bin");
  evil.insert(evil.end(), {1, 0, 0, 0, 42});
  TempDir dir;
  WriteFile(dir.path() / "Data.bin", evil);
  EXPECT_FALSE(
      UnpackPack((dir.path() / "Data.bin").string(), (dir.path() / "out").string(), error));
  EXPECT_NE(error.find("refusing"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "evil"));
}

// A pack of hand-made folders: {folder name, offset from the record area}, then the record
// area as given.
Bytes HandPack(const std::vector<std::pair<std::string, uint32_t>>& folders, const Bytes& records) {
  Bytes out = {0, 0, 0, 0, static_cast<uint8_t>(folders.size())};
  for (const auto& [name, offset] : folders) {
    testing::PutText(out, name);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(offset >> (8 * i)));
  }
  const uint32_t start = static_cast<uint32_t>(out.size());
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(start >> (8 * i));
  out.insert(out.end(), records.begin(), records.end());
  return out;
}

// One file record: name, size (the content's unless `claimed` is given), content.
Bytes Record(const std::string& name, const Bytes& content, int64_t claimed = -1) {
  Bytes out;
  testing::PutText(out, name);
  const uint32_t size =
      claimed < 0 ? static_cast<uint32_t>(content.size()) : static_cast<uint32_t>(claimed);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(size >> (8 * i)));
  out.insert(out.end(), content.begin(), content.end());
  return out;
}

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// A file whose size claims more than the pack holds after it (a pack cut short in it, a size one
// too large, a size of 4 GiB) opens with the size that is there: a caller reading to the end of
// the file stops at the end of the pack instead of waiting there for bytes that never come, and
// reads past the end give zeros while the position still moves on.
TEST(DataPack, SizesClaimingMoreThanThePackHoldsAreCut) {
  Fixture f;
  const Bytes good = testing::ReadFile(f.packed.path() / "Data.bin");
  // The last record of the pack is Zone's Act1.bin (300 bytes); its size field ends 300 bytes
  // before the end.
  const size_t sizeAt = good.size() - 300 - 4;
  auto claiming = [&](uint32_t size) {
    Bytes b = good;
    for (int i = 0; i < 4; ++i) b[sizeAt + i] = static_cast<uint8_t>(size >> (8 * i));
    return b;
  };
  const struct {
    const char* name;
    Bytes pack;
    uint32_t readable;
  } cases[] = {
      {"cut short", Bytes(good.begin(), good.end() - 100), 200},
      {"one byte too many", claiming(301), 300},
      {"4 GiB", claiming(0xFFFFFFFFu), 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteFile(dir.path() / "Data.bin", c.pack);
    DataPack pack;
    Start(pack, dir.str());
    FileInfo info;
    ASSERT_TRUE(OpenFile(pack, "Data/Stages/Zone/Act1.bin", info));
    EXPECT_EQ(info.size, c.readable);
    Bytes read;
    while (!EndOfFile(pack) && read.size() <= c.pack.size()) read.push_back(ReadByte(pack));
    EXPECT_EQ(read, Bytes(f.small.begin(), f.small.begin() + c.readable));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ReadByte(pack), 0);
    EXPECT_EQ(Tell(pack), c.readable + 5);
    SkipBytes(pack, 3000000);  // far past the end: the position as if the bytes were read
    EXPECT_EQ(Tell(pack), c.readable + 5 + 3000000);
  }
}

#ifndef _WIN32  // named pipes and device files are a POSIX matter
// Runs `open` (which names `fifo`) on a thread; fails if it is still waiting after a few seconds
// and then unblocks it by opening the pipe for writing, so that the test ends either way.
void ExpectNoWait(const std::filesystem::path& fifo, const std::function<void()>& open) {
  auto done = std::async(std::launch::async, open);
  if (done.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
    ADD_FAILURE() << "waits in open on the pipe " << fifo;
    const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  }
  done.get();
}

// A named pipe (or a device) as Data.bin or as a data file is no file: opening it neither waits
// for a writer nor reads a stream without end.
TEST(DataPack, PipesAndDevicesAreNoFiles) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "Data/Game");
  ASSERT_EQ(mkfifo((dir.path() / "Data.bin").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo((dir.path() / "Data/Game/GameConfig.bin").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir.path() / "Data/Game/Zero.bin");
  ExpectNoWait(dir.path() / "Data.bin", [&] {
    DataPack pack;
    EXPECT_FALSE((Start(pack, dir.str()), pack.packInUse));
    std::string error;
    EXPECT_FALSE(CheckPack((dir.path() / "Data.bin").string(), error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  });
  ExpectNoWait(dir.path() / "Data/Game/GameConfig.bin", [&] {
    DataPack pack;
    pack.root = dir.str();
    FileInfo info;
    EXPECT_FALSE(OpenFile(pack, "Data/Game/GameConfig.bin", info));
    EXPECT_FALSE(OpenFile(pack, "Data/Game/Zero.bin", info));
  });
  std::filesystem::remove(dir.path() / "Data.bin");
  std::filesystem::create_symlink("/dev/zero", dir.path() / "Data.bin");
  std::string error;
  EXPECT_FALSE(CheckPack((dir.path() / "Data.bin").string(), error));
}

// The check accepts exactly the packs whose every record the engine's lookup can reach lies
// whole inside them: the lookup reads on past a folder's records into the next folder's, so a
// folder whose records run over the next folder's start, or bytes after the last record, fail.
#endif

TEST(CheckPack, AgreesWithTheLookupThatReadsOnPastItsFolder) {
  const Bytes a = Record("a.bin", Bytes(10, 1));
  const Bytes b = Record("b.bin", Bytes(6, 2));
  const uint32_t aEnd = static_cast<uint32_t>(a.size());
  const struct {
    const char* name;
    Bytes pack;
    bool passes;
  } cases[] = {
      {"sound", HandPack({{"Data/A/", 0}, {"Data/B/", aEnd}}, Join({a, b})), true},
      // B's table entry points into the middle of A's record: A's walk overruns it.
      {"overlapping", HandPack({{"Data/A/", 0}, {"Data/B/", aEnd - 4}}, Join({a, b})), false},
      {"padded with zeros", HandPack({{"Data/A/", 0}}, Join({a, Bytes(12)})), false},
      {"padded short", HandPack({{"Data/A/", 0}}, Join({a, Bytes(3)})), false},
      {"folder past the end", HandPack({{"Data/A/", 0}, {"Data/B/", 999}}, a), false},
      {"no folders, then bytes", HandPack({}, a), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteFile(dir.path() / "Data.bin", c.pack);
    std::string error;
    EXPECT_EQ(CheckPack((dir.path() / "Data.bin").string(), error), c.passes) << error;
  }
}

// Unpack writes below DIR/Data only, refuses names the engine cannot tell apart (it reads only
// the first of them; the last would win on disk), and accepts only packs that packing again
// gives back byte for byte; a refused pack writes nothing.
TEST(Unpack, AcceptsOnlyWhatPackingAgainGivesBack) {
  const Bytes a = Record("a.bin", Bytes(3, 1));
  const Bytes b = Record("b.bin", Bytes(2, 2));
  const uint32_t aEnd = static_cast<uint32_t>(a.size());
  const struct {
    const char* name;
    Bytes pack;
    const char* error;
  } cases[] = {
      {"outside Data", HandPack({{"target/.ssh/", 0}}, Record("authorized_keys", Bytes(4, 'k'))),
       "below Data/"},
      {"same name twice", HandPack({{"Data/A/", 0}}, Join({a, a})), "same name"},
      {"names apart in case only", HandPack({{"Data/A/", 0}}, Join({a, Record("A.BIN", {})})),
       "same name"},
      {"folder twice", HandPack({{"Data/A/", 0}, {"Data/a/", aEnd}}, Join({a, b})), "same name"},
      {"files out of order", HandPack({{"Data/A/", 0}}, Join({b, a})), "not laid out"},
      {"folders out of order", HandPack({{"Data/B/", 0}, {"Data/A/", aEnd}}, Join({a, b})),
       "not laid out"},
      // Names the system would write under another name.
      {"an empty part", HandPack({{"Data//A/", 0}}, a), "refusing folder name"},
      {"a zero byte", HandPack({{std::string("Data/A\0x/", 9), 0}}, a), "refusing folder name"},
      {"no file at all", HandPack({}, {}), "holds no file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteFile(dir.path() / "Data.bin", c.pack);
    std::string error;
    EXPECT_FALSE(
        UnpackPack((dir.path() / "Data.bin").string(), (dir.path() / "out").string(), error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "out"));
  }
  // What it accepts packs again to the same bytes: a pack of its own and a hand-made one.
  Fixture f;
  for (const Bytes& original : {testing::ReadFile(f.packed.path() / "Data.bin"),
                                HandPack({{"Data/A/", 0}, {"Data/B/", aEnd}}, Join({a, b}))}) {
    TempDir dir;
    WriteFile(dir.path() / "Data.bin", original);
    std::string error;
    ASSERT_TRUE(UnpackPack((dir.path() / "Data.bin").string(), dir.str() + "/out", error)) << error;
    ASSERT_TRUE(WritePack(dir.str() + "/out", dir.str() + "/again.bin", error)) << error;
    EXPECT_EQ(testing::ReadFile(dir.path() / "again.bin"), original);
  }
}

// Pack follows links that stay inside the Data folder and refuses, by name, one that leads out:
// it would put a file from elsewhere on the machine into the pack.
TEST(Pack, RefusesLinksThatLeadOut) {
  TempDir outside;
  WriteFile(outside.path() / "secret.txt", std::string("private"));
  TempDir game;
  WriteFile(game.path() / "Data/Game/Real.txt", std::string("ours"));
  std::filesystem::create_symlink(game.path() / "Data/Game/Real.txt",
                                  game.path() / "Data/Game/Alias.txt");
  std::string error;
  ASSERT_TRUE(WritePack(game.str(), game.str() + "/Data.bin", error)) << error;
  std::vector<std::string> files;
  ASSERT_TRUE(ListPack(game.str() + "/Data.bin", files, error)) << error;
  EXPECT_EQ(files, (std::vector<std::string>{"Data/Game/Alias.txt", "Data/Game/Real.txt"}));
  for (const char* link : {"Data/Game/Leak.txt", "Data/Leaks"}) {
    SCOPED_TRACE(link);
    const auto target =
        std::string(link) == "Data/Leaks" ? outside.path() : outside.path() / "secret.txt";
    std::filesystem::create_symlink(target, game.path() / link);
    std::filesystem::remove(game.path() / "Data.bin");
    EXPECT_FALSE(WritePack(game.str(), game.str() + "/Data.bin", error));
    EXPECT_NE(error.find(link), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(game.path() / "Data.bin"));
    std::filesystem::remove(game.path() / link);
  }
}

}  // namespace
}  // namespace zephrin::data
