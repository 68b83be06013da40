#include "player/collision_stage.h"

#include <cmath>
#include <memory>
#include <stdexcept>

#include "data/game_config.h"
#include "data/text.h"
#include "engine/engine.h"
#include "engine/stage_services.h"
#include "support/game_builder.h"

namespace zephrin::testing {

using namespace proving;

namespace {

constexpr int kTilesWide = kWidthChunks * 8, kTilesHigh = kHeightChunks * 8;
constexpr double kPi = 3.14159265358979323846;

// A floor-height tile: columns solid from `heights[c]` down (all columns solid).
MaskDesc FloorMask(const std::array<uint8_t, 16>& heights, uint8_t floorAngle) {
  MaskDesc m;
  m.orientation = 0;
  m.floorAngle = floorAngle;
  m.rightWallAngle = 192;
  m.leftWallAngle = 64;
  m.roofAngle = 128;
  m.heights = heights;
  m.solidColumns = 0xFFFF;
  return m;
}

std::array<uint8_t, 16> Heights(int (*f)(int)) {
  std::array<uint8_t, 16> h{};
  for (int c = 0; c < 16; ++c) h[c] = static_cast<uint8_t>(f(c));
  return h;
}

// The loop: pixel (px, py) of the act is solid when its centre lies outside the circle.
bool LoopSolid(int px, int py) {
  const double dx = px + 0.5 - kLoopCentreX, dy = py + 0.5 - kLoopCentreY;
  return dx * dx + dy * dy > double(kLoopRadius) * kLoopRadius;
}

// The surface angle at a tile of the loop: the direction of travel for a player running round
// the inside anticlockwise on screen (right along the floor, up the right side, left along the
// roof), taken at the tile's centre.
uint8_t LoopAngle(int tx, int ty) {
  const double phi = std::atan2(ty * 16 + 8 - kLoopCentreY, tx * 16 + 8 - kLoopCentreX);
  int a = static_cast<int>(std::lround((phi - kPi / 2) * 128 / kPi));
  return static_cast<uint8_t>(((a % 256) + 256) % 256);
}

// The loop tile at tile column tx, row ty: floor heights in the lower half, roof heights in the
// upper half (each column of the ring is one solid run touching the tile's outer edge).
bool LoopMask(int tx, int ty, MaskDesc& out) {
  const bool lower = ty * 16 >= kLoopCentreY;
  MaskDesc m;
  m.orientation = lower ? 0 : 1;
  m.floorAngle = m.rightWallAngle = m.leftWallAngle = m.roofAngle = LoopAngle(tx, ty);
  bool any = false;
  for (int c = 0; c < 16; ++c) {
    int first = -1, last = -1;
    for (int r = 0; r < 16; ++r) {
      if (!LoopSolid(tx * 16 + c, ty * 16 + r)) continue;
      if (first < 0) first = r;
      last = r;
    }
    if (first < 0) continue;
    if ((lower && last != 15) || (!lower && first != 0)) {
      throw std::logic_error("loop column is not one run from the tile's edge");
    }
    any = true;
    m.solidColumns |= static_cast<uint16_t>(1u << c);
    m.heights[c] = static_cast<uint8_t>(lower ? first : last);
  }
  out = m;
  return any;
}

// Tile pictures for looking at runs: every solid pixel of plane 0 in one colour.
TilePixels PictureOf(const MaskDesc& m) {
  TilePixels px{};
  for (int c = 0; c < 16; ++c) {
    if (((m.solidColumns >> c) & 1) == 0) continue;
    for (int r = 0; r < 16; ++r) {
      const bool solid = m.orientation == 0 ? r >= m.heights[c] : r <= m.heights[c];
      if (solid) px[r * 16 + c] = static_cast<uint8_t>(m.orientation == 0 ? 130 : 131);
    }
  }
  return px;
}

class Grid {
 public:
  Grid() : cells_(kTilesWide * kTilesHigh) {}
  CellDesc& At(int tx, int ty) { return cells_[ty * kTilesWide + tx]; }
  // Tiles [tx0, tx1) x [ty0, ty1) in tile units.
  void Fill(int tx0, int ty0, int tx1, int ty1, uint16_t tile, uint8_t flip = 0,
            uint8_t solidity = 0) {
    for (int ty = ty0; ty < ty1; ++ty) {
      for (int tx = tx0; tx < tx1; ++tx) At(tx, ty) = CellDesc{tile, flip, 0, solidity, solidity};
    }
  }
  void Set(int tx, int ty, uint16_t tile, uint8_t flip = 0) { At(tx, ty) = CellDesc{tile, flip}; }
  // Chunk (cx, cy) of the grid.
  ChunkDesc Chunk(int cx, int cy) {
    ChunkDesc out{};
    for (int r = 0; r < 8; ++r) {
      for (int c = 0; c < 8; ++c) out[r * 8 + c] = At(cx * 8 + c, cy * 8 + r);
    }
    return out;
  }

 private:
  std::vector<CellDesc> cells_;
};

}  // namespace

StageFolderDesc CollisionStageFolder() {
  std::vector<TileMasks> masks(kFirstLoopTile);
  auto both = [&](int t, const MaskDesc& m) { masks[t] = {m, m}; };
  both(kFull, FloorMask(Heights([](int) { return 0; }), 0));
  both(kHalf, FloorMask(Heights([](int) { return 8; }), 0));
  both(kSliver, FloorMask(Heights([](int) { return 1; }), 0));
  both(kUp45, FloorMask(Heights([](int c) { return 15 - c; }), 224));
  both(kDown45, FloorMask(Heights([](int c) { return c; }), 32));
  both(kGentleLow, FloorMask(Heights([](int c) { return 15 - c / 2; }), 237));
  both(kGentleHigh, FloorMask(Heights([](int c) { return 7 - c / 2; }), 237));
  both(kLedge, FloorMask(Heights([](int) { return 12; }), 0));
  MaskDesc roofHalf = FloorMask(Heights([](int) { return 7; }), 0);
  roofHalf.orientation = 1;
  both(kRoofHalf, roofHalf);
  masks[kPlaneWall] = {masks[kFull][0], MaskDesc{}};

  Grid g;
  const int groundRow = kGround / 16;  // 24
  auto tx = [](int px) { return px / 16; };
  g.Fill(0, groundRow, kTilesWide, kTilesHigh, kFull);

  // Steps down of 8 and 9.
  g.Fill(tx(kStep8X), groundRow, tx(kStep9X), groundRow + 1, kHalf);
  g.Fill(tx(kStep9X), groundRow, tx(1024), groundRow + 1, kEmpty);
  g.Fill(tx(kStep9X), groundRow + 1, tx(1024), groundRow + 2, kSliver);

  // Wall, ceiling, platform.
  g.Fill(tx(kWallLeft), kWallTop / 16, tx(kWallLeft) + 1, groundRow, kFull);
  g.Fill(tx(kCeilingX), 18, tx(kCeilingX) + 8, 19, kFull);
  g.Fill(tx(kPlatformLeft), kPlatformTop / 16, tx(kPlatformRight) + 1, kPlatformTop / 16 + 1, kFull,
         0, 1);

  // The 45-degree hill.
  const int hill = tx(kHillX);  // 88
  g.Set(hill, 23, kUp45);
  g.Set(hill + 1, 22, kUp45);
  g.Fill(hill + 1, 23, hill + 5, 24, kFull);
  g.Fill(hill + 2, 22, hill + 4, 23, kFull);
  g.Set(hill + 4, 22, kDown45);
  g.Set(hill + 5, 23, kDown45);

  // The gentle slope, its top and the mirrored way down.
  const int gentle = tx(kGentleX);  // 96
  g.Set(gentle, 23, kGentleLow);
  g.Set(gentle + 1, 23, kGentleHigh);
  g.Set(gentle + 2, 22, kGentleLow);
  g.Set(gentle + 3, 22, kGentleHigh);
  g.Fill(gentle + 2, 23, gentle + 9, 24, kFull);
  g.Fill(gentle + 4, 22, gentle + 8, 23, kFull);
  g.Set(gentle + 8, 22, kUp45, 1);
  g.Set(gentle + 9, 23, kUp45, 1);

  // Flipped tiles and the plane-0 wall.
  g.Fill(tx(kFlippedCeilingX), 18, tx(kFlippedCeilingX) + 4, 19, kHalf, 2);
  g.Fill(tx(kFlippedFloorX), groundRow, tx(kFlippedFloorX) + 4, groundRow + 1, kRoofHalf, 2);
  g.Fill(tx(kPlaneWallLeft), 16, tx(kPlaneWallLeft) + 1, groundRow, kPlaneWall);

  // The loop, tile by tile.
  int nextTile = kFirstLoopTile;
  for (int ty = 8; ty < 24; ++ty) {
    for (int t = 128; t < 144; ++t) {
      MaskDesc m;
      if (!LoopMask(t, ty, m)) {
        g.Set(t, ty, kEmpty);
        continue;
      }
      masks.resize(nextTile + 1);
      masks[nextTile] = {m, m};
      g.Set(t, ty, static_cast<uint16_t>(nextTile++));
    }
  }

  StageFolderDesc folder;
  folder.masks = masks;
  std::vector<ChunkDesc> chunks;
  for (int cy = 0; cy < kHeightChunks; ++cy) {
    for (int cx = 0; cx < kWidthChunks; ++cx) chunks.push_back(g.Chunk(cx, cy));
  }
  folder.chunks = chunks;
  TilesDesc tiles;
  for (const TileMasks& m : masks) tiles.tiles.push_back(PictureOf(m[0]));
  tiles.palette[130] = {40, 160, 60};
  tiles.palette[131] = {150, 100, 50};
  folder.tiles = tiles;
  return folder;
}

ActDesc CollisionStageAct(uint16_t startX, uint16_t startY, std::vector<PlacementDesc> objects) {
  ActDesc act;
  act.title = "PROVING GROUND";
  act.width = kWidthChunks;
  act.height = kHeightChunks;
  for (int i = 0; i < kWidthChunks * kHeightChunks; ++i) {
    act.layout.push_back(static_cast<uint16_t>(i));
  }
  act.objects.push_back({1, 0, startX, startY});
  for (const PlacementDesc& o : objects) act.objects.push_back(o);
  return act;
}

const stage::StageState& LoadedCollisionStage() {
  static const std::unique_ptr<Engine> loaded = [] {
    TempDir dir;
    WriteStageFolder(dir.path(), "Proving", CollisionStageFolder());
    WriteAct(dir.path(), "Proving", "1", CollisionStageAct(100, 364));
    auto e = MakeEngine();
    e->pack.root = dir.str();
    e->config.activeList = data::kRegular;
    data::StageList& list = e->config.stageLists[data::kRegular];
    list.count = 1;
    data::TextCopy(list.entries[0].folder, "Proving");
    data::TextCopy(list.entries[0].act, "1");
    engine::LoadStage(*e);
    return e;
  }();
  return loaded->stage;
}

}  // namespace zephrin::testing
