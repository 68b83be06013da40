// The parts of the engine state that the start-up selection and the built-in menus work on: the
// text menus, the controls they read, the picture and sprite sheets they draw with, the game
// configuration and its stage lists, the modes they switch, and the sound and player character
// they reset. The engine hands them out (MenusOf in engine/engine.h).
#pragma once

#include "audio/audio.h"
#include "base/modes.h"
#include "data/data_pack.h"
#include "data/game_config.h"
#include "graphics/graphics_state.h"
#include "input/input.h"
#include "menus/menu_state.h"
#include "platform/platform.h"
#include "player/player_context.h"
#include "stage/stage_state.h"

namespace zephrin::menus {

struct MenuContext {
  MenuState& menus;
  base::ModeState& modes;
  input::InputState& input;
  graphics::GraphicsState& gfx;
  data::DataPack& pack;
  data::GameConfig& config;
  stage::StageState& stage;      // the scroll offsets go back to 0
  audio::AudioContext audio;     // music and effects stop
  player::PlayerContext player;  // the chosen character is loaded
  platform::Ui* ui;
};

}  // namespace zephrin::menus
