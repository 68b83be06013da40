// The layout of the one engine state: every table of the engine as a plain member of `Engine`,
// grouped by subsystem, and the bundles of parts that the operations of each subsystem take.
// Nothing here runs: this header holds only the state, so that the script layer, which reads and
// writes variables of every subsystem, sees the tables without seeing the engine's operations
// above it (those are in engine/). Made once on the heap (the graphics memory alone is 4 MiB) by
// engine::MakeEngine; two engines can live side by side in one process.
#pragma once

#include <array>
#include <cstdint>

#include "audio/audio.h"
#include "base/modes.h"
#include "base/trig.h"
#include "data/data_pack.h"
#include "data/game_config.h"
#include "graphics/graphics_state.h"
#include "input/input.h"
#include "menus/menu_context.h"
#include "menus/menu_state.h"
#include "objects/object_state.h"
#include "platform/platform.h"
#include "platform/shell_state.h"
#include "player/player_context.h"
#include "player/player_state.h"
#include "script/compiler.h"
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

// The stage timer and the pause switch of the stage loop (engine/stage_loop.h).
struct StageLoopState {
  uint8_t TimeEnabled = 0;
  uint8_t frameCount = 0;  // frames within the current second, 0-59
  uint8_t MilliSeconds = 0;
  uint8_t Seconds = 0;
  uint8_t Minutes = 0;
  uint8_t PauseEnabled = 0;
};

inline constexpr int kMaxPresentWidth = 640;
inline constexpr int kMaxPresentHeight = 480;

// The converted picture (engine/present.h), kept in the engine so that presenting allocates
// nothing.
struct PresentState {
  // Doubled layout (640x480, each frame pixel a 2x2 block) instead of single (320x240). Set by
  // the display settings: windowed at 640x480 or full screen at 640x480.
  bool doubled = false;
  // Room for the largest layout at 32 bits; 16-bit and 8-bit pictures use its start.
  alignas(16) std::array<uint8_t, kMaxPresentWidth* kMaxPresentHeight* 4> pixels = {};
  // The 8-bit display's palette as 0x00RRGGBB, taken from the ColourRGB form in use.
  std::array<uint32_t, 256> palette8 = {};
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
  return {e.stage, e.gfx, e.pack, e.config, e.objects, e.players, AudioOf(e)};
}

// The engine's parts that the start-up selection and the built-in menus use.
inline menus::MenuContext MenusOf(Engine& e) {
  return {e.menus,  e.modes, e.input,    e.gfx,       e.pack,
          e.config, e.stage, AudioOf(e), PlayerOf(e), e.platform.ui};
}

// The engine's parts that the script compiler uses.
inline script::CompilerContext CompilerOf(Engine& e) {
  return {e.script, e.scriptWatch, e.pack, e.config};
}

}  // namespace zephrin
