/*
 * Loads one act into a fresh engine and paints it into an RGBA picture from back to front: a grey
 * fill, the draw slots, the collision tint with the angle lines, then the object marks. Painting
 * after the fill goes through Canvas::Put, which clips, so the passes need not check the picture's
 * edges. Layers and collision come from the engine's stage state once the loaders have run, while
 * the object marks are parsed from the act file's raw bytes.
 */
#include "authoring/render_act.h"

#include <cmath>
#include <numbers>

#include "data/text.h"
#include "engine/engine.h"
#include "graphics/palette.h"
#include "stage/stage_loader.h"

namespace zephrin::authoring {
namespace fs = std::filesystem;

namespace {

struct Canvas {
  RgbaImage& img;
  // Blends over the pixel already there and leaves it opaque; `alpha` must be 0 to 255. At 110, a
  // channel of 255 over the grey 40 gives (255*110 + 40*145) / 255 = 132.
  void Put(int x, int y, uint32_t rgb, int alpha = 255) {
    if (x < 0 || y < 0 || x >= img.width || y >= img.height) return;
    uint8_t* p = &img.pixels[(static_cast<size_t>(y) * img.width + x) * 4];
    const uint8_t c[3] = {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)};
    for (int k = 0; k < 3; ++k)
      p[k] = static_cast<uint8_t>((c[k] * alpha + p[k] * (255 - alpha)) / 255);
    p[3] = 255;
  }
};

// Draws the cells of one layer whose VisualPlane is `plane` (any plane when -1), repeating the
// layer across the canvas.
void DrawLayer(const Engine& e, Canvas& canvas, int layerIndex, int plane) {
  const stage::StageLayer& layer = e.stage.StageLayers[layerIndex];
  // Without this, the modulo below would divide by zero for an empty layer.
  if (layer.width == 0 || layer.height == 0) return;
  const int wp = layer.width * 128, hp = layer.height * 128;
  for (int y = 0; y < canvas.img.height; ++y) {
    const int ly = y % hp;
    for (int x = 0; x < canvas.img.width; ++x) {
      const int lx = x % wp;
      // Layout rows are 256 entries apart whatever the layer's width. For lx 300, ly 40: chunk
      // column 2, row 0, then cell column 2, row 2 inside it (cell 18 of 64), pixel (12, 8) before
      // flips.
      const int chunk = layer.layout[(ly >> 7) * 256 + (lx >> 7)];
      if (chunk >= stage::kChunkCount) continue;  // an act file may name any number
      const stage::ChunkCell& cell =
          e.stage.ChunkCells[chunk * 64 + ((ly & 127) >> 4) * 8 + ((lx & 127) >> 4)];
      if (plane >= 0 && cell.VisualPlane != plane) continue;
      int px = lx & 15, py = ly & 15;
      if (cell.Flip & 1) px = 15 - px;
      if (cell.Flip & 2) py = 15 - py;
      const uint8_t index = e.stage.TileGraphics[cell.tile * 256 + py * 16 + px];
      if (index != 0) canvas.Put(x, y, e.gfx.MainPalette.Colour32[index]);
    }
  }
}

// Whether pixel (px, py) of a cell is solid on a plane, read through the flips as the sensors do.
bool SolidAt(const Engine& e, const stage::ChunkCell& cell, int plane, int px, int py) {
  // A tile column holds one solid span, both ends included; floor 64 means none. Floor 10 with
  // roof 15 is solid at rows 10 to 15, or at py 0 to 5 when flipped vertically.
  const stage::CollisionMask& m = e.stage.CollisionMasks[plane];
  const int c = (cell.Flip & 1) ? 15 - px : px;
  const int r = (cell.Flip & 2) ? 15 - py : py;
  const int floor = m.FloorHeight[cell.tile * 16 + c], roof = m.RoofHeight[cell.tile * 16 + c];
  return floor != 64 && r >= floor && r <= roof;
}

// Angles count 256 to a full turn. A vertical flip turns the tile's roof into its floor, so the
// roof angle is used; a horizontal flip negates the result. Roof angle 160 flipped vertically
// gives -32, which the mask wraps to 224.
uint8_t FlippedFloorAngle(const Engine& e, const stage::ChunkCell& cell, int plane) {
  const stage::CollisionMask& m = e.stage.CollisionMasks[plane];
  int a = 0;
  switch (cell.Flip & 3) {
    case 0:
      a = m.FloorAngle[cell.tile];
      break;
    case 1:
      a = 256 - m.FloorAngle[cell.tile];
      break;
    case 2:
      a = 128 - m.RoofAngle[cell.tile];
      break;
    default:
      a = 256 - (128 - m.RoofAngle[cell.tile]);
      break;
  }
  return static_cast<uint8_t>(a & 255);
}

}  // namespace

RgbaImage RenderAct(const fs::path& gameDir, const std::string& folder, const std::string& act,
                    const RenderOptions& options) {
  const fs::path actPath = gameDir / "Data/Stages" / folder / ("Act" + act + ".bin");
  const Bytes actBytes = ReadBytes(actPath);
  std::unique_ptr<Engine> engine = MakeEngine();
  Engine& e = *engine;
  e.pack.root = gameDir.string();
  // A stage list of one entry names the act for the loaders, so it must be filled before they run.
  e.config.activeList = 1;
  data::StageList& list = e.config.stageLists[1];
  list.count = 1;
  data::TextCopy(list.entries[0].folder, folder.c_str());
  data::TextCopy(list.entries[0].act, act.c_str());
  graphics::LoadPalette(e.gfx, e.pack, "Data/Palettes/MasterPalette.act", 0, 256);
  stage::LoadStageTiles(StageOf(e));
  stage::LoadChunks(StageOf(e));
  stage::LoadCollisionMasks(StageOf(e));
  stage::LoadBackgrounds(StageOf(e));
  stage::LoadActLayout(StageOf(e));

  const stage::StageLayer& fg = e.stage.StageLayers[0];
  RgbaImage img;
  img.width = std::max(1, fg.width * 128);
  img.height = std::max(1, fg.height * 128);
  img.pixels.assign(static_cast<size_t>(img.width) * img.height * 4, 0);
  Canvas canvas{img};
  for (size_t i = 0; i < img.pixels.size(); i += 4)
    img.pixels[i] = img.pixels[i + 1] = img.pixels[i + 2] = 40, img.pixels[i + 3] = 255;

  for (int slot = 0; slot < 4; ++slot) {
    const int l = e.stage.ActiveLayers[slot];
    if (l >= 9) continue;
    const uint8_t kind = e.stage.StageLayers[l].kind;
    if (kind == stage::kLayerNone) continue;
    // Slots before FrontLayerSlot draw plane 0 cells and the others plane 1, so a layer held by
    // two slots can lie both behind and in front. Perspective layers ignore the cells' plane.
    const int plane =
        kind == stage::kLayerPerspective ? -1 : (slot >= e.stage.FrontLayerSlot ? 1 : 0);
    DrawLayer(e, canvas, l, plane);
  }

  if (options.collisionPlane == 0 || options.collisionPlane == 1 || options.angles) {
    const int plane = options.collisionPlane == 1 ? 1 : 0;
    for (int ty = 0; ty < fg.height * 8; ++ty) {
      for (int tx = 0; tx < fg.width * 8; ++tx) {
        const int chunk = fg.layout[(ty >> 3) * 256 + (tx >> 3)];
        if (chunk >= stage::kChunkCount) continue;  // an act file may name any number
        const stage::ChunkCell& cell = e.stage.ChunkCells[chunk * 64 + (ty & 7) * 8 + (tx & 7)];
        const uint8_t solidity = cell.Solidity[plane];
        if (solidity > 1) continue;
        // Worked out even when no tint is wanted: a cell without a solid pixel gets no angle line.
        bool any = false;
        for (int py = 0; py < 16; ++py) {
          for (int px = 0; px < 16; ++px) {
            if (!SolidAt(e, cell, plane, px, py)) continue;
            any = true;
            if (options.collisionPlane >= 0)
              canvas.Put(tx * 16 + px, ty * 16 + py, solidity == 0 ? 0xFF2020 : 0xFFE020, 110);
          }
        }
        if (any && options.angles) {
          // Since y grows downward, angle 32 (45 degrees) slopes down to the right: k = 6 lands 4
          // pixels right of and 4 below (8, 8).
          const double a = FlippedFloorAngle(e, cell, plane) * std::numbers::pi / 128.0;
          for (int k = -6; k <= 6; ++k)
            canvas.Put(tx * 16 + 8 + static_cast<int>(std::lround(k * std::cos(a))),
                       ty * 16 + 8 + static_cast<int>(std::lround(k * std::sin(a))), 0xFFFFFF);
        }
      }
    }
  }

  if (options.objects) {
    // The placements straight from the act file, the player's start included.
    size_t at = 0;
    auto u8 = [&]() -> int { return at < actBytes.size() ? actBytes[at++] : 0; };
    // The first byte is the length of the field after it, and the 1 added next steps over that
    // byte itself. A length of 10 puts `at` at 10, then 16, where w is read.
    at = static_cast<size_t>(u8());
    at += 1 + 4 + 1;
    const int w = u8(), h = u8();
    at += static_cast<size_t>(w) * h * 2;
    at += static_cast<size_t>(u8());
    const int count = (u8() << 8) | u8();
    // A placement takes six bytes; the loop stops before an incomplete one, whatever `count` says.
    for (int i = 0; i < count && at + 6 <= actBytes.size(); ++i) {
      const int type = u8();
      u8();
      const int x = (u8() << 8) | u8();
      const int y = (u8() << 8) | u8();
      if (type == 1) {
        for (int k = -6; k <= 6; ++k) {
          canvas.Put(x + k, y - 6, 0x20FF20), canvas.Put(x + k, y + 6, 0x20FF20);
          canvas.Put(x - 6, y + k, 0x20FF20), canvas.Put(x + 6, y + k, 0x20FF20);
        }
      } else {
        // The mask spares each channel's top bit, so green and blue stay at 128 or more. Type 2
        // gives 0x4080FF ^ 0x5E360E = 0x1EB6F1.
        const uint32_t colour = 0x4080FF ^ (static_cast<uint32_t>(type) * 0x2F1B07 & 0x7F7F7F);
        for (int k = -4; k <= 4; ++k) canvas.Put(x + k, y, colour), canvas.Put(x, y + k, colour);
      }
    }
  }
  return img;
}

}  // namespace zephrin::authoring
