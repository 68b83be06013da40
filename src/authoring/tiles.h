// Tile pictures and collision masks from an author's PNG tileset.
//
// A tileset picture holds 16 x 16 tiles in a grid (with Tiled's margin and spacing). Picture
// tile n becomes the engine's tile n + 1: the engine's tile 0 stays empty, for empty cells, and
// its top-left pixel carries the transparent colour the engine turns into index 0. Opaque colours
// take palette entries 129-255 in order of first use; entry 128 is the transparent colour.
//
// Collision pictures are laid out like the tileset; a pixel with alpha 128 or more is solid. Each
// tile's mask keeps, per column, whether it is solid and its height; the four surface angles are
// computed from the outline of the mask the engine will derive, so flips and the engine's own
// reading agree with what is computed here.
#pragma once

#include <map>
#include <optional>

#include "authoring/png_io.h"
#include "authoring/stage_files.h"

namespace zephrin::authoring {

inline constexpr int kMaxPictureTiles = 1023;  // engine tiles 1-1023
inline constexpr int kTransparentEntry = 128;
inline constexpr int kFirstTileColour = 129;

// Where the tiles lie in a picture.
struct TileGrid {
  int margin = 0, spacing = 0;
  int columns = 0;  // 0: as many as fit
  int count = 0;    // 0: every whole tile of the picture
};

// The tiles of a grid, in order; throws AuthoringError when the picture is no tileset.
struct GridCells {
  int columns = 0, count = 0;
  int X(int n) const { return margin + (n % columns) * (16 + spacing); }
  int Y(int n) const { return margin + (n / columns) * (16 + spacing); }
  int margin = 0, spacing = 0;
};
GridCells ResolveGrid(const RgbaImage& image, const std::filesystem::path& file,
                      const TileGrid& grid);

struct StageTiles {
  std::vector<TilePixels> tiles;  // engine order: tile 0 empty, then the picture's tiles
  Palette256 palette = {};        // entries 128-255 are the stage's tile colours
  int colours = 0;                // opaque colours used
};
StageTiles ConvertTiles(const RgbaImage& image, const std::filesystem::path& file,
                        const TileGrid& grid);

// Per-tile replacements of what is computed (Tiled tile properties or JSON).
struct TileOverrides {
  std::optional<uint8_t> angleTop, angleBottom, angleLeft, angleRight;
  std::optional<uint8_t> shape;  // 0 floor, 1 roof
};

// The mask of one tile and plane from its solid pixels (y x 16 + x).
MaskRecord MaskFromPixels(const std::array<bool, 256>& solid, const TileOverrides& overrides = {});

// The four angles the engine should use for a mask, computed from its outline.
void ComputeAngles(MaskRecord& mask);

// Masks of every engine tile (tile 0 empty) from the collision pictures of planes A and B,
// laid out like the tileset. `overrides` is keyed by picture tile number.
std::vector<TileMasks> ConvertCollision(const RgbaImage& planeA, const std::filesystem::path& fileA,
                                        const RgbaImage& planeB, const std::filesystem::path& fileB,
                                        const TileGrid& grid, int tileCount,
                                        const std::map<int, TileOverrides>& overrides);

}  // namespace zephrin::authoring
