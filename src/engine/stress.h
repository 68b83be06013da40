// The heaviest object load the tables allow, for the worst-case benchmark and the soak's stress
// mode: every entity slot holds an object and all of them update and draw every frame.
#pragma once

#include <cstdint>

namespace zephrin {
struct Engine;
}

namespace zephrin::engine {

// Gives every empty entity slot a copy of the first object type that is not the player's (slot
// 0), placed at a random spot of the screen area from (240, 80) to (560, 320); every object is
// then made always active and the objects are spread over the draw lists. Does nothing when no
// such object exists. `seed` picks the positions, the same on every machine.
void FillEverySlot(Engine& e, uint32_t seed);

}  // namespace zephrin::engine
