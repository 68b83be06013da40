// The parts of the engine state that the player operations work on: the player records and
// characters, the stage they collide with and scroll, the sprite sheets they draw from, the data
// files their characters come from. The engine hands them out (PlayerOf in engine/engine.h), as
// it does for the audio operations.
#pragma once

#include "base/trig.h"
#include "data/data_pack.h"
#include "graphics/graphics_state.h"
#include "platform/platform.h"
#include "player/player_state.h"
#include "stage/stage_state.h"

namespace zephrin::player {

struct PlayerContext {
  PlayerState& players;
  stage::StageState& stage;
  graphics::GraphicsState& gfx;
  data::DataPack& pack;
  const base::TrigTables& trig;
  platform::Ui* ui;  // told about a character sheet that cannot be loaded; may be null
};

}  // namespace zephrin::player
