// The compiled-script store reset.
#include "script/script_store.h"

#include <algorithm>

#include "script/interpreter.h"
#include "state/engine_state.h"

namespace zephrin::script {

void ResetScriptStore(Engine& e) {
  ScriptState& s = e.script;
  // Only the compiler writes the stores, each below its count, so the words from the counts on
  // are still clear. Stage loads reset the store every time: the whole of it is 1 MiB of code
  // words and 3 MiB of translations, most of it never used.
  ClearTranslations(s);  // before codeCount goes back to 0: it bounds the translations
  std::fill_n(s.ScriptCode.begin(), std::clamp(s.codeCount, 0, kScriptCodeSize), 0);
  std::fill_n(s.codeLine.begin(), std::clamp(s.codeCount, 0, kScriptCodeSize), 0);
  std::fill_n(s.JumpTable.begin(), std::clamp(s.jumpCount, 0, kJumpTableSize), 0);
  s.codeCount = 0;
  s.jumpCount = 0;
  s.compiledFileCount = 0;
  ++e.scriptWatch.codeGeneration;
  e.objects.spriteFrameCount = 0;
  for (ObjectType& t : s.objectTypes) {
    t.sheet = 0;
    t.frameCount = 0;
    t.frames = 0;
    t.Main = t.PlayerInteraction = t.Draw = t.Startup = ScriptSub{};
  }
  // The PlayerMain subs are left as they are: a player script compiled again sets its own.
  for (PlayerScript& p : s.playerScripts) p.PlayerState.fill(ScriptSub{});
}

}  // namespace zephrin::script
