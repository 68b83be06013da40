// The graphics side of the tool: the frame PNG through the game's palette, the sheet entries of
// the state dump, make-video's checks and the "Gfx Memory" line of the UI log.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/image_files.h"

namespace zephrin {
namespace {

using nlohmann::json;
using testing::Bytes;
using testing::RunTool;
using testing::TempDir;

std::string Q(const std::filesystem::path& p) {
  return "'" + p.string() + "'";
}

// A game folder without a pack (the built-in menus, which clear the frame to index 240 every
// frame) whose master palette gives entry 240 a colour of its own.
void WriteMenuGame(const std::filesystem::path& dir) {
  testing::GameConfigDesc desc;
  testing::WriteGameConfig(dir, desc);
  Bytes palette(768);
  for (size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<uint8_t>(i);
  palette[240 * 3] = 12;
  palette[240 * 3 + 1] = 34;
  palette[240 * 3 + 2] = 56;
  testing::WriteFile(dir / "Data/Palettes/MasterPalette.act", palette);
  testing::WriteFile(dir / "Data/Game/SystemText.gif",
                     testing::ReadFile(testing::ImageFixture("pil_tiles_64x40.gif")));
}

TEST(GraphicsTool, PngShowsTheFrameThroughTheGamePaletteAndTheDumpListsSheets) {
  TempDir dir;
  WriteMenuGame(dir.path());
  const auto png = dir.path() / "f.png", state = dir.path() / "s.json";
  ASSERT_EQ(RunTool("run --data " + Q(dir.path()) + " --ticks 3 --png " + Q(png) + " --state " +
                    Q(state)),
            0);
  std::ifstream in(state);
  const json j = json::parse(in);
  EXPECT_EQ(j["gfxMemoryUsed"], 64 * 40);
  ASSERT_EQ(j["sheets"].size(), 1u);
  EXPECT_EQ(j["sheets"][0], (json{{"Slot", 0},
                                  {"Name", "Data/Game/SystemText.gif"},
                                  {"Width", 64},
                                  {"Height", 40},
                                  {"Offset", 0}}));
  EXPECT_EQ(j["fadeCounter"], 0);

  // The built-in title menu is up, drawn over the cleared screen.
  EXPECT_EQ(j["menus"][0]["Entries"][0], "ZEPHRIN DEFAULT MENU");

  // The PNG, read back by PIL: the background shows palette entry 240, the menu text the font's
  // colours through the game palette.
  if (!std::filesystem::exists("/usr/bin/python3")) GTEST_SKIP() << "no /usr/bin/python3";
  const auto colours = dir.path() / "colours.txt";
  const std::string script = "from PIL import Image; im = Image.open('" + png.string() +
                             "'); print(im.size[0], im.size[1], im.mode, max(im.getcolors()))";
  ASSERT_EQ(std::system(("/usr/bin/python3 -c \"" + script + "\" > " + Q(colours)).c_str()), 0);
  std::string line;
  std::getline(std::ifstream(colours) >> std::ws, line);
  EXPECT_EQ(line.substr(0, 15), "320 240 RGB (76");  // more than 76,000 background pixels
  EXPECT_EQ(line.substr(line.size() - 15), ", (12, 34, 56))");
}

TEST(GraphicsTool, ExhaustedStoreIsReportedInTheUiLog) {
  TempDir dir;
  WriteMenuGame(dir.path());
  // A font sheet of 2048 x 2048 fills the store exactly.
  testing::WriteFile(dir.path() / "Data/Game/SystemText.gif",
                     testing::GifFile(2048, 2048, testing::LiteralGifImageData({1, 2, 3})));
  const auto ui = dir.path() / "ui.log";
  ASSERT_EQ(RunTool("run --data " + Q(dir.path()) + " --ticks 1 --ui-log " + Q(ui)), 0);
  std::string line;
  std::getline(std::ifstream(ui), line);
  EXPECT_EQ(line, "Gfx Memory\tEnd of Graphics Buffer has been reached!");
}

TEST(GraphicsTool, MakeVideoRejectsWhatItCannotUse) {
  TempDir dir;
  testing::WriteFile(dir.path() / "text.gif", std::string("not a picture"));
  const Bytes whole = testing::ReadFile(testing::ImageFixture("video_frame0.gif"));
  testing::WriteFile(dir.path() / "cut.gif", Bytes(whole.begin(), whole.begin() + 800));
  const std::string out = Q(dir.path() / "out.zv");
  const std::string frame0 = Q(testing::ImageFixture("video_frame0.gif"));
  const std::string other = Q(testing::ImageFixture("pil_tiles_64x40.gif"));
  const std::string cases[] = {
      "make-video",
      "make-video " + out,
      "make-video " + out + " " + Q(dir.path() / "missing.gif"),
      "make-video " + out + " " + Q(dir.path() / "text.gif"),
      "make-video " + out + " " + Q(dir.path() / "cut.gif"),
      "make-video " + out + " " + frame0 + " " + other,  // sizes differ
  };
  for (const std::string& args : cases) {
    std::string err;
    EXPECT_EQ(RunTool(args, nullptr, &err), 2) << args;
    EXPECT_FALSE(err.empty()) << args;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "out.zv")) << args;
  }
}

}  // namespace
}  // namespace zephrin
