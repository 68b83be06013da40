// The player program end to end, in a real window on a virtual X display: a packed game played
// from a replay shows, after the same number of ticks, exactly the frame that the headless runner
// gives, and its music reaches SDL's disk audio driver. Skipped where Xvfb, ImageMagick or sox
// are missing. Every player runs in a process group of its own (support/child_process.h), ended
// on every way out of a test; screenshots are taken until they show the frame, not after a pause.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/game_builder.h"
#include "support/stage_builder.h"

namespace zephrin {
namespace {

namespace fs = std::filesystem;

std::string Q(const fs::path& p) {
  return "'" + p.string() + "'";
}

std::string CrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

// A one-stage game: a sprite that the controls move over a two-colour floor, with music.
void WriteGame(const fs::path& dir) {
  testing::GameConfigDesc game;
  game.title = "Window Test";
  game.presentation = {{"Yard", "1", "YARD"}};
  testing::WriteGameConfig(dir, game);
  testing::WriteFile(dir / "Data/Scripts/Runner.txt", CrLf({"subObjectStartup",
                                                            "SetMusicTrack(\"Theme.ogg\", 0, 1)",
                                                            "PlayMusic(0)",
                                                            "LoadSpriteSheet(\"Runner.gif\")",
                                                            "SpriteFrame(-8, -8, 16, 16, 0, 0)",
                                                            "endsub",
                                                            "subObjectMain",
                                                            "if KeyDown.Right == 1",
                                                            "Object.XPos += 131072",
                                                            "endif",
                                                            "if KeyDown.Left == 1",
                                                            "Object.XPos -= 131072",
                                                            "endif",
                                                            "if KeyDown.ButtonA == 1",
                                                            "Object.YPos -= 65536",
                                                            "endif",
                                                            "endsub",
                                                            "subObjectDraw",
                                                            "DrawSprite(0)",
                                                            "endsub"}));
  std::array<testing::Rgb, 256> palette = {};
  for (int i = 0; i < 256; ++i) palette[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i * 3)};
  std::vector<uint8_t> sprite(256);
  for (int i = 0; i < 256; ++i) sprite[i] = static_cast<uint8_t>(1 + i % 200);
  testing::WriteFile(dir / "Data/Sprites/Runner.gif", testing::EncodeGif(16, 16, palette, sprite));

  testing::StageFolderDesc stage;
  testing::StageConfigDesc config;
  config.scripts = {"Runner.txt"};
  stage.config = config;
  testing::TilesDesc tiles;
  tiles.palette = palette;
  tiles.tiles = {testing::SolidTile(0), testing::SolidTile(150), testing::SolidTile(170)};
  stage.tiles = tiles;
  testing::ChunkDesc chunk = {};
  for (int c = 0; c < 64; ++c) chunk[c].tile = static_cast<uint16_t>(1 + (c + c / 8) % 2);
  stage.chunks = std::vector<testing::ChunkDesc>{testing::ChunkDesc{}, chunk};
  testing::BackgroundsDesc backgrounds;
  backgrounds.hEntries = {{64, 0, 0}};
  stage.backgrounds = backgrounds;
  testing::WriteStageFolder(dir, "Yard", stage);
  testing::ActDesc act;
  act.activeLayers = {0, 9, 9, 9};
  act.width = act.height = 4;
  act.layout = std::vector<uint16_t>(16, 1);
  act.objects = {{2, 0, 100, 120}};
  testing::WriteAct(dir, "Yard", "1", act);
}

struct Image {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB
};

// Reads a binary PPM (P6) as ImageMagick writes it, with 8 or 16 bits per sample.
bool ReadPpm(const fs::path& path, Image& image) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxValue = 0;
  in >> magic >> image.width >> image.height >> maxValue;
  in.get();
  if (magic != "P6" || (maxValue != 255 && maxValue != 65535) || image.width <= 0 ||
      image.height <= 0) {
    return false;
  }
  const size_t bytes = maxValue == 255 ? 1 : 2;
  std::vector<uint8_t> rgb(static_cast<size_t>(image.width) * image.height * 3 * bytes);
  in.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
  if (!in) return false;
  image.pixels.resize(rgb.size() / 3 / bytes);
  // 16-bit samples are big-endian; their high byte is the 8-bit value.
  auto sample = [&](size_t i) { return static_cast<uint32_t>(rgb[i * bytes]); };
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    image.pixels[i] = sample(3 * i) << 16 | sample(3 * i + 1) << 8 | sample(3 * i + 2);
  }
  return true;
}

// Whether `small` appears in `big` pixel for pixel somewhere.
bool Contains(const Image& big, const Image& small) {
  for (int y = 0; y + small.height <= big.height; ++y) {
    for (int x = 0; x + small.width <= big.width; ++x) {
      bool match = true;
      for (int sy = 0; sy < small.height && match; ++sy) {
        const uint32_t* a = &big.pixels[static_cast<size_t>(y + sy) * big.width + x];
        const uint32_t* b = &small.pixels[static_cast<size_t>(sy) * small.width];
        for (int sx = 0; sx < small.width; ++sx) {
          if (a[sx] != b[sx]) {
            match = false;
            break;
          }
        }
      }
      if (match) return true;
    }
  }
  return false;
}

bool Have(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

std::string TextOf(const fs::path& file) {
  const testing::Bytes b = testing::ReadFile(file);
  return std::string(b.begin(), b.end());
}

// Starts `command` (a player given --freeze-at, its output sent to `out`) on `display`, waits
// until it says it froze, then takes screenshots of the whole screen into `shot` until one shows
// `frame` or ten seconds have passed, and asks the player to end. Empty when the frame showed,
// else what went wrong.
std::string FrozenPlayerShows(const testing::VirtualDisplay& display, const std::string& command,
                              const fs::path& out, const Image& frame, const fs::path& shot,
                              Image& screen) {
  testing::ChildProcess player(display.On(command));
  const bool frozen = testing::WaitFor(
      [&] { return TextOf(out).find("frozen") != std::string::npos || !player.Running(); },
      std::chrono::seconds(60));
  if (!frozen || !player.Running()) return "the player did not freeze: " + TextOf(out);
  const bool shown = testing::WaitFor(
      [&] {
        return testing::RunInGroup(display.On("import -window root " + Q(shot))) == 0 &&
               ReadPpm(shot, screen) && Contains(screen, frame);
      },
      std::chrono::seconds(10));
  const int status = player.Stop();
  if (!shown) return "the window does not show the frame";
  if (status != 0) return "the player ended with status " + std::to_string(status);
  return "";
}

TEST(PlayerWindow, AReplayInTheWindowShowsTheHeadlessFrameAndPlaysTheMusic) {
  for (const char* tool : {"Xvfb", "import", "convert", "sox"}) {
    if (!Have(tool)) GTEST_SKIP() << tool << " is not installed";
  }
  testing::TempDir loose, packed, work;
  WriteGame(loose.path());
  fs::create_directories(loose.path() / "Data/Music");
  ASSERT_EQ(std::system(("sox -n -r 44100 -c 2 " + Q(loose.path() / "Data/Music/Theme.ogg") +
                         " synth 2 sine 440 vol 0.5 2>/dev/null")
                            .c_str()),
            0);
  ASSERT_EQ(testing::RunTool("pack " + Q(loose.path()) + " " + Q(packed.path() / "Data.bin")), 0);
  const fs::path replay = work.path() / "replay.txt";
  testing::WriteFile(replay, std::string("0 -\n20 R\n120 RA\n150 L\n200 -\n230 A\n"));

  const int ticks = 240;
  const fs::path headPng = work.path() / "head.png", headPpm = work.path() / "head.ppm";
  ASSERT_EQ(
      testing::RunTool("run --data " + Q(packed.path()) + " --ticks " + std::to_string(ticks) +
                       " --input " + Q(replay) + " --png " + Q(headPng)),
      0);
  ASSERT_EQ(std::system(("convert " + Q(headPng) + " -depth 8 " + Q(headPpm)).c_str()), 0);

  const fs::path shot = work.path() / "shot.ppm", audio = work.path() / "audio.raw";
  const fs::path out = work.path() / "out.txt", err = work.path() / "err.txt";
  Image head, screen, early;
  ASSERT_TRUE(ReadPpm(headPpm, head));
  ASSERT_EQ(head.width, 320);
  // The frame shows the moved sprite over the floor: not a picture that matches anywhere.
  const fs::path earlyPng = work.path() / "early.png", earlyPpm = work.path() / "early.ppm";
  ASSERT_EQ(testing::RunTool("run --data " + Q(packed.path()) + " --ticks 20 --png " + Q(earlyPng)),
            0);
  ASSERT_EQ(std::system(("convert " + Q(earlyPng) + " -depth 8 " + Q(earlyPpm)).c_str()), 0);
  ASSERT_TRUE(ReadPpm(earlyPpm, early));
  EXPECT_NE(early.pixels, head.pixels);

  testing::VirtualDisplay display;
  ASSERT_NE(display.Name(), "") << "Xvfb did not start";
  const std::string why = FrozenPlayerShows(
      display,
      "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + Q(audio) + " " + Q(ZEPHRIN_PLAYER_PATH) +
          " --replay " + Q(replay) + " --freeze-at " + std::to_string(ticks) + " " +
          Q(packed.path()) + " >" + Q(out) + " 2>" + Q(err),
      out, head, shot, screen);
  EXPECT_EQ(why, "") << TextOf(err);
  EXPECT_FALSE(Contains(screen, early));

  // The music: 16-bit stereo samples, clearly not silence.
  const testing::Bytes raw = testing::ReadFile(audio);
  ASSERT_GT(raw.size(), 44100u);
  int peak = 0;
  for (size_t i = 0; i + 1 < raw.size(); i += 2) {
    const int v = static_cast<int16_t>(raw[i] | raw[i + 1] << 8);
    peak = std::max(peak, std::abs(v));
  }
  EXPECT_GT(peak, 4000);
}

// export linux: the bundle of a loose game, unpacked from its .tar.gz into another folder and
// started through its launcher from yet another folder, shows the headless runner's frame. Its
// README names the Debian package of every library the bundled player loads, and the launcher's
// menu entry passes desktop-file-validate.
TEST(PlayerWindow, AnExportedBundlePlaysFromAnyFolder) {
  for (const char* tool : {"Xvfb", "import", "convert", "tar", "readelf", "dpkg-query"}) {
    if (!Have(tool)) GTEST_SKIP() << tool << " is not installed";
  }
  testing::TempDir game, made, unpacked, work, home;
  WriteGame(game.path());
  std::string out, err;
  // The player program is the one beside the tool.
  ASSERT_EQ(testing::RunTool("export linux " + Q(game.path()) + " " + Q(made.path() / "yard"), &out,
                             &err),
            0)
      << err;
  ASSERT_EQ(
      std::system(
          ("tar -xzf " + Q(made.path() / "yard.tar.gz") + " -C " + Q(unpacked.path())).c_str()),
      0);
  const fs::path bundle = unpacked.path() / "yard";
  for (const char* file :
       {"yard", "yard.desktop", "icon.png", "README.txt", "Data.bin", "bin/zephrin"}) {
    EXPECT_TRUE(fs::is_regular_file(bundle / file)) << file;
  }
  EXPECT_NE(fs::status(bundle / "yard").permissions() & fs::perms::owner_exec, fs::perms::none);
  // The player without its symbols (the build's copy of it for bundles).
  EXPECT_EQ(testing::ReadFile(bundle / "bin/zephrin"),
            testing::ReadFile(fs::path(ZEPHRIN_PLAYER_PATH).parent_path() / "stripped/zephrin"));
  EXPECT_NE(std::system(("readelf -S " + Q(bundle / "bin/zephrin") +
                         " | grep -qE '[.]symtab|[.]debug_info'")
                            .c_str()),
            0)
      << "the bundled player is not stripped";
  const testing::Bytes launcher = testing::ReadFile(bundle / "yard");
  EXPECT_NE(std::string(launcher.begin(), launcher.end()).find("--scale 0 \"$@\""),
            std::string::npos)
      << "the launcher opens the fitted window, a --scale given to it winning";

  // What the README asks of the system: the package of each library the player needs.
  const std::string readme = [&] {
    const testing::Bytes b = testing::ReadFile(bundle / "README.txt");
    return std::string(b.begin(), b.end());
  }();
  EXPECT_NE(readme.find("Window Test"), std::string::npos) << "the README names the game";
  // No manifest says the game's controls: the README names the keys, not what they do.
  EXPECT_NE(readme.find("Controls: the arrow keys, A, S, D and Enter"), std::string::npos);
  EXPECT_EQ(readme.find("jump"), std::string::npos) << readme;
  // A manifest beside the game that says them: its words.
  testing::WriteFile(game.path() / "zephrin.json",
                     std::string("{\"controls\": \"Left and Right steer, A brakes\"}"));
  ASSERT_EQ(testing::RunTool("export linux " + Q(game.path()) + " " + Q(made.path() / "told")), 0);
  const testing::Bytes told = testing::ReadFile(made.path() / "told/README.txt");
  EXPECT_NE(
      std::string(told.begin(), told.end()).find("Controls: Left and Right steer, A brakes\n"),
      std::string::npos);
  const fs::path packages = work.path() / "packages.txt";
  ASSERT_EQ(
      std::system(
          ("for lib in $(readelf -d " + Q(bundle / "bin/zephrin") +
           " | sed -n 's/.*Shared library: \\[\\(.*\\)\\]/\\1/p'); do "
           "path=$(ldconfig -p | grep -m1 \"^\t$lib \" | sed 's/.* => //'); "
           "{ dpkg-query -S \"$path\" 2>/dev/null || dpkg-query -S \"$(readlink -f \"$path\")\"; } "
           "| cut -d: -f1; done >" +
           Q(packages))
              .c_str()),
      0);
  const testing::Bytes listed = testing::ReadFile(packages);
  const std::string listedText(listed.begin(), listed.end());
  // A sanitizer build of the player links the sanitizer runtimes and GL differently from what is
  // shipped; the release build holds the README to the player's libraries.
  const bool sanitizerBuild = listedText.find("libasan") != std::string::npos;
  std::istringstream names(listedText);
  int count = 0;
  for (std::string name; std::getline(names, name); ++count) {
    if (sanitizerBuild) continue;
    EXPECT_NE(readme.find(name), std::string::npos) << "the README does not name " << name;
  }
  EXPECT_GE(count, 3) << "the player's libraries were not found";

  // The launcher from another folder, with a replay; the frame equals the headless run's.
  const int ticks = 200;
  const fs::path replay = work.path() / "replay.txt";
  testing::WriteFile(replay, std::string("0 -\n20 R\n120 RA\n150 L\n"));
  const fs::path headPng = work.path() / "head.png", headPpm = work.path() / "head.ppm";
  ASSERT_EQ(testing::RunTool("run --data " + Q(bundle) + " --ticks " + std::to_string(ticks) +
                             " --input " + Q(replay) + " --png " + Q(headPng)),
            0);
  ASSERT_EQ(std::system(("convert " + Q(headPng) + " -depth 8 " + Q(headPpm)).c_str()), 0);
  const fs::path shot = work.path() / "shot.ppm";
  Image head, screen;
  ASSERT_TRUE(ReadPpm(headPpm, head));
  testing::VirtualDisplay display;
  ASSERT_NE(display.Name(), "") << "Xvfb did not start";
  const fs::path shotOut = work.path() / "out.txt", shotErr = work.path() / "err.txt";
  const std::string why = FrozenPlayerShows(
      display,
      "cd / && SDL_AUDIODRIVER=dummy " + Q(bundle / "yard") + " --scale 1 --replay " + Q(replay) +
          " --freeze-at " + std::to_string(ticks) + " >" + Q(shotOut) + " 2>" + Q(shotErr),
      shotOut, head, shot, screen);
  EXPECT_EQ(why, "") << "the bundle's window: " << TextOf(shotErr) << TextOf(shotOut);

  // The menu entry, written with the bundle's own folder, is a valid desktop entry.
  if (Have("desktop-file-validate")) {
    ASSERT_EQ(std::system(("XDG_DATA_HOME=" + Q(home.path()) + " " + Q(bundle / "yard") +
                           " --install-menu-entry >/dev/null")
                              .c_str()),
              0);
    const fs::path entry = home.path() / "applications/yard.desktop";
    const testing::Bytes text = testing::ReadFile(entry);
    EXPECT_NE(std::string(text.begin(), text.end()).find("Exec=\"" + bundle.string() + "/yard\""),
              std::string::npos);
    EXPECT_EQ(std::system(("desktop-file-validate " + Q(entry)).c_str()), 0);
  }
}

// The window size chosen in Video/Audio Setup (here through --window-size, which applies the
// dialog's choice) is kept for the game: the next start opens at it without being asked, and
// writes nothing when nothing changed; --defaults starts at the engine's own size; a broken
// settings file is named once and the game starts from the defaults.
TEST(PlayerWindow, SettingsSurviveARestart) {
  for (const char* tool : {"Xvfb", "xdotool"}) {
    if (!Have(tool)) GTEST_SKIP() << tool << " is not installed";
  }
  testing::TempDir game, work;
  WriteGame(game.path());
  const fs::path config = work.path() / "config";
  testing::VirtualDisplay display;
  ASSERT_NE(display.Name(), "") << "Xvfb did not start";
  // The player on the virtual display, frozen at tick 20, and the width of its window.
  // The window is made at the game's size and then rebuilt at the kept one, so the display may
  // list the first window for a moment: wait for one of the expected width.
  auto width = [&](const std::string& options, std::string& err, int expected) {
    const fs::path out = work.path() / "out.txt", errFile = work.path() / "err.txt",
                   geometry = work.path() / "geometry.txt";
    testing::ChildProcess player(display.On(
        "XDG_CONFIG_HOME=" + Q(config) + " SDL_AUDIODRIVER=dummy " + Q(ZEPHRIN_PLAYER_PATH) + " " +
        options + " --freeze-at 20 " + Q(game.path()) + " >" + Q(out) + " 2>" + Q(errFile)));
    EXPECT_TRUE(testing::WaitFor(
        [&] { return TextOf(out).find("frozen") != std::string::npos || !player.Running(); },
        std::chrono::seconds(60)))
        << TextOf(errFile);
    std::string text;
    testing::WaitFor(
        [&] {
          testing::RunInGroup(
              display.On("xdotool search --name 'Window Test' getwindowgeometry >" + Q(geometry)));
          text = TextOf(geometry);
          return text.find("Geometry: " + std::to_string(expected) + "x") != std::string::npos ||
                 !player.Running();
        },
        std::chrono::seconds(10));
    EXPECT_EQ(player.Stop(), 0) << TextOf(errFile) << TextOf(out);
    err = TextOf(errFile);
    if (text.find("Geometry: " + std::to_string(expected) + "x") != std::string::npos) {
      return expected;
    }
    const size_t at = text.find("Geometry: ");
    return at == std::string::npos ? 0 : std::atoi(text.c_str() + at + 10);
  };
  std::string err;
  EXPECT_EQ(width("--window-size 1", err, 640), 640) << err;
  std::vector<fs::path> files;
  for (const auto& f : fs::directory_iterator(config / "zephrin")) files.push_back(f.path());
  ASSERT_EQ(files.size(), 1u);
  const auto written = fs::last_write_time(files[0]);
  EXPECT_EQ(width("", err, 640), 640) << "the window size was not kept: " << err;
  EXPECT_EQ(fs::last_write_time(files[0]), written) << "rewritten though nothing changed";
  EXPECT_EQ(width("--defaults", err, 320), 320) << err;

  testing::WriteFile(files[0], std::string("{\"windowSize\": \"big\""));
  EXPECT_EQ(width("", err, 320), 320) << err;
  const std::string said = "is not a settings file this player can read; it is ignored";
  EXPECT_NE(err.find(said), std::string::npos) << err;
  EXPECT_EQ(err.find(said, err.find(said) + 1), std::string::npos) << err;
}

// Backspace held in the real window takes the game back through its last moments, and play goes
// on from there: the player says where it went back to.
TEST(PlayerWindow, BackspaceHeldRewindsAndPlayGoesOn) {
  for (const char* tool : {"Xvfb", "xdotool"}) {
    if (!Have(tool)) GTEST_SKIP() << tool << " is not installed";
  }
  testing::TempDir game, work;
  WriteGame(game.path());
  testing::WriteFile(work.path() / "right.txt", std::string("0 R\n"));
  const fs::path out = work.path() / "out.txt", errFile = work.path() / "err.txt";
  const std::string script =
      "XDG_DATA_HOME=" + Q(work.path() / "data") + " SDL_AUDIODRIVER=dummy " +
      Q(ZEPHRIN_PLAYER_PATH) + " --defaults --replay " + Q(work.path() / "right.txt") +
      " --exit-after 240 " + Q(game.path()) + " >" + Q(out) + " 2>" + Q(errFile) +
      " &\npid=$!\n"
      // Two seconds of play first: moments to go back to.
      "sleep 2\n"
      "xdotool search --sync --name 'Window Test' windowfocus --sync\n"
      "xdotool keydown BackSpace\nsleep 0.3\nxdotool keyup BackSpace\nwait $pid\n";
  testing::VirtualDisplay display;
  ASSERT_NE(display.Name(), "") << "Xvfb did not start";
  EXPECT_EQ(testing::RunInGroup(display.On(script)), 0);
  const testing::Bytes e = testing::ReadFile(errFile);
  const std::string err(e.begin(), e.end());
  const size_t at = err.find("zephrin: rewound to tick ");
  ASSERT_NE(at, std::string::npos) << err;
  const int tick = std::atoi(err.c_str() + at + 25);
  EXPECT_EQ(tick % 15, 0) << "a moment is kept every 15 ticks";
  EXPECT_GE(tick, 0);
}

// A recording made in the window with --stage notes that option and its last tick, so that the
// headless runner, given only the recording, starts in that stage and runs exactly as long: the
// loose game would otherwise open the built-in menus and run one tick.
TEST(PlayerWindow, ARecordingReplaysInTheStageAndForTheTicksItWasMadeIn) {
  testing::VirtualDisplay display;
  if (display.Name().empty()) GTEST_SKIP() << "Xvfb is not installed or did not start";
  testing::TempDir game, work;
  WriteGame(game.path());
  const fs::path rec = work.path() / "rec.txt", err = work.path() / "err.txt";
  ASSERT_EQ(testing::RunInGroup(display.On("SDL_AUDIODRIVER=dummy " + Q(ZEPHRIN_PLAYER_PATH) +
                                           " --defaults --stage PRESENTATION:0 --record " + Q(rec) +
                                           " --exit-after 75 " + Q(game.path()) + " 2>" + Q(err))),
            0)
      << TextOf(err);
  const testing::Bytes recorded = testing::ReadFile(rec);
  const std::string text(recorded.begin(), recorded.end());
  EXPECT_NE(text.find("\n# options: --stage PRESENTATION:0 --player 0\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("\n# last tick: 74\n"), std::string::npos) << text;

  auto hashes = [&](const std::string& args) {
    const fs::path out = work.path() / "hashes.txt";
    EXPECT_EQ(testing::RunTool("run --data " + Q(game.path()) + " " + args + " --hashes " + Q(out)),
              0);
    const testing::Bytes b = testing::ReadFile(out);
    return std::string(b.begin(), b.end());
  };
  const std::string replayed = hashes("--input " + Q(rec));
  EXPECT_EQ(replayed, hashes("--stage PRESENTATION:0 --ticks 75"));
  EXPECT_NE(replayed, hashes("--ticks 75")) << "the stage made no difference";
  // The command line still decides: --ticks over the last tick.
  EXPECT_EQ(hashes("--input " + Q(rec) + " --ticks 10"),
            hashes("--stage PRESENTATION:0 --ticks 10"));
}

// Quick taps of Enter from the X server, each pressed and let go well inside one tick, reach the
// game as Start held for exactly one tick each: none is lost between two reads of the keyboard and
// none lasts longer. The recording shows what the engine saw at each tick.
TEST(PlayerWindow, EveryQuickTapFromTheDisplayIsStartForOneTick) {
  for (const char* tool : {"Xvfb", "xdotool"}) {
    if (!Have(tool)) GTEST_SKIP() << tool << " is not installed";
  }
  testing::TempDir game, work;
  WriteGame(game.path());
  const fs::path rec = work.path() / "rec.txt", errFile = work.path() / "err.txt";
  // Half the taps as xdotool's own key (down, 12 ms, up), half as a bare down and up.
  const std::string script =
      "SDL_AUDIODRIVER=dummy " + Q(ZEPHRIN_PLAYER_PATH) +
      " --defaults --stage PRESENTATION:0 --record " + Q(rec) + " --exit-after 360 " +
      Q(game.path()) + " 2>" + Q(errFile) +
      " &\npid=$!\n"
      "xdotool search --sync --name 'Window Test' windowfocus --sync\nsleep 0.5\n"
      "for i in 1 2 3 4; do xdotool key Return; sleep 0.1; xdotool keydown Return keyup Return;"
      " sleep 0.1; done\nwait $pid\n";
  testing::VirtualDisplay display;
  ASSERT_NE(display.Name(), "") << "Xvfb did not start";
  EXPECT_EQ(testing::RunInGroup(display.On(script)), 0);
  const testing::Bytes recorded = testing::ReadFile(rec);
  std::istringstream lines(std::string(recorded.begin(), recorded.end()));
  int taps = 0, pressedAt = -1;
  std::string line;
  for (int tick = 0; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#' || std::sscanf(line.c_str(), "%d", &tick) != 1) continue;
    if (line.find(" S") != std::string::npos) {
      pressedAt = tick;
      ++taps;
    } else if (pressedAt >= 0) {
      EXPECT_EQ(tick, pressedAt + 1) << "a tap held Start for more than one tick";
      pressedAt = -1;
    }
  }
  const testing::Bytes e = testing::ReadFile(errFile);
  EXPECT_EQ(taps, 8) << std::string(recorded.begin(), recorded.end())
                     << std::string(e.begin(), e.end());
}

}  // namespace
}  // namespace zephrin
