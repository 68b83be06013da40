/*
 * Turns a tileset picture into palette-indexed tiles, and two collision pictures into per-tile
 * masks with surface angles. ConvertTiles and ConvertCollision both start at ResolveGrid, which
 * fails unless every tile lies inside the picture, so their pixel loops need no bounds checks.
 * Both put picture tile n at index n + 1, which keeps tiles and masks in step. For masks,
 * MaskFromPixels reduces the pixels to one height per column, and ComputeAngles then works from
 * that reduced shape, not from the pixels.
 */
#include "authoring/tiles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace zephrin::authoring {
namespace fs = std::filesystem;

GridCells ResolveGrid(const RgbaImage& image, const fs::path& file, const TileGrid& grid) {
  // Margin and spacing come from a tileset file; bounding them by the picture keeps the sums
  // below from overflowing and every tile position inside the picture.
  if (grid.margin < 0 || grid.spacing < 0 || grid.columns < 0 || grid.count < 0 ||
      grid.margin > image.width || grid.margin > image.height || grid.spacing > image.width ||
      grid.spacing > image.height) {
    Fail(file, "margin " + std::to_string(grid.margin) + ", spacing " +
                   std::to_string(grid.spacing) + " and columns " + std::to_string(grid.columns) +
                   " do not fit the " + std::to_string(image.width) + " x " +
                   std::to_string(image.height) + " picture");
  }
  GridCells g;
  g.margin = grid.margin;
  g.spacing = grid.spacing;
  // The last tile has no spacing after it, so one spacing is added before dividing. With width 69,
  // margin 1 and spacing 1 this gives 68 / 17 = 4 columns; without it the fourth would be lost.
  const int fitColumns = (image.width - 2 * grid.margin + grid.spacing) / (16 + grid.spacing);
  const int fitRows = (image.height - 2 * grid.margin + grid.spacing) / (16 + grid.spacing);
  g.columns = grid.columns > 0 ? grid.columns : fitColumns;
  // Large margins can make the fitted numbers negative, hence <= 0. A row must fit even when the
  // grid gives its own count.
  if (g.columns <= 0 || fitRows <= 0) {
    Fail(file, "is " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                   " pixels: too small for one 16 x 16 tile");
  }
  // Multiplied in 64 bits because a column count from the grid has no upper bound yet and could
  // overflow an int. The limit below also keeps tile numbers small before X and Y use them.
  const int64_t count = grid.count > 0 ? grid.count : int64_t{g.columns} * fitRows;
  if (count > kMaxPictureTiles) {
    Fail(file, "holds " + std::to_string(count) + " tiles; a stage has room for " +
                   std::to_string(kMaxPictureTiles) + " (the engine's tile 0 is kept empty)");
  }
  g.count = static_cast<int>(count);
  const int last = g.count - 1;
  // The rightmost tile ends the first row unless there is only one, shorter row.
  const int rightmost = std::min(g.count, g.columns) - 1;
  if (g.X(rightmost) + 16 > image.width) {
    Fail(file, std::to_string(g.columns) + " columns of tiles at pixel " + std::to_string(g.X(0)) +
                   " do not fit the " + std::to_string(image.width) + " x " +
                   std::to_string(image.height) + " picture");
  }
  // Y never falls as n rises, so if the last tile fits in height, all earlier ones do. With 10
  // tiles in 4 columns, tile 9 is in row 2, column 1, while the check above covered column 3.
  if (g.X(last) + 16 > image.width || g.Y(last) + 16 > image.height) {
    Fail(file, "tile " + std::to_string(last) + " at pixel (" + std::to_string(g.X(last)) + ", " +
                   std::to_string(g.Y(last)) + ") lies outside the " + std::to_string(image.width) +
                   " x " + std::to_string(image.height) + " picture");
  }
  return g;
}

StageTiles ConvertTiles(const RgbaImage& image, const fs::path& file, const TileGrid& grid) {
  const GridCells g = ResolveGrid(image, file, grid);
  StageTiles out;
  // The transparent colour is one no author uses by chance; it never shows.
  out.palette[kTransparentEntry] = {255, 0, 255};
  TilePixels empty;
  empty.fill(kTransparentEntry);
  out.tiles.push_back(empty);
  // Colour as 0xRRGGBB to its palette entry, shared by all tiles so that a colour used in several
  // of them takes one entry.
  std::map<uint32_t, uint8_t> entries;
  for (int n = 0; n < g.count; ++n) {
    TilePixels t;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        const int px = g.X(n) + x, py = g.Y(n) + y;
        // Tested before the colour is read, so colours hidden under transparent pixels use up no
        // entries.
        if (!image.Opaque(px, py)) {
          t[y * 16 + x] = kTransparentEntry;
          continue;
        }
        const Rgb c = image.Colour(px, py);
        const uint32_t key = (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
        auto it = entries.find(key);
        if (it == entries.end()) {
          // Reached only for a new colour: 127 colours fit (entries 129 to 255) and the 128th
          // fails, while known colours still pass when the palette is full.
          if (entries.size() == 256 - kFirstTileColour) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "#%02X%02X%02X", c.r, c.g, c.b);
            Fail(file.string() + ":" + std::to_string(px) + "," + std::to_string(py),
                 "tile " + std::to_string(n) + " brings colour " + hex + ", the " +
                     std::to_string(entries.size() + 1) +
                     "th: the tiles of a stage may use at most " +
                     std::to_string(256 - kFirstTileColour) + " colours");
          }
          const uint8_t entry = static_cast<uint8_t>(kFirstTileColour + entries.size());
          it = entries.emplace(key, entry).first;
          out.palette[entry] = c;
        }
        t[y * 16 + x] = it->second;
      }
    }
    out.tiles.push_back(t);
  }
  out.colours = static_cast<int>(entries.size());
  return out;
}

namespace {

// The engine's derived tables of one mask (as its loader computes them).
struct DerivedMask {
  // floor and roof hold, per column, the first and last solid row; left and right hold, per row,
  // the first and last solid column. 64 (floor, left) and -64 (roof, right) mean nothing is solid
  // there.
  std::array<int, 16> floor, roof, left, right;
};

// Columns come first, since the rows are read off them. A floor shape is solid from its height
// down to row 15, a roof shape from row 0 down to its height: height 10 gives rows 10-15 or 0-10.
DerivedMask Derive(const MaskRecord& m) {
  DerivedMask d;
  for (int c = 0; c < 16; ++c) {
    const bool solid = (m.solidColumns >> c) & 1;
    if (!solid) {
      d.floor[c] = 64, d.roof[c] = -64;
    } else if (m.orientation == 0) {
      d.floor[c] = m.heights[c], d.roof[c] = 15;
    } else {
      d.roof[c] = m.heights[c], d.floor[c] = 0;
    }
  }
  for (int r = 0; r < 16; ++r) {
    d.left[r] = 64, d.right[r] = -64;
    for (int c = 0; c < 16; ++c) {
      // Empty columns need no test of their own: 64 <= r and -64 >= r are both false for every
      // row.
      const bool hit = m.orientation == 0 ? d.floor[c] <= r : d.roof[c] >= r;
      if (hit) {
        d.left[r] = std::min(d.left[r], c);
        d.right[r] = std::max(d.right[r], c);
      }
    }
  }
  return d;
}

// The direction, in 256ths of a turn, of the line through the first and last point of an
// outline; `fallback` when the outline has fewer than two points.
uint8_t OutlineAngle(const std::array<int, 16>& values, int empty, bool swapAxes, int base,
                     uint8_t fallback) {
  // Only the two end points set the angle; bumps and gaps between them have no effect.
  int first = -1, last = -1;
  for (int i = 0; i < 16; ++i) {
    if (values[i] == empty) continue;
    if (first < 0) first = i;
    last = i;
  }
  if (first < 0 || first == last) return fallback;
  const double along = last - first;
  const double across = values[last] - values[first];
  // Floors and roofs run along x; walls along y, where the surface's x change turns the angle the
  // other way (climbing a wall upward is moving toward lower y).
  const double turn = swapAxes ? std::atan2(-across, along) : std::atan2(across, along);
  // Half a turn is 128 steps. A floor rising from row 15 at column 0 to row 0 at column 15 has
  // across -15 and along 15, so -45 degrees or -32 steps, which the mask below wraps to 224.
  const long steps = std::lround(turn * 128.0 / std::numbers::pi);
  return static_cast<uint8_t>((base + steps) & 255);
}

}  // namespace

void ComputeAngles(MaskRecord& m) {
  if (m.solidColumns == 0) {
    m.floorAngle = m.rightWallAngle = m.leftWallAngle = m.roofAngle = 0;
    return;
  }
  const DerivedMask d = Derive(m);
  m.floorAngle = OutlineAngle(d.floor, 64, false, 0, 0);
  m.roofAngle = OutlineAngle(d.roof, -64, false, 128, 128);
  // The left edge of the solid is the wall to the right of whatever stands beside it, so d.left
  // feeds the right wall angle and d.right the left one. Sheer walls give exactly 192 and 64.
  m.rightWallAngle = OutlineAngle(d.left, 64, true, 192, 192);
  m.leftWallAngle = OutlineAngle(d.right, -64, true, 64, 64);
}

// Only one edge per column survives, so holes and overhangs are filled: a block floating in rows
// 4-8 becomes a floor shape solid from row 4 to row 15.
MaskRecord MaskFromPixels(const std::array<bool, 256>& solid, const TileOverrides& overrides) {
  MaskRecord m;
  std::array<int, 16> top, bottom;
  bool allTouchTop = true, allReachBottom = true;
  for (int c = 0; c < 16; ++c) {
    top[c] = bottom[c] = -1;
    for (int r = 0; r < 16; ++r) {
      if (!solid[r * 16 + c]) continue;
      if (top[c] < 0) top[c] = r;
      bottom[c] = r;
    }
    // Empty columns have no say in the orientation below and keep their default height.
    if (top[c] < 0) continue;
    m.solidColumns |= static_cast<uint16_t>(1u << c);
    allTouchTop = allTouchTop && top[c] == 0;
    allReachBottom = allReachBottom && bottom[c] == 15;
  }
  // A roof needs every solid column to touch the top and at least one to stop short of the bottom.
  // Rows 0-7 solid throughout give a roof of height 7; a full tile counts as a floor of height 0.
  m.orientation = (m.solidColumns != 0 && allTouchTop && !allReachBottom) ? 1 : 0;
  // Must precede the heights and angles, which both depend on the orientation.
  if (overrides.shape) m.orientation = *overrides.shape;
  for (int c = 0; c < 16; ++c) {
    if (top[c] >= 0) m.heights[c] = static_cast<uint8_t>(m.orientation == 0 ? top[c] : bottom[c]);
  }
  ComputeAngles(m);
  // Given angles replace computed ones, so they come after ComputeAngles. They are named by the
  // tile's side, hence angleLeft sets the right wall angle.
  if (overrides.angleTop) m.floorAngle = *overrides.angleTop;
  if (overrides.angleBottom) m.roofAngle = *overrides.angleBottom;
  if (overrides.angleLeft) m.rightWallAngle = *overrides.angleLeft;
  if (overrides.angleRight) m.leftWallAngle = *overrides.angleRight;
  return m;
}

std::vector<TileMasks> ConvertCollision(const RgbaImage& planeA, const fs::path& fileA,
                                        const RgbaImage& planeB, const fs::path& fileB,
                                        const TileGrid& grid, int tileCount,
                                        const std::map<int, TileOverrides>& overrides) {
  TileGrid g = grid;
  // Makes ResolveGrid demand room for all the tileset's tiles in both pictures, so a smaller
  // collision picture fails there instead of being read outside its edges.
  g.count = tileCount;
  const GridCells cellsA = ResolveGrid(planeA, fileA, g);
  const GridCells cellsB = ResolveGrid(planeB, fileB, g);
  // The extra element is the engine's tile 0, which the loop leaves at its default.
  std::vector<TileMasks> out(static_cast<size_t>(tileCount) + 1);
  for (int n = 0; n < tileCount; ++n) {
    // Looked up by picture tile number, not engine number, and applied to both planes alike.
    const auto it = overrides.find(n);
    const TileOverrides o = it == overrides.end() ? TileOverrides{} : it->second;
    for (int plane = 0; plane < 2; ++plane) {
      const RgbaImage& img = plane == 0 ? planeA : planeB;
      const GridCells& cells = plane == 0 ? cellsA : cellsB;
      std::array<bool, 256> solid;
      for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) solid[y * 16 + x] = img.Opaque(cells.X(n) + x, cells.Y(n) + y);
      }
      out[static_cast<size_t>(n) + 1][plane] = MaskFromPixels(solid, o);
    }
  }
  return out;
}

}  // namespace zephrin::authoring
