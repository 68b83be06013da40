// A stage folder from Tiled maps: the tileset picture becomes "16x16Tiles.gif", its collision
// pictures "CollisionMasks.bin", the maps' cells are packed into 128 x 128 chunks
// ("128x128Tiles.bin", deduplicated, at most 512), the background layers of one map become
// "Backgrounds.bin", each act map its "Act*.bin", and the stage's scripts, sounds and colours
// "StageConfig.bin". The map conventions are those of docs/tools.md.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>

#include "authoring/stage_files.h"

namespace zephrin::authoring {

struct StageSources {
  std::vector<std::pair<std::string, std::filesystem::path>> acts;  // act text, map
  bool sharedScripts = true;
  std::vector<std::string> sharedScriptNames;  // the game configuration's object scripts
  std::vector<std::string> scripts;            // the stage's own
  std::vector<std::string> sounds;
  std::array<Rgb, 32> colours = {};                  // palette entries 96-127
  std::vector<std::filesystem::path> collision;      // planes A and B; empty: from the tileset
  std::optional<std::filesystem::path> backgrounds;  // default: the first act's map
};

struct StageBuild {
  std::map<std::string, Bytes> files;         // file name in the stage folder -> contents
  std::vector<std::filesystem::path> inputs;  // every file read (maps, tilesets, pictures)
  int chunks = 0;                             // chunks used, the empty chunk 0 included
  int tiles = 0;                              // engine tiles, the empty tile 0 included
  // The act files ("Act1.bin") whose map says it has no player on purpose (bool noPlayer).
  std::vector<std::string> actsWithoutPlayer;
};

// Throws AuthoringError naming the file and position of the first problem.
StageBuild BuildStage(const StageSources& sources, Warnings& warnings);

// The object type number of each type name a map may use ("Player" and the script names
// without folder and extension), as the stage loader numbers the scripts.
std::map<std::string, int> ObjectTypeNumbers(const StageSources& sources);

// Parses "all", "top", "none" or a number 0-15; nullopt for anything else.
std::optional<uint8_t> ParseSolidity(const std::string& text);

}  // namespace zephrin::authoring
