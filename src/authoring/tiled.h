// Maps saved by the Tiled map editor, read in its own formats: TMX (XML, with CSV, Base64,
// zlib and gzip layer data, tilesets embedded or in external .tsx files) and Tiled JSON (with
// embedded or external .tsx/.json tilesets). The result is a plain record of what the stage
// builder needs; Tiled features the engine cannot show are rejected by the builder, which knows
// why.
#pragma once

#include <map>
#include <string>

#include "authoring/files.h"

namespace zephrin::authoring::tiled {

// Custom properties, every value as text ("true"/"false" for bools).
using Properties = std::map<std::string, std::string>;

struct Tileset {
  uint32_t firstGid = 1;
  std::filesystem::path file;  // the .tsx / .json it came from, or the map for an embedded one
  std::string name;
  std::filesystem::path image;  // resolved against `file`'s folder; empty for image collections
  int imageWidth = 0, imageHeight = 0;
  int tileWidth = 0, tileHeight = 0;
  int margin = 0, spacing = 0, columns = 0, tileCount = 0;
  Properties properties;
  std::map<int, Properties> tileProperties;  // by local tile id
};

struct Object {
  int id = 0;
  std::string type;  // "type" (Tiled up to 1.8) or "class" (1.9 on)
  std::string name;
  double x = 0, y = 0, width = 0, height = 0;
  uint32_t gid = 0;  // tile objects
  bool point = false, ellipse = false;
  Properties properties;
};

enum class LayerKind { kTiles, kObjects, kImage };

struct Layer {
  LayerKind kind = LayerKind::kTiles;
  std::string name;
  int width = 0, height = 0;   // tile layers, in cells
  std::vector<uint32_t> gids;  // width x height, with Tiled's flip bits
  double parallaxX = 1, parallaxY = 1;
  double offsetX = 0, offsetY = 0;
  Properties properties;
  std::vector<Object> objects;
};

struct Map {
  std::filesystem::path file;
  std::string orientation;
  int width = 0, height = 0, tileWidth = 0, tileHeight = 0;
  bool infinite = false;
  Properties properties;
  std::vector<Tileset> tilesets;
  std::vector<Layer> layers;  // from the bottom up; group layers are flattened
};

// Tiled's flag bits on a global tile id.
inline constexpr uint32_t kFlipX = 0x80000000u, kFlipY = 0x40000000u, kFlipDiagonal = 0x20000000u,
                          kRotateHex = 0x10000000u, kGidMask = 0x0FFFFFFFu;

// Reads a .tmx or a .json/.tmj map with its tilesets; throws AuthoringError naming the file
// (and the element) for anything it cannot read.
Map ReadMap(const std::filesystem::path& path);

}  // namespace zephrin::authoring::tiled
