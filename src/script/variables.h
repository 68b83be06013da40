// Reading and writing the 131 script variables: each variable code is bound to one piece of
// engine state (entity fields, player records, registers, controls, stage and camera fields,
// globals).
#pragma once

#include <cstdint>

namespace zephrin {
struct Engine;
}

namespace zephrin::script {

// Value of variable `code` for entity number `entityNo` (the operand's entity, as its index
// selects; Global and Player.Flailing take it as their element number). Entities, globals,
// Flailing elements and players outside their tables read 0, as do codes outside 0-130.
int32_t ReadVariable(Engine& e, int code, int32_t entityNo);

// Stores `value` into variable `code`, truncated to the variable's width. Read-only variables
// ignore it; so do entities, globals, elements and players outside their tables.
void WriteVariable(Engine& e, int code, int32_t entityNo, int32_t value);

// 1 when the entity lies outside the ActiveRegion around the camera, else 0.
int32_t EntityOutOfBounds(const Engine& e, int32_t entityNo);

}  // namespace zephrin::script
