// export windows, checked with independent readers: MinGW's windres reads the patched
// program's version resource and icon back, Python's zipfile lists and tests the archive. The
// program patched is a small one linked here with the player's own resource script, so the
// test needs no Windows build (scripts/test-windows exports and runs the real player).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "authoring/windows_exe.h"
#include "support/game_builder.h"

namespace zephrin {
namespace {

namespace fs = std::filesystem;
using testing::RunTool;
using testing::TempDir;

std::string Q(const fs::path& p) {
  return "'" + p.string() + "'";
}

bool Have(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

std::string Text(const fs::path& p) {
  const testing::Bytes b = testing::ReadFile(p);
  return std::string(b.begin(), b.end());
}

TEST(ExportWindows, TitlesBecomeFileNamesWindowsAccepts) {
  const struct {
    const char* title;
    const char* name;
  } cases[] = {
      {"Lantern Trail", "Lantern Trail"},
      {"../../evil", "evil"},
      {"C:\\Windows\\System32\\x", "CWindowsSystem32x"},
      {"a<b>c:d\"e/f\\g|h?i*j", "abcdefghij"},
      {"tab\there\nnew\x7f"
       "line",
       "tabherenewline"},
      {"  many   spaces  ", "many spaces"},
      {"dots at the end...", "dots at the end"},
      {".hidden", "hidden"},
      {"CON", "CON game"},
      {"nul.txt", "NUL game"},
      {"com7", "COM7 game"},
      {"LPT1 . x", "LPT1 game"},
      {"COM0", "COM0"},
      {"Console", "Console"},
      {"", "Game"},
      {"...", "Game"},
      {"\xc3\xa9t\xc3\xa9", "t"},
      {"0123456789012345678901234567890123456789012345678901234567890123456789",
       "0123456789012345678901234567890123456789012345678901234567890123"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(authoring::WindowsFileName(c.title), c.name) << c.title;
  }
}

// A 16 x 16 icon.png averaged up to the 64 x 64 picture: each source pixel four times in each
// direction, rows from the bottom, colours as blue, green, red, alpha.
TEST(ExportWindows, TheIconIsScaledIntoTheBitmapThePlayerKeeps) {
  authoring::RgbaImage icon;
  icon.width = icon.height = 16;
  icon.pixels.assign(16 * 16 * 4, 0);
  auto at = [&](int x, int y) { return &icon.pixels[(y * 16 + x) * 4]; };
  at(0, 0)[0] = 200, at(0, 0)[3] = 255;      // top left: red, opaque
  at(15, 15)[2] = 100, at(15, 15)[3] = 128;  // bottom right: blue, half
  const authoring::Bytes bmp = authoring::WindowsIconBitmap(icon);
  ASSERT_EQ(bmp.size(), 40u + 64 * 64 * 4 + 64 * 64 / 8);
  auto px = [&](int x, int yFromTop) { return &bmp[40 + ((63 - yFromTop) * 64 + x) * 4]; };
  for (int d = 0; d < 4; ++d) {
    EXPECT_EQ(px(d, d)[2], 200);
    EXPECT_EQ(px(d, d)[3], 255);
    EXPECT_EQ(px(60 + d, 60 + d)[0], 100);
    EXPECT_EQ(px(60 + d, 60 + d)[3], 128);
  }
  EXPECT_EQ(px(4, 4)[3], 0);
  EXPECT_EQ(bmp[0], 40);
  EXPECT_EQ(bmp[8], 128);  // twice the height: picture and mask
}

TEST(ExportWindows, PlayerGetsTheGamesNameIconAndVersionAndTheZipHoldsTheFolder) {
  for (const char* tool : {"x86_64-w64-mingw32-gcc", "x86_64-w64-mingw32-windres", "python3"}) {
    if (!Have(tool)) GTEST_SKIP() << tool << " is not installed";
  }
  TempDir work;
  // A stand-in player: a C program linked with the player's resource script, as the build
  // writes it from apps/zephrin/zephrin.rc.in.
  std::string rc = Text(fs::path(ZEPHRIN_SOURCE_DIR) / "apps/zephrin/zephrin.rc.in");
  const std::pair<std::string, std::string> fills[] = {
      {"@ZEPHRIN_RC_DIR@", ZEPHRIN_SOURCE_DIR "/apps/zephrin"},
      {"@PROJECT_VERSION_MAJOR@", "0"},
      {"@PROJECT_VERSION_MINOR@", "2"},
      {"@PROJECT_VERSION_PATCH@", "0"},
      {"@PROJECT_VERSION@", "0.2.0"},
      {"@ZEPHRIN_RC_ROOM@", std::string(600, ' ')}};
  for (const auto& [key, value] : fills) {
    for (size_t p = rc.find(key); p != std::string::npos; p = rc.find(key, p + value.size()))
      rc.replace(p, key.size(), value);
  }
  testing::WriteFile(work.path() / "player.rc", rc);
  testing::WriteFile(work.path() / "player.c", std::string("int main(void) { return 0; }\n"));
  const fs::path exe = work.path() / "zephrin.exe";
  ASSERT_EQ(
      std::system(("x86_64-w64-mingw32-windres " + Q(work.path() / "player.rc") + " -O coff -o " +
                   Q(work.path() / "res.o") + " && x86_64-w64-mingw32-gcc -o " + Q(exe) + " " +
                   Q(work.path() / "player.c") + " " + Q(work.path() / "res.o"))
                      .c_str()),
      0);

  // A loose game with a hostile title and an icon of its own.
  const fs::path game = work.path() / "game";
  testing::GameConfigDesc config;
  config.title = "Moth/../Lamp:\x01 Night";
  testing::WriteGameConfig(game, config);
  authoring::RgbaImage icon;
  icon.width = icon.height = 64;
  icon.pixels.assign(64 * 64 * 4, 255);
  for (int i = 0; i < 64 * 64; ++i) icon.pixels[i * 4 + 1] = 40;  // magenta
  authoring::WritePng(game / "icon.png", icon);

  const fs::path out = work.path() / "made" / "moth";
  std::string printed, errors;
  ASSERT_EQ(RunTool("export windows " + Q(game) + " " + Q(out) + " --player " + Q(exe) +
                        " --version 2.5.1",
                    &printed, &errors),
            0)
      << errors;
  const fs::path player = out / "Moth..Lamp Night.exe";
  ASSERT_TRUE(fs::is_regular_file(player)) << printed;
  EXPECT_TRUE(fs::is_regular_file(out / "Data.bin"));
  EXPECT_NE(Text(out / "README.txt").find("Moth..Lamp Night.exe"), std::string::npos);
  EXPECT_NE(Text(out / "README.txt").find("\r\n"), std::string::npos);

  const fs::path back = work.path() / "back.rc";
  ASSERT_EQ(std::system(("cd " + Q(work.path()) + " && x86_64-w64-mingw32-windres -i " + Q(player) +
                         " -O rc -o " + Q(back))
                            .c_str()),
            0);
  const std::string resources = Text(back);
  for (const char* want :
       {"FILEVERSION 2, 5, 1, 0", "VALUE \"ProductName\", \"Moth/../Lamp: Night\"",
        "VALUE \"FileVersion\", \"2.5.1\"", "VALUE \"OriginalFilename\", \"Moth..Lamp Night.exe\"",
        "VALUE \"Comments\", \"Made with Zephrin Engine"}) {
    EXPECT_NE(resources.find(want), std::string::npos) << want << "\n" << resources;
  }
  // The icon picture in the program: the bytes export writes for that icon.
  const authoring::Bytes bitmap = authoring::WindowsIconBitmap(icon);
  const testing::Bytes patched = testing::ReadFile(player);
  EXPECT_NE(std::search(patched.begin(), patched.end(), bitmap.begin(), bitmap.end()),
            patched.end());

  // The archive: the folder under its own name, every file whole (zipfile checks the CRCs).
  const std::string script =
      "import sys, zipfile\n"
      "z = zipfile.ZipFile(sys.argv[1])\n"
      "assert z.testzip() is None\n"
      "print(' '.join(sorted(z.namelist())))\n"
      "assert z.read('moth/Data.bin') == open(sys.argv[2] + '/Data.bin', 'rb').read()\n"
      "assert z.read('moth/Moth..Lamp Night.exe') == open(sys.argv[2] + '/Moth..Lamp Night.exe', "
      "'rb').read()\n";
  testing::WriteFile(work.path() / "zip.py", script);
  const fs::path listing = work.path() / "listing.txt";
  ASSERT_EQ(std::system(("python3 " + Q(work.path() / "zip.py") + " " + Q(out.string() + ".zip") +
                         " " + Q(out) + " >" + Q(listing))
                            .c_str()),
            0);
  EXPECT_EQ(Text(listing), "moth/ moth/Data.bin moth/Moth..Lamp Night.exe moth/README.txt\n");

  // A program without the resources' room: refused, nothing written.
  const fs::path bare = work.path() / "bare.exe";
  ASSERT_EQ(
      std::system(
          ("x86_64-w64-mingw32-gcc -o " + Q(bare) + " " + Q(work.path() / "player.c")).c_str()),
      0);
  ASSERT_EQ(
      RunTool("export windows " + Q(game) + " " + Q(work.path() / "bare") + " --player " + Q(bare),
              &printed, &errors),
      1);
  EXPECT_NE(errors.find("resources"), std::string::npos) << errors;
  EXPECT_FALSE(fs::exists(work.path() / "bare"));
}

}  // namespace
}  // namespace zephrin
