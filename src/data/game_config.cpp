// Game configuration reader and the stage-list services.
#include "data/game_config.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "data/text.h"

namespace zephrin::data {
namespace {

// File order of the list blocks: PRESENTATION, REGULAR, SPECIAL, BONUS.
constexpr int kFileListOrder[4] = {kPresentation, kRegular, kSpecial, kBonus};

const StageListEntry kEmptyEntry = {};

void SkipVariables(DataPack& pack) {
  const uint8_t count = ReadByte(pack);
  for (int i = 0; i < count; ++i) {
    SkipText(pack);
    SkipBytes(pack, 4);
  }
}

void SkipTexts(DataPack& pack, int perEntry) {
  const uint8_t count = ReadByte(pack);
  for (int i = 0; i < count * perEntry; ++i) SkipText(pack);
}

}  // namespace

void SkipToPlayers(DataPack& pack) {
  SkipText(pack);
  SkipText(pack);
  SkipText(pack);
  SkipTexts(pack, 1);  // object scripts
  SkipVariables(pack);
  SkipTexts(pack, 1);  // sound effects
}

void ReadGameConfig(GameConfig& config, DataPack& pack, const char* path) {
  FileInfo info;
  if (!OpenFile(pack, path, info)) return;

  ReadText(pack, config.title);
  SkipText(pack);
  ReadText(pack, config.description);
  SkipTexts(pack, 1);

  config.globalCount = 0;
  const uint8_t variables = ReadByte(pack);
  for (int i = 0; i < variables; ++i) {
    const int slot = config.globalCount++;
    ReadText(pack, config.globalNames[slot].data(), config.globalNames[slot].size());
    uint32_t v = static_cast<uint32_t>(ReadByte(pack)) << 24;
    v |= static_cast<uint32_t>(ReadByte(pack)) << 16;
    v |= static_cast<uint32_t>(ReadByte(pack)) << 8;
    v |= ReadByte(pack);
    config.globalValues[slot] = static_cast<int32_t>(v);
  }

  SkipTexts(pack, 1);  // sound effects
  SkipTexts(pack, 3);  // players

  for (int list : kFileListOrder) {
    StageList& sl = config.stageLists[list];
    const uint8_t count = ReadByte(pack);
    const int capacity = kStageListCapacity[list];
    sl.count = count > capacity ? static_cast<uint8_t>(capacity) : count;
    for (int i = 0; i < count; ++i) {
      if (i < capacity) {
        ReadText(pack, sl.entries[i].folder);
        ReadText(pack, sl.entries[i].act);
      } else {
        SkipText(pack);
        SkipText(pack);
      }
      SkipText(pack);      // display name
      SkipBytes(pack, 1);  // mark
    }
  }
  CloseFile(pack);
}

const StageListEntry& StageEntry(const GameConfig& config, int list, int32_t position) {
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
  if (list < 0 || length == 0 || length > 3 || std::strspn(digits, "0123456789") != length) {
    return false;
  }
  pos = std::atoi(digits);
  return pos <= 255;
}

}  // namespace zephrin::data
