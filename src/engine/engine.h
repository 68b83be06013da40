// The one engine state. Every table of the engine is a plain member here, grouped by subsystem;
// operations are free functions over the parts they need. Made once on the heap (the graphics
// memory alone is 4 MiB); two engines can live side by side in one process.
#pragma once

#include <cstdint>
#include <memory>

#include "audio/audio.h"
#include "base/modes.h"
#include "base/trig.h"
#include "data/data_pack.h"
#include "data/game_config.h"
#include "engine/present.h"
#include "engine/stage_loop.h"
#include "graphics/graphics_state.h"
#include "input/input.h"
#include "menus/menu_context.h"
#include "menus/menu_state.h"
#include "objects/object_state.h"
#include "platform/platform.h"
#include "platform/shell_state.h"
#include "player/player_context.h"
#include "player/player_state.h"
#include "script/script_state.h"
#include "stage/stage_context.h"
#include "stage/stage_state.h"

namespace zephrin {

namespace engine {

struct FrameClock {
  bool highResolution = false;
  uint32_t period = 8;  // counter units per tick; the millisecond fallback keeps 8
  uint64_t nextTick = 0;
};

struct CoreState {
  uint8_t running = 1;
  FrameClock clock;
  uint64_t ticks = 0;  // ticks run so far (not engine state that games see)
};

}  // namespace engine

struct Engine {
  data::DataPack pack;
  data::GameConfig config;
  base::TrigTables trig;
  base::ModeState modes;
  engine::CoreState core;
  engine::StageLoopState stageLoop;
  input::InputState input;
  graphics::GraphicsState gfx;
  script::ScriptState script;
  script::ScriptWatch scriptWatch;  // the author's tools' hook: not saved with the state
  objects::ObjectState objects;
  player::PlayerState players;
  stage::StageState stage;
  menus::MenuState menus;
  audio::AudioState audio;
  platform::Platform platform;
  engine::PresentState present;
  platform::ShellState shell;
};

// The engine's parts that the audio operations use.
inline audio::AudioContext AudioOf(Engine& e) {
  return {e.audio, e.pack, e.platform.audio};
}

// The engine's parts that the player operations use.
inline player::PlayerContext PlayerOf(Engine& e) {
  return {e.players, e.stage, e.gfx, e.pack, e.trig, e.platform.ui};
}

// The engine's parts that the stage loader and the layer drawer use.
inline stage::StageContext StageOf(Engine& e) {
  return {e.stage, e.gfx, e.pack, e.config, e.objects, e.players, e.audio};
}

// The engine's parts that the start-up selection and the built-in menus use.
inline menus::MenuContext MenusOf(Engine& e) {
  return {e.menus,  e.modes, e.input,    e.gfx,       e.pack,
          e.config, e.stage, AudioOf(e), PlayerOf(e), e.platform.ui};
}

// A fresh engine with every table at its initial value, not yet started.
std::unique_ptr<Engine> MakeEngine();

// Turns `e` back into a fresh engine in the memory it already has: closes its files, then builds
// the same initial values MakeEngine gives. Much cheaper than a new engine (no new pages to map),
// for callers that run many short sessions one after another. The platform devices and the game
// folder must be set again afterwards.
void ResetEngine(Engine& e);

}  // namespace zephrin
