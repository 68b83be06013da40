// Script benchmarks: the interpreter on a tight counting loop, side by side with Lua 5.4 running
// the same loop (and once more with a debug hook watching every instruction, as under the
// debugger), and the compiler on a 5,000-line script.
//
// Prints, after the table, the ratio of our loop iterations per second to Lua's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "base/trig.h"
#include "engine/engine.h"
#include "script/compiler.h"
#include "script/interpreter.h"
#include "script/script_debug.h"
#include "script/script_store.h"

#ifdef ZEPHRIN_BENCH_LUA
extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}
#endif

namespace {

namespace fs = std::filesystem;
using namespace zephrin;

// Both loops take their bound from this constant, the script as text pasted into its source and
// Lua as a call argument, so their loops/s figures compare equal work.
constexpr int kLoopCount = 10'000'000;
// Instructions one pass of the loop runs: the while test, Inc, Add, loop.
constexpr int kInstructionsPerLoop = 4;

// A game folder under the temp folder, removed at exit.
struct BenchGame {
  fs::path root;
  // Clears whatever an earlier run left at this fixed path before making the folders, so old
  // scripts cannot mix with the new ones.
  BenchGame() {
    root = fs::temp_directory_path() / "zephrin-bench-script";
    fs::remove_all(root);
    fs::create_directories(root / "Data" / "Scripts");
  }
  ~BenchGame() {
    std::error_code ec;
    // The error_code overload reports failure without throwing, which matters because an exception
    // escaping a destructor ends the program.
    fs::remove_all(root, ec);
  }
  void Write(const std::string& name, const std::string& text) const {
    // Binary mode keeps the scripts' CR LF exactly as given. The temporary stream closes at the
    // end of the statement, so the file is complete before a compile opens it.
    std::ofstream(root / "Data" / "Scripts" / name, std::ios::binary) << text;
  }
};

// The folder is made on the first call and removed by the static's destructor at normal exit, so
// benchmarks that write no script never create it.
const BenchGame& Game() {
  static const BenchGame game;
  return game;
}

// Callers write their script through Game() and then compile it by bare file name, which relies on
// pack.root pointing at that same folder.
std::unique_ptr<Engine> MakeBenchEngine() {
  std::unique_ptr<Engine> e = MakeEngine();
  e->pack.root = Game().root.string();
  base::BuildTrigTables(e->trig);
  script::ResetScriptStore(*e);
  return e;
}

// Runs the counting loop; with `hook`, as under the debugger (every instruction shown to it).
void RunWhileLoop(benchmark::State& state, script::DebugHook* hook) {
  Game().Write("Loop.txt",
               "subObjectMain\r\n"
               "TempValue0 = 0\r\n"
               "TempValue1 = 0\r\n"
               "while TempValue0 < " +
                   std::to_string(kLoopCount) +
                   "\r\n"
                   "  TempValue0++\r\n"
                   "  TempValue1 += TempValue0\r\n"
                   "loop\r\n"
                   "endsub\r\n");
  std::unique_ptr<Engine> engine = MakeBenchEngine();
  Engine& e = *engine;
  script::CompileScript(CompilerOf(e), "Loop.txt", 2);
  e.scriptWatch.hook = hook;
  const script::ScriptSub sub = e.script.objectTypes[2].Main;
  for (auto _ : state) {
    script::RunSub(e, sub, script::kSubMain);
    benchmark::DoNotOptimize(e.script.registers[1]);
  }
  if (e.script.registers[0] != kLoopCount) state.SkipWithError("the loop did not run");
  const double loops = static_cast<double>(state.iterations()) * kLoopCount;
  state.counters["loops/s"] = benchmark::Counter(loops, benchmark::Counter::kIsRate);
  state.counters["instr/s"] =
      benchmark::Counter(loops * kInstructionsPerLoop, benchmark::Counter::kIsRate);
}

void BM_ScriptWhileLoop(benchmark::State& state) {
  RunWhileLoop(state, nullptr);
}
BENCHMARK(BM_ScriptWhileLoop)->Unit(benchmark::kMillisecond);

// A hook that lets everything run: the cost of a debugger attached with no breakpoint hit.
class PassHook final : public script::DebugHook {
 public:
  void SubStarted(Engine&, script::ScriptSub, script::SubKind) override {}
  script::DebugAction BeforeInstruction(Engine& e, int32_t pos) override {
    benchmark::DoNotOptimize(e.script.codeLine[static_cast<size_t>(pos)]);
    return script::DebugAction::kRun;
  }
  void SubEnded(Engine&) override {}
};

void BM_ScriptWhileLoopWatched(benchmark::State& state) {
  PassHook hook;
  RunWhileLoop(state, &hook);
}
BENCHMARK(BM_ScriptWhileLoopWatched)->Unit(benchmark::kMillisecond);

#ifdef ZEPHRIN_BENCH_LUA
void BM_LuaWhileLoop(benchmark::State& state) {
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  const char* chunk =
      "return function(n)\n"
      "  local i, s = 0, 0\n"
      "  while i < n do\n"
      "    i = i + 1\n"
      "    s = s + i\n"
      "  end\n"
      "  return i\n"
      "end\n";
  if (luaL_loadstring(L, chunk) != LUA_OK || lua_pcall(L, 0, 1, 0) != LUA_OK) {
    state.SkipWithError("Lua chunk failed");
    lua_close(L);
    return;
  }
  const int function = luaL_ref(L, LUA_REGISTRYINDEX);
  lua_Integer result = 0;
  for (auto _ : state) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, function);
    lua_pushinteger(L, kLoopCount);
    lua_call(L, 1, 1);
    result = lua_tointeger(L, -1);
    lua_pop(L, 1);
    benchmark::DoNotOptimize(result);
  }
  if (result != kLoopCount) state.SkipWithError("the Lua loop did not run");
  const double loops = static_cast<double>(state.iterations()) * kLoopCount;
  state.counters["loops/s"] = benchmark::Counter(loops, benchmark::Counter::kIsRate);
  lua_close(L);
}
BENCHMARK(BM_LuaWhileLoop)->Unit(benchmark::kMillisecond);
#endif

// A 5,000-line script of the kinds of statement games use: aliases, subs, switches with
// labels, if/else, while loops, assignments on entity fields, calls with many operands.
std::string LongScript(int lines) {
  std::string text;
  int n = 0;
  auto line = [&](const std::string& l) {
    text += l + "\r\n";
    ++n;
  };
  // The aliases come first because the case labels below use STATE_0 to STATE_3 by name.
  for (int i = 0; i < 8; ++i) line("#alias " + std::to_string(i) + ": STATE_" + std::to_string(i));
  while (n < lines - 40) {
    line("subObjectMain");
    line("  // move and animate");
    line("  switch Object.State");
    // Each case adds nine lines, so the four make 36 lines of every block.
    for (int s = 0; s < 4; ++s) {
      line("  case STATE_" + std::to_string(s));
      line("    if Object.Value0 > " + std::to_string(10 + s));
      line("      Object.Value0 = 0");
      line("      Object.Frame++");
      line("    else");
      line("      Object.Value0 += 1");
      line("    endif");
      line("    Object.XPos += Object.Value1");
      line("    break");
    }
    line("  default");
    line("    Object.State = STATE_0");
    line("  endswitch");
    line("  TempValue0 = 0");
    line("  while TempValue0 < 4");
    line("    Object[+ArrayPos1].Value2 = Object[ArrayPos0].YPos");
    line("    DrawSpriteXY(TempValue0, Object.XPos, Object.YPos)");
    line("    TempValue0++");
    line("  loop");
    line("  InterpolateXY(TempValue1, TempValue2, Object.XPos, 0, Object.YPos, 0, 128)");
    line("  PlaySfx(3, false)");
    line("endsub");
  }
  while (n < lines) line("// padding");
  return text;
}

void BM_Compile5000Lines(benchmark::State& state) {
  Game().Write("Long.txt", LongScript(5000));
  std::unique_ptr<Engine> engine = MakeBenchEngine();
  Engine& e = *engine;
  // A game with a few dozen global variables, as real games have.
  e.config.globalCount = 40;
  for (int g = 0; g < 40; ++g) {
    std::snprintf(e.config.globalNames[g].data(), 32, "GlobalNumber%d", g);
  }
  for (auto _ : state) {
    state.PauseTiming();
    script::ResetScriptStore(e);
    state.ResumeTiming();
    script::CompileScript(CompilerOf(e), "Long.txt", 2);
    benchmark::DoNotOptimize(e.script.codeCount);
  }
  state.counters["lines/s"] = benchmark::Counter(5000.0 * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate);
  state.counters["words"] = e.script.codeCount;
}
BENCHMARK(BM_Compile5000Lines)->Unit(benchmark::kMillisecond);

// Keeps the loops-per-second figures so that the ratio can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Counters arrive here already turned into rates. Runs without "loops/s", such as the compile
  // benchmark, are passed over, and the base class still prints every run.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      const auto it = r.counters.find("loops/s");
      if (it != r.counters.end()) rates[r.benchmark_name()] = it->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> rates;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize has removed the flags it knows from argv, so anything left is a mistake and stops
  // the program before any measuring.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double ours = 0, lua = 0;
  for (const auto& [name, rate] : reporter.rates) {
    if (name.find("BM_ScriptWhileLoop") == 0) ours = rate;
    if (name.find("BM_LuaWhileLoop") == 0) lua = rate;
  }
  // A rate stays 0 when its benchmark was filtered out or Lua was not built in; the ratio is then
  // left out, which also avoids dividing by zero. For example, 50 M against 40 M prints 1.25.
  if (ours > 0 && lua > 0) {
    std::printf(
        "\nwhile loop: %.1f M iterations/s here, %.1f M in Lua 5.4: ratio %.2f "
        "(above 1 = faster than Lua)\n",
        ours / 1e6, lua / 1e6, ours / lua);
  }
  benchmark::Shutdown();
  return 0;
}
