// Sprite sheets from RGBA PNG pictures: every pixel becomes a palette index of the game's master
// palette (an exact colour its entry, any other colour the nearest entry of the allowed range,
// with a warning that names the colour and where it is; transparent pixels index 0), written as
// a GIF the engine reads. Several pictures can be packed into one sheet.
#pragma once

#include "authoring/gif_writer.h"

namespace zephrin::authoring {

struct SpritePlace {
  std::filesystem::path picture;
  int x = 0, y = 0, width = 0, height = 0;
};

struct SpriteSheetBuild {
  Bytes gif;
  int width = 0, height = 0;
  std::vector<SpritePlace> places;
};

// Packs the pictures left to right in rows no wider than `maxWidth` (or the widest picture),
// a new row starting below the tallest picture of the last one. `first`-`last` are the palette
// entries pictures may use (1-127 by default in the tools).
SpriteSheetBuild BuildSpriteSheet(const std::vector<std::filesystem::path>& pictures,
                                  const Palette256& palette, int first, int last,
                                  Warnings& warnings, int maxWidth = 1024);

// Where each picture landed, as JSON: {"PICTURE": {"x", "y", "width", "height"}, ...}.
std::string PlacesJson(const std::vector<SpritePlace>& places);

// Parses "FIRST-LAST" (entries 1-255); throws AuthoringError naming `what`.
std::pair<int, int> ParseColourRange(const std::string& text, const std::string& what);

}  // namespace zephrin::authoring
