// Game configuration ("Data/Game/GameConfig.bin"): title, description, global variables and the
// four stage lists, plus the stage-list services the stage loader uses.
//
// File order: title, a second text nobody reads, description, object script names, variables
// (name, big-endian s32), sound effect names, players (three texts each), then the stage lists
// PRESENTATION, REGULAR, SPECIAL, BONUS, which are stored as lists 0, 1, 3, 2.
#pragma once

#include <array>
#include <cstdint>

#include "data/data_pack.h"

namespace zephrin::data {

inline constexpr char kGameConfigPath[] = "Data/Game/GameConfig.bin";
inline constexpr char kDefaultTitle[] = "Zephrin Engine";

enum StageListId : uint8_t { kPresentation = 0, kRegular = 1, kBonus = 2, kSpecial = 3 };
inline constexpr int kStageListCapacity[4] = {64, 128, 64, 64};
inline constexpr int kMaxGlobals = 256;

struct StageListEntry {
  char folder[8] = {};  // at most 7 characters
  char act[4] = {};     // at most 3 characters
};

struct StageList {
  uint8_t count = 0;  // never above the list's capacity
  std::array<StageListEntry, 128> entries = {};
};

struct GameConfig {
  char title[64] = "Zephrin Engine";  // also the window title
  char description[256] = {};
  uint8_t globalCount = 0;
  std::array<std::array<char, 32>, kMaxGlobals> globalNames = {};
  std::array<int32_t, kMaxGlobals> globalValues = {};
  std::array<StageList, 4> stageLists = {};
  uint8_t activeList = 0;      // Stage.ActiveList
  int32_t listPos = 0;         // Stage.ListPos
  int32_t actNo = 0;           // Stage.ActNo
  char currentFolder[8] = {};  // folder whose shared stage data is loaded; empty when none
};

// Reads the game configuration. When the file cannot be opened everything keeps its value.
// Counts and texts past their capacities are read through and cut.
void ReadGameConfig(GameConfig& config, DataPack& pack, const char* path = kGameConfigPath);

// Folder and act texts of entry (list, position); empty texts when the list or position lies
// outside the tables.
const StageListEntry& StageEntry(const GameConfig& config, int list, int32_t position);

// Opens "Data/Stages/" + folder + "/" + name for the entry (activeList, position).
bool OpenStageFile(const GameConfig& config, DataPack& pack, const char* name, int32_t position,
                   FileInfo& info);

// Opens "Data/Stages/" + folder + "/Act" + act + suffix and, for lists 0-3, sets actNo to what
// ParseDecimal leaves for the act text.
bool OpenActFile(GameConfig& config, DataPack& pack, const char* suffix, int32_t position,
                 FileInfo& info);

// True when the entry's folder equals the current folder; otherwise the entry's folder becomes
// current and the answer is false. Lists above 3: false, current folder unchanged.
bool StageFolderUnchanged(GameConfig& config, int32_t position);

// Empties the current stage folder so that the next stage load reloads everything.
void ForgetStageFolder(GameConfig& config);

// Skips the sections before the player entries (three texts, scripts, variables, sound effects).
// Readers of later sections call this right after opening the file.
void SkipToPlayers(DataPack& pack);

// Reads a stage choice "LIST:POS" as the tools' --stage options take it: LIST a list number 0-3
// or its name (PRESENTATION, REGULAR, BONUS, SPECIAL, any letter case), POS the entry from 0
// (at most 255). False when the text has another form.
bool ParseStageChoice(const char* text, int& list, int& pos);

}  // namespace zephrin::data
