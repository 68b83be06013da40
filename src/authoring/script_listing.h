// A readable listing of compiled script code, for `zephrin-tool compile --listing`: per sub, each
// instruction's position, source line, opcode name and operands as the script would name them,
// and the jump record a block statement made.
#pragma once

#include <string>

#include "data/game_config.h"
#include "script/script_state.h"

namespace zephrin::authoring {

// The subs compiled for object type `slot` (and, for slots 0 and 1, the player subs), in code
// order. `config` names the global variables (`Global[3]` is listed as `Global[3] (Score)`).
// Positions are ScriptCode indexes; jump targets are shown relative to their sub, as the
// records hold them. A word the decoder does not expect ends that sub's listing with a note.
std::string ScriptListing(const script::ScriptState& s, const data::GameConfig& config, int slot);

}  // namespace zephrin::authoring
