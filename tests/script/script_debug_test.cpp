// The line table and the debug hook: lines and files of compiled positions, a watched run that
// gives the fast loop's results, the hook seeing each line as it runs and ending a run early.
#include "script/script_debug.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/save_state.h"
#include "script_fixture.h"

namespace zephrin::script {
namespace {

// Records the line of every instruction it sees; ends the run after `budget` of them when set.
class TraceHook final : public DebugHook {
 public:
  void SubStarted(Engine&, ScriptSub sub, SubKind kind) override {
    started.push_back(sub.code);
    kinds.push_back(kind);
  }
  DebugAction BeforeInstruction(Engine& e, int32_t pos) override {
    lines.push_back(LineAt(e.script, pos));
    if (budget > 0 && --budget == 0) return DebugAction::kEndRun;
    return DebugAction::kRun;
  }
  void SubEnded(Engine&) override { ++ended; }

  std::vector<int32_t> started;
  std::vector<SubKind> kinds;
  std::vector<int32_t> lines;
  int ended = 0;
  int budget = 0;
};

class ScriptDebugTest : public ScriptTest {};

TEST_F(ScriptDebugTest, LineTableNamesTheLineOfEachInstruction) {
  Compile("Lines.txt", {"// a comment line",   // 1
                        "#alias 3: THREE",     // 2
                        "subObjectMain",       // 3
                        "",                    // 4
                        "TempValue0 = THREE",  // 5
                        "if TempValue0 > 2",   // 6
                        "  TempValue1++",      // 7
                        "else",                // 8
                        "  TempValue1--",      // 9
                        "endif",               // 10
                        "switch TempValue0",   // 11
                        "case 3",              // 12
                        "  TempValue2 = 9",    // 13
                        "  break",             // 14
                        "endswitch",           // 15
                        "endsub",              // 16
                        "subObjectDraw",       // 17
                        "TempValue3 = 1",      // 18
                        "endsub"});            // 19
  std::vector<int32_t> lines;
  for (int32_t pos = 0; pos < e.script.codeCount; ++pos) {
    if (LineAt(e.script, pos) != 0) lines.push_back(LineAt(e.script, pos));
  }
  EXPECT_EQ(lines, (std::vector<int32_t>{5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 18, 19}));
  EXPECT_EQ(LineAt(e.script, e.script.objectTypes[2].Draw.code), 18);
  EXPECT_EQ(LineAt(e.script, -1), 0);
  EXPECT_EQ(LineAt(e.script, kScriptCodeSize + 1), 0);

  // A second file follows the first; a position past the code belongs to none.
  const int32_t firstEnd = e.script.codeCount;
  Compile("Other.txt", {"subObjectMain", "TempValue0 = 1", "endsub"}, 3);
  ASSERT_EQ(e.script.compiledFileCount, 2);
  const CompiledFile* first = FileAt(e.script, 0);
  const CompiledFile* second = FileAt(e.script, firstEnd);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_STREQ(first->name, "Lines.txt");
  EXPECT_EQ(first->type, 2);
  EXPECT_STREQ(second->name, "Other.txt");
  EXPECT_EQ(second->type, 3);
  EXPECT_EQ(FileAt(e.script, e.script.codeCount), nullptr);

  // A store reset forgets lines and files and tells tools that positions changed.
  const uint32_t generation = e.scriptWatch.codeGeneration;
  ResetScriptStore(e);
  EXPECT_EQ(e.script.compiledFileCount, 0);
  EXPECT_EQ(LineAt(e.script, 0), 0);
  EXPECT_NE(e.scriptWatch.codeGeneration, generation);
}

TEST_F(ScriptDebugTest, WatchedRunGivesTheFastLoopsResultsAndSeesEachLine) {
  // Loops, a switch, nested ifs and indexed writes: what the fast loop and the generic decoder
  // both handle, each its own way.
  const std::vector<std::string> body = {
      "TempValue0 = 0",                       // 2
      "while TempValue0 < 3",                 // 3
      "  TempValue0++",                       // 4
      "  if TempValue0 == 2",                 // 5
      "    Object[+1].Value1 += TempValue0",  // 6
      "  else",                               // 7
      "    Object.Value0 += 10",              // 8
      "  endif",                              // 9
      "loop",                                 // 10
      "switch TempValue0",                    // 11
      "case 3",                               // 12
      "  TempValue5 = 33",                    // 13
      "  break",                              // 14
      "default",                              // 15
      "  TempValue5 = 1",                     // 16
      "endswitch",                            // 17
  };
  e.objects.runningEntity = 40;
  Run(body);
  const auto fastRegisters = e.script.registers;
  const int32_t fastValue0 = Entity(40).Values[0], fastValue1 = Entity(41).Values[1];
  ASSERT_EQ(Temp(5), 33);
  ASSERT_EQ(fastValue0, 20);

  e.script.registers = {};
  Entity(40).Values[0] = 0;
  Entity(41).Values[1] = 0;
  TraceHook hook;
  e.scriptWatch.hook = &hook;
  Run(body);
  e.scriptWatch.hook = nullptr;
  EXPECT_EQ(e.script.registers, fastRegisters);
  EXPECT_EQ(Entity(40).Values[0], fastValue0);
  EXPECT_EQ(Entity(41).Values[1], fastValue1);
  EXPECT_EQ(hook.started, std::vector<int32_t>{e.script.objectTypes[2].Main.code});
  EXPECT_EQ(hook.kinds, std::vector<SubKind>{kSubMain});
  EXPECT_EQ(hook.ended, 1);
  // Every instruction in the order it ran, the `End` of "endsub" last.
  EXPECT_EQ(hook.lines, (std::vector<int32_t>{2,  3, 4, 5, 8, 9, 10, 3, 4,  5,  6,  7,
                                              10, 3, 4, 5, 8, 9, 10, 3, 11, 13, 14, 18}));
}

TEST_F(ScriptDebugTest, HookEndsARunThatWouldNotEnd) {
  TraceHook hook;
  hook.budget = 100;
  e.scriptWatch.hook = &hook;
  Run({"while TempValue0 == 0", "  TempValue1++", "loop", "TempValue2 = 5"});
  e.scriptWatch.hook = nullptr;
  EXPECT_EQ(hook.lines.size(), 100u);
  EXPECT_EQ(hook.ended, 1);
  EXPECT_EQ(Temp(1), 33);  // 100 instructions: the test, Inc, loop 33 times, then a test
  EXPECT_EQ(Temp(2), 0);   // what follows the loop never ran
}

TEST_F(ScriptDebugTest, ASaveStateLeavesTheHookOutAndALoadKeepsTheOneAttached) {
  Compile("Saved.txt", {"subObjectMain", "TempValue0 = 4", "endsub"});
  TraceHook saved, attached;
  e.scriptWatch.hook = &saved;
  std::vector<uint8_t> bytes;
  engine::SaveState(e, bytes);
  e.scriptWatch.hook = &attached;
  const uint32_t generation = e.scriptWatch.codeGeneration;
  std::string error;
  ASSERT_TRUE(engine::LoadState(e, bytes.data(), bytes.size(), error)) << error;
  EXPECT_EQ(e.scriptWatch.hook, &attached);
  EXPECT_NE(e.scriptWatch.codeGeneration, generation);  // positions kept by tools are stale
  // The line table came back with the code it describes.
  EXPECT_EQ(LineAt(e.script, e.script.objectTypes[2].Main.code), 2);
  RunSub(e, e.script.objectTypes[2].Main, kSubMain);
  e.scriptWatch.hook = nullptr;
  EXPECT_EQ(attached.lines, (std::vector<int32_t>{2, 3}));
  EXPECT_TRUE(saved.lines.empty());
}

}  // namespace
}  // namespace zephrin::script
