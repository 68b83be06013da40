// Built-ins of the object collision operations, on the current player's record. Each does
// nothing until the collision code lands.
#include "engine/engine.h"
#include "script/builtin_calls.h"

namespace zephrin::script {

void BuiltinPlayerObjectCollision(Engine&) {}  // C_TOUCH, C_BOX, C_PLATFORM
void BuiltinObjectTileCollision(Engine&) {}    // mode 0: object tile collision
void BuiltinObjectTileGrip(Engine&) {}         // mode 0: object tile grip

}  // namespace zephrin::script
