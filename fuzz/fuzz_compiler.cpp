// libFuzzer target for the script compiler and the interpreter: the input is a script file
// (its first byte picks the slot it is compiled for); every sub it produces is then run, with
// a limit on loop jumps so that a script's own endless while loop ends.
//
// Build with clang (CMake adds the target then), run e.g.:
//   build/fuzz/fuzz_compiler -max_len=4096 -rss_limit_mb=2048 corpus/
#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "base/trig.h"
#include "engine/engine.h"
#include "script/compiler.h"
#include "script/interpreter.h"
#include "script/script_store.h"

#include "scratch.h"

namespace {

namespace fs = std::filesystem;
using namespace zephrin;

struct Harness {
  fs::path root;
  std::unique_ptr<Engine> engine;
  Harness() {
    root = zephrin::fuzzing::ScratchFolder("compiler");
    fs::create_directories(root / "Data" / "Scripts");
    engine = MakeEngine();
    engine->pack.root = root.string();
    base::BuildTrigTables(engine->trig);
  }
};

void RunAll(Engine& e, const script::ScriptSub& sub, script::SubKind kind) {
  if (!script::SubPresent(e.script, sub)) return;
  e.objects.runningEntity = 40;
  script::RunSub(e, sub, kind);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Harness h;  // the harness only: one engine reused across inputs
  if (size < 1 || size > 65536) return 0;
  const int slot = data[0] % 4;  // 0-1 player slots, 2-3 object types
  {
    std::FILE* f = std::fopen((h.root / "Data" / "Scripts" / "F.txt").c_str(), "wb");
    if (f == nullptr) return 0;
    std::fwrite(data + 1, 1, size - 1, f);
    std::fclose(f);
  }
  Engine& e = *h.engine;
  script::ResetScriptStore(e);
  e.script.loopLimit = 1000;
  script::CompileScript(CompilerOf(e), "F.txt", slot);
  const script::ObjectType& t = e.script.objectTypes[slot];
  RunAll(e, t.Startup, script::kSubStartup);
  RunAll(e, t.Main, script::kSubMain);
  RunAll(e, t.PlayerInteraction, script::kSubPlayerInteraction);
  RunAll(e, t.Draw, script::kSubDraw);
  if (slot <= 1) {
    const script::PlayerScript& p = e.script.playerScripts[slot];
    RunAll(e, p.PlayerMain, script::kSubMain);
    for (const script::ScriptSub& sub : p.PlayerState) RunAll(e, sub, script::kSubMain);
  }
  return 0;
}
