// Game configuration reader and the stage-list services.
#include "data/game_config.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "data/game_config_layout.h"
#include "data/text.h"

namespace zephrin::data {
namespace {

// Turns the game configuration file into the tables of a GameConfig and answers the stage loader's
// questions from them. ReadGameConfig opens the file and lets WalkGameConfig push its parts into a
// ConfigSink, which stores a part or reads past it. The functions that build stage paths or
// compare folders go through StageEntry, which hands out this empty entry for a list or position
// outside the tables. They work on activeList, which nothing here changes.
const StageListEntry kEmptyEntry = {};

// Keeps the title, description, variables and the stage lists' folder and act texts, cut at
// their tables' capacities; counts past a list's capacity are read through.
struct ConfigSink : SkipGameConfigParts {
  GameConfig& config;
  explicit ConfigSink(GameConfig& c) : config(c) {}

  // Hides the base's method instead of overriding it, as nothing here is virtual. The walk is a
  // template on the sink's type, so a method whose name does not match the walk's call is left out
  // without an error and its part is skipped.
  void Title(PackBytes& in) { ReadText(in.pack, config.title); }
  void Description(PackBytes& in) { ReadText(in.pack, config.description); }
  void GlobalName(PackBytes& in, int i) {
    ReadText(in.pack, config.globalNames[i].data(), config.globalNames[i].size());
    // The file's count is one byte, so i + 1 is at most 255 and fits.
    config.globalCount = static_cast<uint8_t>(i + 1);
  }
  void GlobalValue(int i, int32_t v) { config.globalValues[i] = v; }
  void StageCount(PackBytes&, int list, int count) {
    const int capacity = kStageListCapacity[list];
    config.stageLists[list].count = static_cast<uint8_t>(count > capacity ? capacity : count);
  }
  void StageFolder(PackBytes& in, int list, int i) {
    if (i < kStageListCapacity[list]) {
      ReadText(in.pack, config.stageLists[list].entries[i].folder);
    } else {
      // The text must still be consumed, or the act text after it would be read from the wrong
      // byte.
      SkipText(in.pack);
    }
  }
  void StageAct(PackBytes& in, int list, int i) {
    if (i < kStageListCapacity[list]) {
      ReadText(in.pack, config.stageLists[list].entries[i].act);
    } else {
      SkipText(in.pack);
    }
  }
};

}  // namespace

// Leaves the player count as the next byte, where WalkGameConfigPlayers starts.
void SkipToPlayers(DataPack& pack) {
  PackBytes in{pack};
  SkipGameConfigParts skip;
  WalkGameConfigHead(in, skip);
}

void ReadGameConfig(GameConfig& config, DataPack& pack, const char* path) {
  FileInfo info;
  if (!OpenFile(pack, path, info)) return;
  // Reset only once the file is open, so a missing file keeps the old variables. GlobalName raises
  // it again, and a file without variables leaves 0.
  config.globalCount = 0;
  PackBytes in{pack};
  ConfigSink sink(config);
  WalkGameConfig(in, sink);
  CloseFile(pack);
}

const StageListEntry& StageEntry(const GameConfig& config, int list, int32_t position) {
  // The limit is the capacity, not the count: in list 0 position 63 is served even when fewer
  // entries were read, while 64 gives the empty entry although the array has 128 slots.
  if (list < 0 || list > 3 || position < 0 || position >= kStageListCapacity[list]) {
    return kEmptyEntry;
  }
  return config.stageLists[list].entries[position];
}

bool OpenStageFile(const GameConfig& config, DataPack& pack, const char* name, int32_t position,
                   FileInfo& info) {
  char path[kPathSize * 2] = "Data/Stages/";
  if (config.activeList <= 3) {
    TextAppend(path, StageEntry(config, config.activeList, position).folder);
  }
  TextAppend(path, "/");
  TextAppend(path, name);
  return OpenFile(pack, path, info);
}

bool OpenActFile(GameConfig& config, DataPack& pack, const char* suffix, int32_t position,
                 FileInfo& info) {
  const StageListEntry& entry = StageEntry(config, config.activeList, position);
  char path[kPathSize * 2] = "Data/Stages/";
  TextAppend(path, entry.folder);
  TextAppend(path, "/Act");
  TextAppend(path, entry.act);
  TextAppend(path, suffix);
  // actNo is set before the open, so it changes even when the file is not there.
  if (config.activeList <= 3) {
    int32_t act = 0;
    ParseDecimal(entry.act, act);
    config.actNo = act;
  }
  return OpenFile(pack, path, info);
}

bool StageFolderUnchanged(GameConfig& config, int32_t position) {
  if (config.activeList > 3) return false;
  const StageListEntry& entry = StageEntry(config, config.activeList, position);
  if (TextEqual(config.currentFolder, entry.folder)) return true;
  TextCopy(config.currentFolder, entry.folder);
  return false;
}

void ForgetStageFolder(GameConfig& config) {
  config.currentFolder[0] = 0;
}

bool ParseStageChoice(const char* text, int& list, int& pos) {
  static constexpr const char* kNames[4] = {"PRESENTATION", "REGULAR", "BONUS", "SPECIAL"};
  const char* colon = std::strchr(text, ':');
  if (colon == nullptr) return false;
  const size_t nameLength = static_cast<size_t>(colon - text);
  list = -1;
  // For "bonus:12" nameLength is 5, which only kNames[2] shares, so list becomes 2 and pos 12.
  for (int i = 0; i < 4; ++i) {
    const bool byNumber = nameLength == 1 && text[0] == static_cast<char>('0' + i);
    bool byName = std::strlen(kNames[i]) == nameLength;
    for (size_t k = 0; byName && k < nameLength; ++k) {
      byName = std::toupper(static_cast<unsigned char>(text[k])) == kNames[i][k];
    }
    if (byNumber || byName) list = i;
  }
  const char* digits = colon + 1;
  const size_t length = std::strlen(digits);
  // Three digits at most keep atoi from overflowing; "999" passes here and fails the 255 limit
  // below, with pos already written.
  if (list < 0 || length == 0 || length > 3 || std::strspn(digits, "0123456789") != length) {
    return false;
  }
  pos = std::atoi(digits);
  return pos <= 255;
}

}  // namespace zephrin::data
