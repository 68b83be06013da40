// The parts of the engine state that the stage loader and the layer drawer work on. The engine
// hands them out (StageOf in engine/engine.h), as it does for the audio operations.
#pragma once

#include "audio/audio.h"
#include "data/data_pack.h"
#include "data/game_config.h"
#include "graphics/graphics_state.h"
#include "objects/object_state.h"
#include "player/player_state.h"
#include "stage/stage_state.h"

namespace zephrin::stage {

struct StageContext {
  StageState& stage;
  graphics::GraphicsState& gfx;
  data::DataPack& pack;
  data::GameConfig& config;
  objects::ObjectState& objects;  // the loader places the act's objects
  player::PlayerState& players;   // and player 0's start
  audio::AudioContext audio;      // the stage's sound effects go after the global ones
};

}  // namespace zephrin::stage
