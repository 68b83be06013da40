// The author's mode in the real backend: the window draws what a DevView computed over the
// picture and passes F3 on only then; and `zephrin --dev` on a project from `zephrin-tool new`
// (offscreen video, dummy audio) rebuilds while it runs, shows a script error without ending and
// restarts the stage once the error is fixed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine/main_loop.h"
#include "engine/shell.h"
#include "engine/side_panel.h"
#include "engine/start_in_stage.h"
#include "platform/headless/headless.h"
#include "platform/sdl/sdl_dev_view.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_window.h"
#include "support/child_process.h"
#include "support/game_builder.h"
#include "support/panel_game.h"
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
  bool paused = false;
  int panelAsked = 0;
  const PanelLine* Panel(int& count) override {
    ++panelAsked;
    count = 0;
    return nullptr;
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

// The pause note at the picture's top, the keys F7, F8, F9 and F11.
TEST_F(SdlDevViewTest, DrawsThePauseNoteAndTakesTheAuthorsKeys) {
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
  EXPECT_GT(view->panelAsked, 0) << "the side panel was not asked for";
  EXPECT_EQ(width, 320) << "no panel, no room for it";

  view->paused = true;
  ASSERT_TRUE(w.Capture(px, width, height));  // new boxes are measured in their first frame
  ASSERT_TRUE(w.Capture(px, width, height));
  EXPECT_GT(lit(100, 0, 220, 30), 100);  // the pause note, top centre
  EXPECT_EQ(lit(0, 100, 320, 240), 0);   // nothing over the rest

  Event e;
  while (w.PollEvent(e)) {
  }
  for (const auto& [key, code] :
       {std::pair{SDL_SCANCODE_F7, kKeyF7}, std::pair{SDL_SCANCODE_F8, kKeyF8},
        std::pair{SDL_SCANCODE_F9, kKeyF9}, std::pair{SDL_SCANCODE_F11, kKeyF11}}) {
    SDL_Event ev = {};
    ev.type = SDL_KEYDOWN;
    ev.key.keysym.scancode = key;
    SDL_PushEvent(&ev);
    ASSERT_TRUE(w.PollEvent(e) || w.PollEvent(e));
    EXPECT_EQ(e.code, code);
  }
  w.SetDevView(nullptr);
}

// The real engine on a game whose counts are known, seen through the side panel as the author's
// mode shows it.
class EngineView final : public DevView {
 public:
  explicit EngineView(Engine& e) : e_(e) {}
  const char* ErrorText() override { return ""; }
  const DebugShapes* Shapes() override { return nullptr; }
  const char* TypeName(uint8_t type) override { return type == 2 ? "Blinker.txt" : ""; }
  const PanelLine* Panel(int& count) override {
    const auto name = [](void*, uint8_t type) { return type == 2 ? "Blinker.txt" : ""; };
    lines_ = panel.Lines(e_, name, nullptr, count);
    count_ = count;
    return lines_;
  }
  void PickAt(int x, int y) override { panel.PickAt(e_, x, y); }
  void TogglePin(int32_t pin) override { panel.TogglePin(pin); }
  // The lines last drawn.
  std::vector<std::string> Drawn() const {
    std::vector<std::string> texts;
    for (int i = 0; i < count_; ++i) texts.emplace_back(lines_[i].text);
    return texts;
  }
  engine::SidePanel panel;

 private:
  Engine& e_;
  const PanelLine* lines_ = nullptr;
  int count_ = 0;
};

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

void PushMouse(SdlWindow& w, uint32_t type, int x, int y) {
  SDL_Event ev = {};
  ev.type = type;
  if (type == SDL_MOUSEMOTION) {
    ev.motion.windowID = SDL_GetWindowID(w.window());
    ev.motion.x = x;
    ev.motion.y = y;
  } else {
    ev.button.windowID = SDL_GetWindowID(w.window());
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    ev.button.clicks = 1;
    ev.button.x = x;
    ev.button.y = y;
  }
  SDL_PushEvent(&ev);
}

// The window grows to the right for the side panel and leaves the picture as the engine made it;
// the panel lists the global the script counts, a click on an object in the picture picks it, a
// click on a field's line pins it and the pin stays when another object is picked; F11 adds the
// profiler with the game's known counts; closing both gives the window its size back.
TEST_F(SdlDevViewTest, TheSidePanelWatchesPicksPinsAndProfiles) {
  if (std::string(SDL_GetCurrentVideoDriver()) == "offscreen") {
    GTEST_SKIP() << "run under X (the .x11 variant of this test does)";
  }
  testing::TempDir dir;
  testing::WritePanelGame(dir.path());
  platform::headless::HeadlessBackend backend;
  std::unique_ptr<Engine> engine = MakeEngine();
  Engine& e = *engine;
  e.platform = backend.Devices();
  e.pack.root = dir.str();
  engine::StartUp(e);
  e.shell.devMode = true;
  ASSERT_TRUE(engine::StartInStage(e, data::kPresentation, 0, 0));

  SdlWindow w(input);
  ASSERT_EQ(w.SetMode(DisplayMode{}), DisplayResult::kOk) << SDL_GetError();
  const int menu = w.MenuBarHeight();
  EngineView view(e);
  w.SetDevView(&view);
  std::vector<uint32_t> px;
  int width = 0, height = 0;
  // Ticks run as in the player: the engine's frame is shown, events go to the shell.
  auto frames = [&](int n, const std::function<bool()>& until) {
    for (int i = 0; i < n; ++i) {
      Event event;
      while (w.PollEvent(event)) engine::HandleShellEvent(e, event);
      engine::Tick(e);
      view.panel.AfterTick(e);
      w.Show(backend.Frame().data(), 320, 240, 320 * 4, nullptr);
      SDL_Delay(10);
      if (until && until()) return true;
    }
    return false;
  };
  auto key = [&](SDL_Scancode sc) {
    SDL_Event ev = {};
    ev.type = SDL_KEYDOWN;
    ev.key.keysym.scancode = sc;
    SDL_PushEvent(&ev);
  };
  auto windowWidth = [&]() {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w.window(), &ww, &wh);
    return ww;
  };
  frames(3, nullptr);
  ASSERT_EQ(windowWidth(), 320);

  key(SDL_SCANCODE_F7);
  ASSERT_TRUE(frames(50, [&] { return windowWidth() == 320 + kSidePanelWidth; })) << windowWidth();
  frames(3, nullptr);
  ASSERT_TRUE(w.Capture(px, width, height));
  ASSERT_EQ(width, 320 + kSidePanelWidth);
  int wrong = 0, lit = 0;
  for (int y = 0; y < 240; ++y) {
    for (int x = 0; x < 320; ++x) {
      wrong += px[(y + menu) * width + x] != (backend.Frame()[y * 320 + x] & 0xFFFFFF);
    }
    for (int x = 320; x < width; ++x) lit += px[(y + menu) * width + x] != 0;
  }
  EXPECT_EQ(wrong, 0) << "the panel covers the picture";
  EXPECT_GT(lit, 2000) << "the panel is not drawn";
  std::vector<std::string> drawn = view.Drawn();
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn[0], "Globals");
  EXPECT_EQ(drawn[1], "Lanterns 7");
  EXPECT_EQ(drawn[2], "Ticks " + std::to_string(e.config.globalValues[1]));
  EXPECT_GT(e.config.globalValues[1], 0);

  // A click on the middle object picks it.
  int middle = -1;
  for (int n = 0; n < objects::kEntityCount; ++n) {
    if (e.objects.entities[n].Type == 2 &&
        e.objects.entities[n].XPos >> 16 == testing::kPanelGameObjectX[1]) {
      middle = n;
    }
  }
  ASSERT_GE(middle, 0);
  PushMouse(w, SDL_MOUSEBUTTONDOWN, testing::kPanelGameObjectX[1] + 3,
            menu + testing::kPanelGameObjectY - 2);
  PushMouse(w, SDL_MOUSEBUTTONUP, testing::kPanelGameObjectX[1] + 3,
            menu + testing::kPanelGameObjectY - 2);
  ASSERT_TRUE(frames(20, [&] { return view.panel.watch().picked == middle; }));
  frames(1, nullptr);
  EXPECT_TRUE(Has(view.Drawn(), "Object " + std::to_string(middle) + " (type 2 Blinker.txt)"));

  // A click on "Lanterns 7", the panel's second line (this ImGui reads the pointer from SDL's
  // mouse state, so the pointer is moved there too): pinned.
  const int lineX = 320 + 40, lineY = menu + 3 + 14 + 6;
  SDL_WarpMouseInWindow(w.window(), lineX, lineY);
  PushMouse(w, SDL_MOUSEMOTION, lineX, lineY);
  frames(5, nullptr);
  PushMouse(w, SDL_MOUSEBUTTONDOWN, lineX, lineY);
  frames(2, nullptr);
  PushMouse(w, SDL_MOUSEBUTTONUP, lineX, lineY);
  ASSERT_TRUE(frames(20, [&] { return view.panel.watch().pinCount == 1; }))
      << "the click did not pin";
  EXPECT_EQ(view.panel.watch().picked, middle) << "a click on the panel is no pick";
  // Another object picked: the pin stays on top.
  PushMouse(w, SDL_MOUSEBUTTONDOWN, testing::kPanelGameObjectX[0],
            menu + testing::kPanelGameObjectY);
  ASSERT_TRUE(frames(20, [&] { return view.panel.watch().picked != middle; }));
  frames(1, nullptr);
  drawn = view.Drawn();
  ASSERT_GE(drawn.size(), 3u);
  EXPECT_EQ(drawn[0], "Pinned");
  EXPECT_EQ(drawn[1], "Lanterns 7");

  // F11: the profiler above the watch panel, with the game's counts of the last tick.
  key(SDL_SCANCODE_F11);
  ASSERT_TRUE(frames(20, [&] { return Has(view.Drawn(), "draw calls 6"); }));
  drawn = view.Drawn();
  EXPECT_EQ(drawn[0], "Profiler (F11)");
  for (const char* expected :
       {"entities 3 of 1184", "instructions 12", "graphics memory 256 of 4 MiB (0%)",
        "chunks 2 of 512", "tiles 3 of 1024"}) {
    EXPECT_TRUE(Has(drawn, expected)) << expected;
  }
  EXPECT_NE(std::find_if(drawn.begin(), drawn.end(),
                         [](const std::string& l) {
                           return l.rfind("2 Blinker: 12 instr, 6 draws, ", 0) == 0;
                         }),
            drawn.end());
  EXPECT_NE(e.scriptWatch.hook, nullptr);

  // Both closed: no hook left, the window as wide as the picture again.
  key(SDL_SCANCODE_F11);
  key(SDL_SCANCODE_F7);
  ASSERT_TRUE(frames(50, [&] { return windowWidth() == 320; })) << windowWidth();
  EXPECT_EQ(e.scriptWatch.hook, nullptr);
  w.SetDevView(nullptr);
  view.panel.Detach(e);
  engine::ShutDown(e);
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
