// Object cycle (not filled in yet).
#include "objects/object_cycle.h"

#include "engine/engine.h"

namespace zephrin::objects {

void RunStartupSubs(Engine&) {}

void UpdateObjects(Engine&) {}

void DrawObjectList(Engine&, int) {}

}  // namespace zephrin::objects
