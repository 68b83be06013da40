// The compiled-script store reset.
#include "script/script_store.h"

#include "engine/engine.h"
#include "script/interpreter.h"

namespace zephrin::script {

void ResetScriptStore(Engine& e) {
  ScriptState& s = e.script;
  ClearTranslations(s);  // before codeCount goes back to 0: it bounds the translations
  s.ScriptCode.fill(0);
  s.JumpTable.fill(0);
  s.codeCount = 0;
  s.jumpCount = 0;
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
