// The compiled-script store.
#pragma once

namespace zephrin {
struct Engine;
}

namespace zephrin::script {

// Empties the compiled-code and jump stores, the object types and the player state subs.
void ResetScriptStore(Engine& e);

}  // namespace zephrin::script
