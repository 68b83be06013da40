// Starting straight in one stage: the state the built-in menus hand to the stage loop.
#include "engine/start_in_stage.h"

#include <string>

#include "data/game_config.h"
#include "engine/engine.h"
#include "player/animation.h"

namespace zephrin::engine {

int PlayerCount(Engine& e) {
  data::FileInfo info;
  if (!data::OpenFile(e.pack, data::kGameConfigPath, info)) return -1;
  // The count is read from wherever the pack's read position stands, so the skip has to come
  // first.
  data::SkipToPlayers(e.pack);
  const int count = data::ReadByte(e.pack);
  data::CloseFile(e.pack);
  return count;
}

bool StartInStage(Engine& e, uint8_t list, int pos, int player) {
  // The list number is tested first because it then indexes stageLists. With a count of 3,
  // positions 0 to 2 pass.
  if (list > data::kSpecial || pos < 0 || pos >= e.config.stageLists[list].count) return false;
  // Character 0 of a game that lists none is allowed, as the menus allow it: no character loads.
  if (player < 0 || (player > 0 && player >= PlayerCount(e))) return false;
  // Every refusal is behind us here, so a false return leaves the engine as it was. The character
  // goes into slot 0 whatever its number.
  player::LoadPlayerCharacter(PlayerOf(e), player, 0);
  e.config.activeList = list;
  e.config.listPos = pos;
  e.modes.StageMode = 0;  // load on the next tick
  e.modes.EngineMode = base::kModeStage;
  return true;
}

std::string StageChoiceProblem(Engine& e, const std::string& stage, uint8_t list, int pos,
                               int player) {
  static constexpr const char* kListNames[] = {"PRESENTATION", "REGULAR", "BONUS", "SPECIAL"};
  // Unlike StartInStage, the configuration is opened even for character 0, so a game without one
  // is reported first.
  const int players = PlayerCount(e);
  if (players < 0) return "--stage " + stage + ": the game has no Data/Game/GameConfig.bin";
  // With 4 characters, player 4 gives "the game has 4 characters (0 to 3)"; with none, the range
  // is left out.
  if (player < 0 || (player > 0 && player >= players)) {
    return "--player " + std::to_string(player) + ": the game has " + std::to_string(players) +
           (players == 1 ? " character" : " characters") +
           (players > 0 ? " (0 to " + std::to_string(players - 1) + ")" : "");
  }
  // Must stay ahead of the lookups below, since `list` indexes both stageLists and kListNames.
  if (list > data::kSpecial) return "--stage " + stage + ": there are only lists 0 to 3";
  const int count = e.config.stageLists[list].count;
  if (pos >= 0 && pos < count) return "";
  const std::string where = "--stage " + stage + ": the " + kListNames[list] + " list (" +
                            std::to_string(list) + ") holds ";
  if (count == 0) return where + "no stages";
  if (count == 1) return where + "1 stage, position 0";
  return where + std::to_string(count) + " stages, positions 0 to " + std::to_string(count - 1);
}

}  // namespace zephrin::engine
