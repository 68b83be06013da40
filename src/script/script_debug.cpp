// The watched run of a sub and the line table's look-ups.
#include "script/script_debug.h"

#include "script/interpreter.h"
#include "state/engine_state.h"

namespace zephrin::script {

void RunWatched(Engine& e, ScriptSub sub, SubKind kind, DebugHook& hook) {
  ScriptState& s = e.script;
  if (sub.code < 0 || sub.code > kScriptCodeSize) return;
  s.controlTop = 0;
  s.subKind = kind;
  s.codeBase = sub.code;
  s.jumpBase = sub.jump;
  uint32_t loopsLeft = s.loopLimit;
  hook.SubStarted(e, sub, kind);
  // The hook sees the `End` word too: it is the sub's "endsub" line, where a step can stop.
  int32_t pos = sub.code;
  while (pos >= 0) {
    if (hook.BeforeInstruction(e, pos) == DebugAction::kEndRun) break;
    pos = StepInstruction(e, pos, loopsLeft);
  }
  hook.SubEnded(e);
}

int32_t LineAt(const ScriptState& s, int32_t pos) {
  if (pos < 0 || pos > kScriptCodeSize) return 0;
  return s.codeLine[static_cast<size_t>(pos)];
}

const CompiledFile* FileAt(const ScriptState& s, int32_t pos) {
  // Files are stored in code order: the last one starting at or before `pos` holds it, if its
  // range reaches that far.
  for (int32_t i = s.compiledFileCount - 1; i >= 0; --i) {
    const CompiledFile& f = s.compiledFiles[static_cast<size_t>(i)];
    if (f.codeStart <= pos) return pos < f.codeEnd ? &f : nullptr;
  }
  return nullptr;
}

}  // namespace zephrin::script
