// The object cycle: startup subs when a stage begins, the per-frame update pass, and the draw
// pass of one draw list. A driver above the script interpreter and the player steps, so it lives
// with the engine; its operations keep the namespace of the entity table they walk.
#pragma once

namespace zephrin {
struct Engine;
}

namespace zephrin::engine {

// Runs every type's Startup sub once, as entity 0. Called by the stage loader.
void RunStartupSubs(Engine& e);

// One frame of Main and PlayerInteraction subs for every active entity, and the draw lists.
void UpdateObjects(Engine& e);

// Runs the Draw subs of the entities in draw list `list` (0-6).
void DrawObjectList(Engine& e, int list);

}  // namespace zephrin::engine
