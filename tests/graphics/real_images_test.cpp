// GIF and BMP files made by independent encoders (PIL and ImageMagick, see
// tests/fixtures/images/make_real_images.py) decode to exactly the indexes PIL reads from them:
// code sizes 2 to 8, interlaced and not, noise that fills the dictionary again and again, one
// pixel and odd sizes, extension blocks before the image.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "data/pack_writer.h"
#include "graphics/sprite_sheets.h"
#include "support/image_files.h"

namespace zephrin::graphics {
namespace {

using testing::Bytes;
using testing::ImageFixture;

struct Entry {
  std::string kind, name;
  int width = 0, height = 0;
  uint32_t dataOffset = 0;
  bool interlaced = false;
  int codeSize = 0;
  bool sheet = false;
  Bytes indexes;  // what PIL reads, row after row
};

std::vector<Entry> Manifest() {
  std::vector<Entry> entries;
  std::ifstream in(ImageFixture("manifest.txt"));
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::istringstream s(line);
    Entry e;
    int interlaced = 0, sheet = 0;
    s >> e.kind >> e.name >> e.width >> e.height >> e.dataOffset >> interlaced >> e.codeSize >>
        sheet;
    e.interlaced = interlaced != 0;
    e.sheet = sheet != 0;
    e.indexes = testing::ReadFile(ImageFixture(e.name + ".idx"));
    entries.push_back(e);
  }
  return entries;
}

TEST(RealImages, GifPicturesDecodeToTheIndexesPilReads) {
  const std::vector<Entry> entries = Manifest();
  ASSERT_GE(entries.size(), 20u);
  std::set<int> codeSizes;
  int interlaced = 0;
  data::DataPack pack;
  pack.root = ImageFixture("").string();
  for (const Entry& e : entries) {
    if (e.kind != "gif") continue;
    SCOPED_TRACE(e.name);
    ASSERT_EQ(e.indexes.size(), static_cast<size_t>(e.width) * e.height);
    data::FileInfo info;
    ASSERT_TRUE(data::OpenFile(pack, e.name.c_str(), info));
    data::Seek(pack, e.dataOffset);
    Bytes out(e.indexes.size() + 16, 0xEE);
    DecodeGifImage(pack, e.width, e.height, e.interlaced, out.data(), e.indexes.size());
    EXPECT_TRUE(std::equal(e.indexes.begin(), e.indexes.end(), out.begin()));
    EXPECT_EQ(std::count(out.begin() + e.indexes.size(), out.end(), 0xEE), 16);
    codeSizes.insert(e.codeSize);
    interlaced += e.interlaced;

    // With less room than the picture, exactly the rows' bytes that fit are written.
    const size_t room = e.indexes.size() / 3;
    Bytes part(e.indexes.size(), 0xEE);
    data::Seek(pack, e.dataOffset);
    DecodeGifImage(pack, e.width, e.height, e.interlaced, part.data(), room);
    EXPECT_TRUE(std::equal(e.indexes.begin(), e.indexes.begin() + room, part.begin()));
    EXPECT_EQ(std::count(part.begin() + room, part.end(), 0xEE), e.indexes.size() - room);
    data::CloseFile(pack);
  }
  EXPECT_EQ(codeSizes, (std::set<int>{2, 3, 4, 5, 6, 7, 8}));
  EXPECT_GE(interlaced, 8);
}

// Every file that suits the whole-file loaders (GIFs with a 256-entry global colour table, BMPs
// with a width that is a multiple of 4), loaded as sheets from the loose tree and from a pack.
TEST(RealImages, SheetsLoadAsPilReadsThemLooseAndPacked) {
  std::vector<Entry> sheets;
  for (const Entry& e : Manifest()) {
    if (e.sheet) sheets.push_back(e);
  }
  ASSERT_GE(sheets.size(), 10u);
  ASSERT_LE(sheets.size(), 16u);
  testing::TempDir loose, packed;
  for (const Entry& e : sheets) {
    testing::WriteFile(loose.path() / "Data/Sprites" / e.name,
                       testing::ReadFile(ImageFixture(e.name)));
  }
  std::string error;
  ASSERT_TRUE(data::WritePack(loose.str(), (packed.path() / "Data.bin").string(), error)) << error;

  for (const testing::TempDir* dir : {&loose, &packed}) {
    testing::GfxGame game;
    game.e().pack.root = dir->str();
    data::DetectPack(game.e().pack, "Data.bin");
    for (const Entry& e : sheets) {
      SCOPED_TRACE(e.name + (dir == &packed ? " (packed)" : ""));
      const int slot = LoadSpriteSheet(game.g(), game.pack(), game.ui(), e.name.c_str());
      EXPECT_EQ(game.g().SpriteSheets[slot].width, e.width);
      EXPECT_EQ(game.g().SpriteSheets[slot].height, e.height);
      EXPECT_EQ(game.SheetPixels(slot), e.indexes);
    }
  }
}

}  // namespace
}  // namespace zephrin::graphics
