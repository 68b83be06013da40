// Start-up selection. The menus themselves are not drawn yet: the driver does nothing.
#include "menus/start_menu.h"

#include "audio/audio.h"
#include "engine/engine.h"

namespace zephrin::menus {

void StartMenuSetup(Engine& e) {
  e.stageLoop.XScrollOffset = 0;
  e.stageLoop.YScrollOffset = 0;
  audio::StopMusic(e);
  audio::StopAllSounds(e);
  audio::FreeStageSounds(e);
  e.gfx.FadeCounter = 0;
  if (e.pack.packInUse) {
    e.config.activeList = data::kPresentation;
    e.stageLoop.StageMode = 0;
    e.core.EngineMode = engine::kModeStage;
    e.config.listPos = 0;
  } else {
    e.core.EngineMode = engine::kModeMenu;
    e.stageLoop.StageMode = 0;
  }
}

void MenuDriverStep(Engine&) {}

}  // namespace zephrin::menus
