// Starting straight in one stage: the state the built-in menus hand to the stage loop.
#include "engine/start_in_stage.h"

#include "data/game_config.h"
#include "engine/engine.h"
#include "player/animation.h"

namespace zephrin::engine {

int PlayerCount(Engine& e) {
  data::FileInfo info;
  if (!data::OpenFile(e.pack, data::kGameConfigPath, info)) return -1;
  data::SkipToPlayers(e.pack);
  const int count = data::ReadByte(e.pack);
  data::CloseFile(e.pack);
  return count;
}

bool StartInStage(Engine& e, uint8_t list, int pos, int player) {
  if (list > data::kSpecial || pos < 0 || pos >= e.config.stageLists[list].count) return false;
  // Character 0 of a game that lists none is allowed, as the menus allow it: no character loads.
  if (player < 0 || (player > 0 && player >= PlayerCount(e))) return false;
  player::LoadPlayerCharacter(PlayerOf(e), player, 0);
  e.config.activeList = list;
  e.config.listPos = pos;
  e.modes.StageMode = 0;  // load on the next tick
  e.modes.EngineMode = base::kModeStage;
  return true;
}

}  // namespace zephrin::engine
