// The player's save slots: where they live, and what 1-9, F10 and F12 do to a running game.
#include "zephrin/save_slots.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/engine.h"
#include "engine/main_loop.h"
#include "engine/save_state.h"
#include "graphics/palette.h"
#include "platform/headless/headless.h"
#include "platform/shell_state.h"
#include "support/game_builder.h"
#include "support/scoped_env.h"

#ifndef _WIN32
#include <sys/resource.h>

#include <csignal>
#endif

namespace zephrin::app {
namespace {

namespace fs = std::filesystem;

#ifndef _WIN32  // the XDG folders (Windows keeps the slots under %APPDATA%)
TEST(SaveSlots, EachGameHasItsFolderUnderTheUsersDataFolder) {
  testing::TempDir data, one, two;
  std::optional<testing::ScopedEnv> xdg(std::in_place, "XDG_DATA_HOME", data.str());
  const fs::path a = SaveStateFolder(one.str());
  EXPECT_EQ(a.parent_path(), data.path() / "zephrin/states");
  EXPECT_EQ(a.filename().string().size(), 16u);
  EXPECT_EQ(SaveStateFolder(one.str() + "/"), a);
  EXPECT_NE(SaveStateFolder(two.str()), a);
  xdg.reset();
  const testing::ScopedEnv noXdg("XDG_DATA_HOME", "");
  ::unsetenv("XDG_DATA_HOME");
  const testing::ScopedEnv home("HOME", data.str());
  EXPECT_EQ(SaveStateFolder(one.str()).parent_path(), data.path() / ".local/share/zephrin/states");
}
#endif

TEST(SaveSlots, TheKeysPickSaveAndLoadASlot) {
  testing::TempDir game, data;
  testing::WriteGameConfig(game.path(), testing::GameConfigDesc{});
  platform::headless::HeadlessBackend backend;
  std::unique_ptr<Engine> engine = MakeEngine();
  Engine& e = *engine;
  e.platform = backend.Devices();
  e.pack.root = game.str();
  engine::StartUp(e);
  SaveSlots slots;
  slots.folder = data.path() / "states";

  EXPECT_EQ(HandleSlotKey(e, slots, '3'), "slot 3 (empty)");
  EXPECT_EQ(HandleSlotKey(e, slots, platform::kKeyF12), "slot 3 is empty");
  e.core.ticks = 77;
  e.objects.entities[9].XPos = 4242;
  EXPECT_EQ(HandleSlotKey(e, slots, platform::kKeyF10), "slot 3: saved at tick 77");
  EXPECT_TRUE(fs::is_regular_file(slots.folder / "slot-3.state"));
  EXPECT_FALSE(fs::exists(slots.folder / "slot-3.state.part"));
  e.objects.entities[9].XPos = 1;
  e.core.ticks = 500;
  EXPECT_EQ(HandleSlotKey(e, slots, '5'), "slot 5 (empty)");
  EXPECT_EQ(HandleSlotKey(e, slots, '3'), "slot 3 (F12 loads it)");
  EXPECT_EQ(HandleSlotKey(e, slots, platform::kKeyF12), "slot 3: loaded, tick 77");
  EXPECT_EQ(e.objects.entities[9].XPos, 4242);

  // A damaged slot is refused and the game goes on as it was.
  testing::WriteFile(slots.folder / "slot-4.state", std::string("not a state"));
  e.objects.entities[9].XPos = 8;
  EXPECT_EQ(HandleSlotKey(e, slots, '4'), "slot 4 (F12 loads it)");
  EXPECT_EQ(HandleSlotKey(e, slots, platform::kKeyF12), "slot 4: not loaded: not a save state");
  EXPECT_EQ(e.objects.entities[9].XPos, 8);
  // Other keys are not the slots'.
  EXPECT_EQ(HandleSlotKey(e, slots, '0'), "");
  EXPECT_EQ(HandleSlotKey(e, slots, platform::kKeyF5), "");
  engine::ShutDown(e);
}

#ifndef _WIN32  // a file size limit stands in for a full disk
// Saving into a slot when the disk fills up: the player is told, the state the slot held before
// is still there whole, and no half-written file is left beside it.
TEST(SaveSlotsDeathTest, AFailedSaveKeepsTheSlotsOldStateAndLeavesNoPartFile) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  testing::TempDir game, data;
  testing::WriteGameConfig(game.path(), testing::GameConfigDesc{});
  const auto run = [&] {
    platform::headless::HeadlessBackend backend;
    std::unique_ptr<Engine> engine = MakeEngine();
    Engine& e = *engine;
    e.platform = backend.Devices();
    e.pack.root = game.str();
    engine::StartUp(e);
    SaveSlots slots;
    slots.folder = data.path() / "states";
    HandleSlotKey(e, slots, '2');
    if (HandleSlotKey(e, slots, platform::kKeyF10) != "slot 2: saved at tick 0") std::_Exit(10);
    const fs::path file = slots.folder / "slot-2.state";
    std::ifstream in(file, std::ios::binary);
    const std::string before((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    in.close();
    // Only a few KiB more may be written, and the state is larger than that: the write fails.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    e.core.ticks = 99;
    for (int i = 0; i < 320 * 240; ++i) e.gfx.FrameBuffer[i] = static_cast<uint8_t>(i * 7);
    const std::string said = HandleSlotKey(e, slots, platform::kKeyF10);
    if (said.rfind("slot 2: cannot write ", 0) != 0) std::_Exit(11);
    std::ifstream again(file, std::ios::binary);
    const std::string after((std::istreambuf_iterator<char>(again)),
                            std::istreambuf_iterator<char>());
    if (after != before) std::_Exit(12);
    if (fs::exists(slots.folder / "slot-2.state.part")) std::_Exit(13);
    if (HandleSlotKey(e, slots, platform::kKeyF12) != "slot 2: loaded, tick 0") std::_Exit(14);
    std::_Exit(0);
  };
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}
#endif

// The list of slots shows the picture of the moment each state holds; an empty slot, a damaged
// file and a state of another game show as empty.
TEST(SaveSlots, TheListShowsEachSlotsPicture) {
  testing::TempDir game, other, data;
  testing::WriteGameConfig(game.path(), testing::GameConfigDesc{});
  testing::GameConfigDesc otherGame;
  otherGame.title = "Another Game";
  testing::WriteGameConfig(other.path(), otherGame);
  platform::headless::HeadlessBackend backend, otherBackend;
  std::unique_ptr<Engine> engine = MakeEngine(), otherEngine = MakeEngine();
  for (auto [en, dir, b] : {std::tuple{engine.get(), &game, &backend},
                            std::tuple{otherEngine.get(), &other, &otherBackend}}) {
    en->platform = b->Devices();
    en->pack.root = dir->str();
    engine::StartUp(*en);
  }
  Engine& e = *engine;
  SaveSlots slots;
  slots.folder = data.path() / "states";
  // Slot 2: a frame of one colour, left and right halves apart.
  graphics::SetPaletteEntry(e.gfx, 5, 10, 200, 30);
  graphics::SetPaletteEntry(e.gfx, 6, 250, 0, 90);
  for (int i = 0; i < 320 * 240; ++i) e.gfx.FrameBuffer[i] = i % 320 < 160 ? 5 : 6;
  HandleSlotKey(e, slots, '2');
  ASSERT_EQ(HandleSlotKey(e, slots, platform::kKeyF10), "slot 2: saved at tick 0");
  testing::WriteFile(slots.folder / "slot-4.state", std::string("not a state"));
  SaveSlots otherSlots{slots.folder, 6};
  ASSERT_EQ(HandleSlotKey(*otherEngine, otherSlots, platform::kKeyF10), "slot 6: saved at tick 0");
  HandleSlotKey(e, slots, '7');

  platform::SlotStrip strip;
  strip.slots[0].filled = true;  // left from an earlier list: read again
  ReadSlotPictures(e, slots, strip);
  EXPECT_EQ(strip.chosen, 7);
  for (int slot = 1; slot <= kSaveSlots; ++slot) {
    EXPECT_EQ(strip.slots[slot - 1].filled, slot == 2) << slot;
  }
  const auto& picture = strip.slots[1].picture;
  EXPECT_EQ(std::vector<uint8_t>(picture.begin(), picture.begin() + 3),
            (std::vector<uint8_t>{10, 200, 30}));
  const size_t right = (10 * 80 + 79) * 3;
  EXPECT_EQ(std::vector<uint8_t>(picture.begin() + right, picture.begin() + right + 3),
            (std::vector<uint8_t>{250, 0, 90}));
  engine::ShutDown(e);
  engine::ShutDown(*otherEngine);
}

// A slot file is outside input (copied from elsewhere): one larger than a state can be is refused
// by F12 before it is read, and the list shows it as empty, though its header is a good one.
TEST(SaveSlots, AFileLargerThanAStateCanBeIsRefusedAndNotListed) {
  testing::TempDir game, data;
  testing::WriteGameConfig(game.path(), testing::GameConfigDesc{});
  platform::headless::HeadlessBackend backend;
  std::unique_ptr<Engine> engine = MakeEngine();
  Engine& e = *engine;
  e.platform = backend.Devices();
  e.pack.root = game.str();
  engine::StartUp(e);
  SaveSlots slots;
  slots.folder = data.path() / "states";
  HandleSlotKey(e, slots, '3');
  ASSERT_EQ(HandleSlotKey(e, slots, platform::kKeyF10), "slot 3: saved at tick 0");
  fs::copy_file(slots.folder / "slot-3.state", slots.folder / "slot-5.state");
  fs::resize_file(slots.folder / "slot-5.state", engine::MaxStateSize(e) + 1);  // sparse

  e.objects.entities[9].XPos = 8;
  HandleSlotKey(e, slots, '5');
  EXPECT_EQ(HandleSlotKey(e, slots, platform::kKeyF12),
            "slot 5: not loaded: the file is larger than a save state can be");
  EXPECT_EQ(e.objects.entities[9].XPos, 8);
  platform::SlotStrip strip;
  ReadSlotPictures(e, slots, strip);
  for (int slot = 1; slot <= kSaveSlots; ++slot) {
    EXPECT_EQ(strip.slots[slot - 1].filled, slot == 3) << slot;
  }
  engine::ShutDown(e);
}

}  // namespace
}  // namespace zephrin::app
