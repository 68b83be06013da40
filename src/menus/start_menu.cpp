// Start-up selection. The menus themselves are not drawn yet: the driver only clears the screen.
#include "menus/start_menu.h"

#include "audio/audio.h"
#include "engine/engine.h"
#include "graphics/palette.h"
#include "graphics/sprite_sheets.h"
#include "player/animation.h"

namespace zephrin::menus {

void StartMenuSetup(Engine& e) {
  e.stageLoop.XScrollOffset = 0;
  e.stageLoop.YScrollOffset = 0;
  audio::StopMusic(e);
  audio::StopAllSounds(e);
  audio::FreeStageSounds(e);
  e.gfx.FadeCounter = 0;
  graphics::ClearSpriteSheets(e.gfx);
  graphics::LoadPalette(e.gfx, e.pack, "Data/Palettes/MasterPalette.act", 0, 256);
  if (e.pack.packInUse) {
    for (script::PlayerScript& ps : e.script.playerScripts) ps.scriptName[0] = 0;
    player::LoadPlayerCharacter(e, 0, 0);
    e.config.activeList = data::kPresentation;
    e.stageLoop.StageMode = 0;
    e.core.EngineMode = engine::kModeStage;
    e.config.listPos = 0;
  } else {
    e.core.EngineMode = engine::kModeMenu;
    graphics::LoadGifSheet(e, "Data/Game/SystemText.gif", 0);
    e.stageLoop.StageMode = 0;
  }
}

void MenuDriverStep(Engine& e) {
  graphics::ClearScreen(e.gfx, 240);
}

}  // namespace zephrin::menus
