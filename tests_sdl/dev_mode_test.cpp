// The author's mode in the real backend: the window draws what a DevView computed over the
// picture and passes F3 on only then; and `zephrin --dev` on a project from `zephrin-tool new`
// (offscreen video, dummy audio) rebuilds while it runs, shows a script error without ending and
// restarts the stage once the error is fixed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/shell.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_window.h"
#include "support/child_process.h"
#include "support/game_builder.h"
#include "support/scoped_env.h"

namespace zephrin::platform::sdl {
namespace {

namespace fs = std::filesystem;

class FixedView : public DevView {
 public:
  std::string error;
  DebugShapes shapes;
  bool overlay = true;
  const char* ErrorText() override { return error.c_str(); }
  const DebugShapes* Shapes() override { return overlay ? &shapes : nullptr; }
  const char* TypeName(uint8_t) override { return "Spark.txt"; }
  std::vector<std::string> watch;
  bool paused = false;
  int mouseX = -1000, mouseY = -1000;  // where Watch was last asked about
  const std::vector<std::string>* Watch(int x, int y) override {
    mouseX = x;
    mouseY = y;
    return watch.empty() ? nullptr : &watch;
  }
  bool Paused() override { return paused; }
};

class SdlDevViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
  }
  void TearDown() override { SDL_Quit(); }
  zephrin::testing::ScopedEnv video{"SDL_VIDEODRIVER", "offscreen", false};
  SdlInput input;
};

TEST_F(SdlDevViewTest, DrawsTheOverlayAndTheErrorOverThePictureAndTakesF3) {
  SdlWindow w(input);
  ASSERT_EQ(w.SetMode(DisplayMode{}), DisplayResult::kOk) << SDL_GetError();
  const int menu = w.MenuBarHeight();
  auto view = std::make_unique<FixedView>();
  // Solid mask over picture rows 200-219, columns 0-159; a player box around (250, 40)-(270, 80).
  for (int y = 200; y < 220; ++y)
    for (int x = 0; x < 160; ++x) view->shapes.mask[y * kOverlayWidth + x] = kMaskSolid;
  view->shapes.boxes[0] = {250, 40, 270, 80, kBoxPlayer, 0};
  view->shapes.boxCount = 1;
  w.SetDevView(view.get());

  const std::vector<uint32_t> black(320 * 240, 0);
  std::vector<uint32_t> px;
  int width = 0, height = 0;
  w.Show(black.data(), 320, 240, 320 * 4, nullptr);
  ASSERT_TRUE(w.Capture(px, width, height));
  auto at = [&](int x, int y) { return px[(y + menu) * width + x]; };
  EXPECT_GT(at(80, 210) >> 16 & 0xFF, 60u);  // red over the mask
  EXPECT_EQ(at(80, 190), 0u);                // nothing beside it
  EXPECT_EQ(at(200, 210), 0u);
  EXPECT_GT(at(250, 60) >> 8 & 0xFF, 100u);  // the box's green edge
  EXPECT_EQ(at(260, 60), 0u);                // and its inside left clear

  // An error shows as text near the picture's top-left corner.
  view->error = "scripts/Hero.txt:3: unknown function 'NoSuchCall'";
  view->overlay = false;
  ASSERT_TRUE(w.Capture(px, width, height));  // a new text box is measured in its first frame
  ASSERT_TRUE(w.Capture(px, width, height));
  int lit = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 300; ++x) lit += at(x, y) != 0;
  EXPECT_GT(lit, 200);

  Event e;
  while (w.PollEvent(e)) {
  }
  SDL_Event ev = {};
  ev.type = SDL_KEYDOWN;
  ev.key.keysym.scancode = SDL_SCANCODE_F3;
  SDL_PushEvent(&ev);
  ASSERT_TRUE(w.PollEvent(e) || w.PollEvent(e));
  EXPECT_EQ(e.kind, EventKind::kKey);
  EXPECT_EQ(e.code, kKeyF3);

  // Without a view the picture is the game's alone again.
  w.SetDevView(nullptr);
  ASSERT_TRUE(w.Capture(px, width, height));
  int wrong = 0;
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) wrong += at(x, y) != 0;
  EXPECT_EQ(wrong, 0);
}

// The watch panel at the picture's right edge, the pause note at its top, the keys F7, F8, F9.
TEST_F(SdlDevViewTest, DrawsTheWatchPanelAndThePauseNoteAndTakesTheirKeys) {
  SdlWindow w(input);
  ASSERT_EQ(w.SetMode(DisplayMode{}), DisplayResult::kOk) << SDL_GetError();
  const int menu = w.MenuBarHeight();
  auto view = std::make_unique<FixedView>();
  view->overlay = false;
  w.SetDevView(view.get());
  const std::vector<uint32_t> black(320 * 240, 0);
  std::vector<uint32_t> px;
  int width = 0, height = 0;
  w.Show(black.data(), 320, 240, 320 * 4, nullptr);
  ASSERT_TRUE(w.Capture(px, width, height));
  auto lit = [&](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += px[(y + menu) * width + x] != 0;
    return n;
  };
  EXPECT_EQ(lit(0, 0, 320, 240), 0);
  EXPECT_NE(view->mouseX, -1000) << "the panel was not asked for";

  view->watch = {"Player 0", "XPos 229376 (3.50 px)", "Speed 0 (0.00 px)"};
  view->paused = true;
  ASSERT_TRUE(w.Capture(px, width, height));  // new boxes are measured in their first frame
  ASSERT_TRUE(w.Capture(px, width, height));
  EXPECT_GT(lit(220, 0, 320, 60), 150);  // the panel, right
  EXPECT_GT(lit(100, 0, 220, 30), 100);  // the pause note, top centre
  EXPECT_EQ(lit(0, 100, 160, 240), 0);   // nothing over the rest

  Event e;
  while (w.PollEvent(e)) {
  }
  for (const auto& [key, code] :
       {std::pair{SDL_SCANCODE_F7, kKeyF7}, std::pair{SDL_SCANCODE_F8, kKeyF8},
        std::pair{SDL_SCANCODE_F9, kKeyF9}}) {
    SDL_Event ev = {};
    ev.type = SDL_KEYDOWN;
    ev.key.keysym.scancode = key;
    SDL_PushEvent(&ev);
    ASSERT_TRUE(w.PollEvent(e) || w.PollEvent(e));
    EXPECT_EQ(e.code, code);
  }
  w.SetDevView(nullptr);
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Waits up to 60 seconds for `text` in the file while the player runs.
bool WaitFor(const fs::path& out, const std::string& text, testing::ChildProcess& player) {
  return testing::WaitFor(
             [&] { return ReadAll(out).find(text) != std::string::npos || !player.Running(); },
             std::chrono::seconds(60)) &&
         ReadAll(out).find(text) != std::string::npos;
}

// Starts `zephrin --dev --stage regular:0 GAME` with offscreen video (or the X server of the test's
// twin) and dummy audio, its stdout and stderr in files, in a process group of its own (ended when
// the test ends, however it ends).
std::unique_ptr<testing::ChildProcess> StartDev(const fs::path& game, const fs::path& out,
                                                const fs::path& err) {
  return std::make_unique<testing::ChildProcess>(
      "SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=dummy exec '" +
      std::string(ZEPHRIN_PLAYER_PATH) + "' --dev --stage regular:0 '" + game.string() + "' >'" +
      out.string() + "' 2>'" + err.string() + "'");
}

TEST(DevMode, RebuildsWhileRunningAndShowsScriptErrorsWithoutEnding) {
  if (std::string(ZEPHRIN_PLAYER_PATH).empty()) GTEST_SKIP() << "the player is not built";
  testing::TempDir dir;
  const fs::path game = dir.path() / "game";
  ASSERT_EQ(testing::RunTool("new '" + game.string() + "'"), 0);
  // Built by zephrin-tool first: the author's mode finds every step up to date.
  ASSERT_EQ(testing::RunTool("build '" + game.string() + "'"), 0);
  const fs::path out = dir.path() / "out.txt", err = dir.path() / "err.txt";
  const fs::path script = game / "scripts/Hero.txt";
  const std::string good = ReadAll(script);

  const std::unique_ptr<testing::ChildProcess> player = StartDev(game, out, err);
  auto stop = [&]() { player->Stop(std::chrono::milliseconds(0)); };
  if (!WaitFor(out, "built ", *player)) {
    stop();
    FAIL() << ReadAll(out) << ReadAll(err);
  }
  EXPECT_TRUE(fs::exists(game / "build/Data.bin"));
  EXPECT_NE(ReadAll(out).find("built 0, up to date"), std::string::npos) << ReadAll(out);

  // A call that does not exist, on the script's third line.
  std::string broken = good;
  broken.insert(broken.find("subPlayerMain\r\n") + 15, "  NoSuchCall()\r\n");
  { std::ofstream(script, std::ios::binary) << broken; }
  if (!WaitFor(out, "scripts/Hero.txt:3: unknown function 'NoSuchCall'", *player)) {
    stop();
    FAIL() << ReadAll(out) << ReadAll(err);
  }
  EXPECT_TRUE(player->Running()) << "the game ended";

  { std::ofstream(script, std::ios::binary) << good; }
  if (!WaitFor(out, "reloaded stage 1:0", *player)) {
    stop();
    FAIL() << ReadAll(out) << ReadAll(err);
  }
  // SDL turns the terminate signal into a quit: the program ends as when its window is closed.
  EXPECT_EQ(player->Stop(std::chrono::seconds(20)), 0) << ReadAll(err);
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// A while that never ends is stopped within a second of the reload that brought it, named by
// file and line on stderr (and stdout); the game pauses but the program goes on answering: the
// fixed script reloads and runs, and the terminate signal ends it as usual.
TEST(DevMode, StopsALoopWithoutEndAndReloadsTheFix) {
  if (std::string(ZEPHRIN_PLAYER_PATH).empty()) GTEST_SKIP() << "the player is not built";
  testing::TempDir dir;
  const fs::path game = dir.path() / "game";
  ASSERT_EQ(testing::RunTool("new '" + game.string() + "'"), 0);
  const fs::path out = dir.path() / "out.txt", err = dir.path() / "err.txt";
  const fs::path script = game / "scripts/Hero.txt";
  const std::string good = ReadAll(script);
  const std::unique_ptr<testing::ChildProcess> player = StartDev(game, out, err);
  auto stop = [&]() { player->Stop(std::chrono::milliseconds(0)); };
  auto fail = [&](const std::string& what) {
    stop();
    return what + "\n" + ReadAll(out) + ReadAll(err);
  };
  if (!WaitFor(out, "built ", *player)) FAIL() << fail("no build");

  // Line 4: a while whose test never changes.
  std::string stuck = good;
  stuck.insert(stuck.find("subPlayerMain\r\n") + 15,
               "  TempValue0 = 0\r\n  while TempValue0 == 0\r\n  loop\r\n");
  { std::ofstream(script, std::ios::binary) << stuck; }
  if (!WaitFor(err, "reloaded stage 1:0", *player)) FAIL() << fail("no reload");
  const auto reloaded = std::chrono::steady_clock::now();
  const std::string message = "loops without end: scripts/Hero.txt:4, object ";
  if (!WaitFor(err, message, *player)) FAIL() << fail("not stopped");
  EXPECT_LT(std::chrono::steady_clock::now() - reloaded, std::chrono::seconds(1));
  EXPECT_NE(ReadAll(out).find(message), std::string::npos) << ReadAll(out);
  EXPECT_EQ(Count(ReadAll(err), "loops without end"), 1u) << "paused, the loop runs no more";

  { std::ofstream(script, std::ios::binary) << good; }
  for (int i = 0; i < 600 && Count(ReadAll(err), "reloaded stage 1:0") < 2; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (Count(ReadAll(err), "reloaded stage 1:0") < 2) FAIL() << fail("the fix did not reload");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(Count(ReadAll(err), "loops without end"), 1u) << ReadAll(err);
  EXPECT_EQ(player->Stop(std::chrono::seconds(20)), 0) << ReadAll(err);
}

}  // namespace
}  // namespace zephrin::platform::sdl
