// The author's debug overlay.
#include "engine/debug_overlay.h"

#include "engine/engine.h"
#include "player/hitbox.h"

namespace zephrin::engine {
namespace {

using platform::DebugShapes;
using platform::OverlayBox;

// Edges are inclusive picture pixels. Once the list is full, further boxes are dropped silently,
// so the order of the calls decides which ones survive: players first, then objects, then the
// stage bounds.
void AddBox(DebugShapes& out, int32_t left, int32_t top, int32_t right, int32_t bottom,
            uint8_t kind, uint8_t type) {
  if (out.boxCount >= platform::kOverlayBoxCapacity) return;
  // A box ending at column 0 still shows one column and is kept, while one starting at
  // kOverlayWidth is already past the last column. Boxes partly in view are stored unclipped.
  if (right < 0 || bottom < 0 || left >= platform::kOverlayWidth ||
      top >= platform::kOverlayHeight) {
    return;  // out of view
  }
  out.boxes[out.boxCount++] = OverlayBox{left, top, right, bottom, kind, type};
}

// What pixel (px, py) of a tile cell is solid from on `plane`, read through the cell's flips as
// the sensors read it.
uint8_t MaskAt(const stage::StageState& s, const stage::ChunkCell& cell, int plane, int px,
               int py) {
  const uint8_t solidity = cell.Solidity[plane];
  // Solidity 0 blocks from every side and 1 only from the top; anything higher counts as empty on
  // this plane.
  if (solidity > 1) return platform::kMaskEmpty;
  const stage::CollisionMask& m = s.CollisionMasks[plane];
  // Flip bit 0 mirrors columns and bit 1 mirrors rows, so with bit 0 set, px 3 reads column 12.
  const int c = (cell.Flip & 1) ? 15 - px : px;
  const int r = (cell.Flip & 2) ? 15 - py : py;
  // A tile number past the table reads tile 0, which keeps the index in range.
  const int tile = cell.tile < stage::kTileCount ? cell.tile : 0;
  const int floor = m.FloorHeight[tile * 16 + c], roof = m.RoofHeight[tile * 16 + c];
  // A floor of 64 marks a column with nothing solid. Otherwise the rows from floor to roof are
  // solid, both included: floor 4 and roof 15 fill rows 4 to 15.
  if (floor == 64 || r < floor || r > roof) return platform::kMaskEmpty;
  return solidity == 0 ? platform::kMaskSolid : platform::kMaskTopOnly;
}

void ComputeMask(const Engine& e, DebugShapes& out) {
  const stage::StageState& s = e.stage;
  const stage::StageLayer& fg = s.StageLayers[0];
  const int plane = out.plane;
  const int64_t width = int64_t{fg.width} * 128, height = int64_t{fg.height} * 128;
  for (int y = 0; y < platform::kOverlayHeight; ++y) {
    uint8_t* row = out.mask.data() + y * platform::kOverlayWidth;
    const int64_t sy = int64_t{s.YScrollOffset} + y;
    for (int x = 0; x < platform::kOverlayWidth; ++x) {
      const int64_t sx = int64_t{s.XScrollOffset} + x;
      row[x] = platform::kMaskEmpty;
      // Positions outside the layer stay empty; this must come before the layout lookup, which has
      // no check of its own.
      if (sx < 0 || sy < 0 || sx >= width || sy >= height) continue;
      // Layout rows are 256 entries apart whatever the layer's width. For sx 300, sy 200 this
      // reads entry 1 * 256 + 2 = 258, then cell 4 * 8 + 2 = 34 of that chunk, at pixel (12, 8).
      const int chunk = fg.layout[(sy >> 7) * 256 + (sx >> 7)];
      if (chunk >= stage::kChunkCount) continue;
      const stage::ChunkCell& cell =
          s.ChunkCells[chunk * 64 + ((sy & 127) >> 4) * 8 + ((sx & 127) >> 4)];
      row[x] = MaskAt(s, cell, plane, static_cast<int>(sx & 15), static_cast<int>(sy & 15));
    }
  }
}

}  // namespace

void ComputeDebugShapes(const Engine& e, platform::DebugShapes& out) {
  out.boxCount = 0;
  // Set before ComputeMask, which reads the plane from `out`; the & 1 keeps it a valid index.
  out.plane = e.players.players[0].CollisionPlane & 1;
  ComputeMask(e, out);
  const int32_t scrollX = e.stage.XScrollOffset, scrollY = e.stage.YScrollOffset;

  // Player 0 is drawn even when the active count is 0, and never more than two are.
  const int players = e.objects.activePlayerCount < 2 ? 1 : 2;
  for (int p = 0; p < players; ++p) {
    const player::PlayerObject& pl = e.players.players[p];
    const player::Hitbox& box = player::CurrentHitbox(e.players, p);
    // Positions carry 16 fraction bits, dropped here to get whole pixels before the scroll is
    // subtracted.
    const int32_t x = (pl.XPos >> 16) - scrollX, y = (pl.YPos >> 16) - scrollY;
    AddBox(out, x + box.Left[0], y + box.Top[0], x + box.Right[0], y + box.Bottom[0],
           platform::kBoxPlayer, pl.Type);
  }

  for (const objects::ObjectEntity& o : e.objects.entities) {
    if (o.Type < 2) continue;  // empty slots and the player object
    const script::ObjectType& type = e.script.objectTypes[o.Type];
    // Frame counts from the type's first frame; the sum is 64-bit so that it can't overflow before
    // the range check.
    const int64_t index = int64_t{type.frames} + o.Frame;
    if (index < 0 || index >= objects::kSpriteFrameCount) continue;
    const objects::SpriteFrameRecord& f = e.objects.spriteFrames[index];
    const int32_t x = (o.XPos >> 16) - scrollX + f.PivotX, y = (o.YPos >> 16) - scrollY + f.PivotY;
    // An object without frames still shows where it stands.
    const int32_t w = f.Width > 0 ? f.Width : 1, h = f.Height > 0 ? f.Height : 1;
    // The last pixel is inclusive, hence the - 1: x 10 with width 16 spans 10 to 25.
    AddBox(out, x, y, x + w - 1, y + h - 1, platform::kBoxObject, o.Type);
  }

  const stage::StageState& s = e.stage;
  // Boundaries may lie far outside the view; only what crosses it matters.
  AddBox(out, s.XBoundary1 - scrollX, s.YBoundary1 - scrollY, s.XBoundary2 - 1 - scrollX,
         s.YBoundary2 - 1 - scrollY, platform::kBoxStageBounds, 0);
}

}  // namespace zephrin::engine
