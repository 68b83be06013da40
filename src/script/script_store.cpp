#include "script/script_store.h"

#include "engine/engine.h"

namespace zephrin::script {

void ResetScriptStore(Engine&) {}

}  // namespace zephrin::script
