// The demo game played with the interpreter's debug hook set, as under the debugger: every
// script then runs instruction by instruction through the hook, and each frame must be the one
// the fast loop draws.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "engine/engine.h"
#include "engine/main_loop.h"
#include "platform/frame_hash.h"
#include "platform/headless/headless.h"
#include "platform/input_script.h"
#include "script/script_debug.h"

namespace zephrin {
namespace {

namespace fs = std::filesystem;

const fs::path kDemo = fs::path(ZEPHRIN_SOURCE_DIR) / "games/demo";

// Looks at everything, changes nothing: what the debugger does between its stops.
class CountingHook final : public script::DebugHook {
 public:
  void SubStarted(Engine&, script::ScriptSub, script::SubKind) override { ++runs; }
  script::DebugAction BeforeInstruction(Engine&, int32_t) override {
    ++instructions;
    return script::DebugAction::kRun;
  }
  void SubEnded(Engine&) override { ++ended; }
  uint64_t runs = 0, instructions = 0, ended = 0;
};

std::vector<uint64_t> FrameHashes(const platform::InputScript& script, int ticks,
                                  script::DebugHook* hook) {
  std::unique_ptr<Engine> engine = MakeEngine();
  Engine& e = *engine;
  platform::headless::HeadlessBackend backend;
  backend.keepLogs = false;
  e.platform = backend.Devices();
  e.pack.root = (kDemo / "build").string();
  backend.gameFolder = e.pack.root;
  e.scriptWatch.hook = hook;
  engine::StartUp(e);
  std::vector<uint64_t> hashes;
  size_t next = 0;
  uint8_t held = 0;
  while (static_cast<int>(hashes.size()) < ticks && e.core.running != 0) {
    while (next < script.entries.size() && script.entries[next].tick <= hashes.size()) {
      held = script.entries[next++].controls;
    }
    backend.HoldControls(held, e.input.ControlMap.data());
    if (!engine::LoopIteration(e)) continue;
    hashes.push_back(platform::Fnv1a64(e.gfx.FrameBuffer.data(), e.gfx.FrameBuffer.size()));
  }
  engine::ShutDown(e);
  return hashes;
}

TEST(DebugHook, TheDemoDrawsTheSameFramesWithAHookWatchingEveryInstruction) {
  // The title, the menu, and the first act run through to its goal: every kind of script.
  std::ifstream in(kDemo / "replays" / "right-fern1.txt");
  ASSERT_TRUE(in) << "the demo's replays";
  std::stringstream text;
  text << in.rdbuf();
  platform::InputScript script;
  std::string error;
  ASSERT_TRUE(platform::ParseInputScript(text.str(), script, error)) << error;
  constexpr int kTicks = 3700;
  const std::vector<uint64_t> fast = FrameHashes(script, kTicks, nullptr);
  CountingHook hook;
  const std::vector<uint64_t> watched = FrameHashes(script, kTicks, &hook);
  ASSERT_EQ(fast.size(), static_cast<size_t>(kTicks));
  ASSERT_EQ(watched.size(), fast.size());
  for (size_t i = 0; i < fast.size(); ++i) {
    ASSERT_EQ(watched[i], fast[i]) << "frame " << i;
  }
  EXPECT_GT(hook.instructions, hook.runs * 2);
  EXPECT_EQ(hook.ended, hook.runs);
}

}  // namespace
}  // namespace zephrin
