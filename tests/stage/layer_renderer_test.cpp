// Layer rendering: the three layer drawers compared pixel by pixel with a direct per-pixel model,
// plus the draw order, planes, flips, scrolling and the per-frame entry caches.
#include "stage/layer_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "stage/stage_test_support.h"

namespace zephrin::stage {
namespace {

constexpr int kW = graphics::kScreenWidth;
constexpr int kH = graphics::kScreenHeight;
constexpr uint8_t kBackdrop = 0xEE;  // what the screen holds before a layer is drawn

using Frame = std::array<uint8_t, kW * kH>;

// C++ gives `%` the sign of the dividend, so a negative remainder is lifted by `m`: Mod(-10, 384)
// is 374. The 64-bit parameter takes positions far outside a layer, and `m` must be positive.
int Mod(int64_t v, int m) {
  const int64_t r = v % m;
  return static_cast<int>(r < 0 ? r + m : r);
}

// Repeatable noise: the same seed gives the same sequence, so a failing case fails again with the
// same picture. The multiply and add wrap modulo 2^32, and the shift drops the low bits, which
// repeat quickly in this kind of generator. `below` must not be 0.
struct Lcg {
  uint32_t state;
  uint32_t Next(uint32_t below) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % below;
  }
};

// A tile is 16 x 16 = 256 bytes, so `tileOffset` is where its pixels start in TileGraphics. It
// must agree with `tile`, because LayerPixel works from `tile` alone.
void SetCell(StageState& st, int index, int tile, int flip, int plane) {
  ChunkCell& c = st.ChunkCells[index];
  c.tile = static_cast<uint16_t>(tile);
  c.tileOffset = tile * 256;
  c.Flip = static_cast<uint8_t>(flip);
  c.VisualPlane = static_cast<uint8_t>(plane);
}

// One engine with a known screen, built anew for each case so that scroll positions and entry
// caches cannot leak between cases. The references handed out by St, Screen and Layer point into
// that engine and last only as long as the Renderer.
struct Renderer {
  std::unique_ptr<Engine> e = MakeEngine();
  RecordingServices services;

  StageState& St() { return e->stage; }
  Frame& Screen() { return e->gfx.FrameBuffer; }

  Renderer() {
    services.engine = e.get();
    Screen().fill(kBackdrop);
    // Slots below FrontLayerSlot draw plane 0 and the others plane 1, so 4 puts all of slots 0 to
    // 3 on plane 0.
    St().FrontLayerSlot = 4;  // every slot draws plane 0 unless a test says otherwise
  }

  // 64 tiles of noise with about a quarter transparent pixels, 16 chunks of random cells.
  void RandomContent(uint32_t seed, int planes = 1) {
    Lcg rng{seed};
    // Opaque pixels get 1 to 254, so index 0 comes only from the one-in-four branch and the share
    // of transparent pixels stays near a quarter.
    for (int i = 0; i < 64 * 256; ++i) {
      St().TileGraphics[i] = rng.Next(4) == 0 ? 0 : static_cast<uint8_t>(1 + rng.Next(254));
    }
    // With `planes` at 1, Next(1) is always 0 and every cell lands on plane 0. The order in which
    // the three arguments draw their numbers is up to the compiler, which does no harm because the
    // model reads the same stored cells.
    for (int i = 0; i < 16 * 64; ++i) {
      SetCell(St(), i, static_cast<int>(rng.Next(64)), static_cast<int>(rng.Next(4)),
              static_cast<int>(rng.Next(planes)));
    }
  }

  // Sizes are in chunks of 128 pixels, while layout rows are 256 entries apart whatever the width.
  // Chunk numbers stay below 16, the range RandomContent fills. Scroll speeds, parallax and
  // lineScroll are left as they are for the test to set through the returned reference.
  StageLayer& Layer(int l, uint8_t kind, int width, int height, uint32_t seed = 1) {
    StageLayer& layer = St().StageLayers[l];
    layer.kind = kind;
    layer.width = static_cast<uint8_t>(width);
    layer.height = static_cast<uint8_t>(height);
    Lcg rng{seed};
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x)
        layer.layout[y * 256 + x] = static_cast<uint16_t>(rng.Next(16));
    }
    return layer;
  }

  void Camera(int x, int y) {
    e->stage.XScrollOffset = x;
    e->stage.YScrollOffset = y;
  }

  // No layer has a size of -1, so the next scrolling layer drawn finds no match in the cache and
  // recomputes its entries, as at the start of a frame. Scroll positions are kept, which lets
  // tests count the advance over several frames.
  void NewFrame() {
    Screen().fill(kBackdrop);
    St().HScrollCacheWidth = -1;
    St().VScrollCacheHeight = -1;
  }
};

// What a layer shows at its pixel (x, y) when drawn for `plane` (-1: any plane); -1 when the
// screen keeps its own pixel (another plane, or tile index 0).
int LayerPixel(const StageState& st, const StageLayer& layer, int x, int y, int plane) {
  // `x` and `y` must already be wrapped into the layer. For (200, 40) the chunk is in column 1,
  // row 0, and the cell inside it is 40 / 16 * 8 + 72 / 16 = 20.
  const int chunk = layer.layout[(y / 128) * 256 + x / 128];
  const ChunkCell cell = chunk < kChunkCount
                             ? st.ChunkCells[chunk * 64 + (y % 128) / 16 * 8 + (x % 128) / 16]
                             : ChunkCell{};
  if (plane >= 0 && cell.VisualPlane != plane) return -1;
  int tx = x % 16, ty = y % 16;
  // Bit 0 mirrors the columns and bit 1 the rows, so flip 3 does both. With flip 1, column 2 of
  // the cell reads column 13 of the tile.
  if (cell.Flip & 1) tx = 15 - tx;
  if (cell.Flip & 2) ty = 15 - ty;
  const int p = st.TileGraphics[cell.tile * 256 + ty * 16 + tx];
  return p == 0 ? -1 : p;
}

// The whole screen as `pixelAt(sx, sy)` says (-1 keeps the backdrop), compared with `got`.
void ExpectScreen(const Frame& got, const std::function<int(int, int)>& pixelAt) {
  int mismatches = 0;
  std::string first;
  for (int sy = 0; sy < kH; ++sy) {
    for (int sx = 0; sx < kW; ++sx) {
      const int p = pixelAt(sx, sy);
      const int want = p < 0 ? kBackdrop : p;
      // The counter goes up only when the pixels differ, and the text is built only for the first
      // of them. A wrong layer thus gives one failure with a position and a total, not one failure
      // per pixel.
      if (got[sy * kW + sx] != want && mismatches++ == 0) {
        first = "(" + std::to_string(sx) + ", " + std::to_string(sy) + ") got " +
                std::to_string(got[sy * kW + sx]) + " want " + std::to_string(want);
      }
    }
  }
  EXPECT_EQ(mismatches, 0) << "first at " << first;
}

// ---------------------------------------------------------------------------------------------
// Horizontal layers

TEST(HScrollLayer, ForegroundShowsTheLayoutFromTheCameraPosition) {
  // The layer is 384 x 256 pixels. The list covers the origin, negative positions, the last pixel
  // of the layer (383, 255), and positions many layer sizes away on both sides.
  const int cameras[][2] = {{0, 0},     {5, 0},     {-10, 3},        {1000, 700},
                            {-300, -1}, {383, 255}, {123457, -98765}};
  for (const auto& cam : cameras) {
    SCOPED_TRACE(std::to_string(cam[0]) + "," + std::to_string(cam[1]));
    Renderer r;
    // A negative seed converts to a large unsigned value, which is well defined. Two planes are
    // used so that cells on plane 1 must leave the backdrop showing.
    r.RandomContent(cam[0] * 7 + cam[1], 2);
    StageLayer& layer = r.Layer(0, kLayerHScroll, 3, 2);
    // The drawers take a slot number, and ActiveLayers says which layer sits in that slot: here
    // slot 1 shows layer 0.
    r.St().ActiveLayers[1] = 0;
    r.St().FrontLayerSlot = 2;  // slot 1 draws plane 0
    r.Camera(cam[0], cam[1]);
    DrawHScrollLayer(StageOf(*r.e), 1);
    ExpectScreen(r.Screen(), [&](int sx, int sy) {
      return LayerPixel(r.St(), layer, Mod(cam[0] + sx, 384), Mod(cam[1] + sy, 256), 0);
    });
    EXPECT_EQ(r.St().HScrollCacheWidth, 3);
    // The foreground stores the raw camera x in the entry, not the wrapped one: for camera -300 it
    // holds -300, and wrapping is left to the drawing.
    EXPECT_EQ(r.St().HScrollEntries[0].linePosition, cam[0]);
  }
}

TEST(HScrollLayer, LineScrollPositionsEachRowByItsEntry) {
  Renderer r;
  r.RandomContent(11);
  StageLayer& layer = r.Layer(1, kLayerHScroll, 2, 2);
  // The vertical factor counts 64 as full speed: 32 * 80 >> 6 = 40, so the screen starts at layer
  // row 40.
  layer.parallaxFactor = 32;  // half the camera's vertical speed
  // lineScroll is indexed by layer row, not screen row. Starting at row 40, the first 60 screen
  // rows use entry 0 and the next ones entry 1, until the layer wraps back to row 0.
  for (int y = 0; y < 256; ++y) layer.lineScroll[y] = y < 100 ? 0 : 1;
  r.St().HScrollEntryCount = 2;
  // Entry factors count 128 as full speed, unlike the layer's own factor: 128 * 100 >> 7 = 100
  // here and 64 * 100 >> 7 = 50 for entry 1.
  r.St().HScrollEntries[0].parallaxFactor = 128;
  r.St().HScrollEntries[1].parallaxFactor = 64;  // half the camera's horizontal speed
  r.St().ActiveLayers[0] = 1;
  r.Camera(100, 80);
  r.NewFrame();
  DrawHScrollLayer(StageOf(*r.e), 0);
  EXPECT_EQ(r.St().HScrollEntries[0].linePosition, 100);
  EXPECT_EQ(r.St().HScrollEntries[1].linePosition, 50);
  ExpectScreen(r.Screen(), [&](int sx, int sy) {
    const int y = Mod(40 + sy, 256);
    const int x0 = y < 100 ? 100 : 50;
    return LayerPixel(r.St(), layer, Mod(x0 + sx, 256), y, 0);
  });
}

TEST(HScrollLayer, StaleOrHugeLinePositionsAreBroughtIntoTheLayer) {
  Renderer r;
  r.RandomContent(12);
  StageLayer& layer = r.Layer(1, kLayerHScroll, 2, 1);
  // Neighbouring rows use three different entries in turn, so no two adjacent rows share a
  // position.
  for (int y = 0; y < 128; ++y) layer.lineScroll[y] = static_cast<uint8_t>(200 + y % 3);
  // Entries past the count are not recomputed: they keep whatever they hold.
  r.St().HScrollEntryCount = 1;
  // The layer is 256 pixels wide, so these three start at columns 192, 63 and 246 once wrapped.
  r.St().HScrollEntries[200].linePosition = -1000000;
  r.St().HScrollEntries[201].linePosition = 999999;
  r.St().HScrollEntries[202].linePosition = -10;
  r.St().ActiveLayers[0] = 1;
  r.NewFrame();
  DrawHScrollLayer(StageOf(*r.e), 0);
  ExpectScreen(r.Screen(), [&](int sx, int sy) {
    const int y = sy % 128;
    const int64_t x0 = r.St().HScrollEntries[200 + y % 3].linePosition;
    return LayerPixel(r.St(), layer, Mod(x0 + sx, 256), y, 0);
  });
}

TEST(HScrollLayer, ScrollSpeedMovesALayerOnePixelPerFrameAt64) {
  Renderer r;
  r.RandomContent(13);
  StageLayer& layer = r.Layer(1, kLayerHScroll, 1, 2);
  // Positions carry 16 fraction bits, and 64 << 10 equals 1 << 16, which is one whole pixel per
  // frame.
  layer.scrollSpeed = 64 << 10;
  r.St().ActiveLayers[0] = 1;
  for (int frame = 1; frame <= 3; ++frame) {
    r.NewFrame();
    DrawHScrollLayer(StageOf(*r.e), 0);
    EXPECT_EQ(layer.scrollPosition, frame << 16);
  }
  // NewFrame clears the screen each time, so this checks the third frame only. The position
  // advances before the rows are drawn, hence the picture starts at row 3 and not row 2.
  ExpectScreen(r.Screen(), [&](int sx, int sy) {
    return LayerPixel(r.St(), layer, sx % 128, Mod(3 + sy, 256), 0);
  });
}

TEST(HScrollLayer, ScrollPositionStepsBackOnceItPassesTheLayerSize) {
  struct Case {
    int32_t start, speed, after;
  };
  const int32_t span = 256 << 16;  // a layer two chunks high
  // The first case reaches span + 65436, past the size, and one span is taken off. The second
  // lands exactly on the span, and since only a larger value steps back, it stays. The third moves
  // almost four pixels from zero and is nowhere near the edge.
  const Case cases[] = {
      {span - 100, 64 << 10, (64 << 10) - 100},
      {span - 65536, 65536, span},  // exactly the size: kept, and shows row 0
      {0, 255 << 10, 255 << 10},
  };
  for (const Case& c : cases) {
    Renderer r;
    StageLayer& layer = r.Layer(1, kLayerHScroll, 1, 2);
    layer.scrollPosition = c.start;
    layer.scrollSpeed = c.speed;
    r.St().ActiveLayers[0] = 1;
    DrawHScrollLayer(StageOf(*r.e), 0);
    EXPECT_EQ(layer.scrollPosition, c.after) << c.start;
  }
}

// The horizontal entries are recomputed once per frame per layer width.
TEST(HScrollLayer, EntriesAdvanceOncePerFramePerLayerWidth) {
  struct Case {
    const char* name;
    int firstLayer, firstWidth, secondWidth;
    int32_t advancedBy;  // entry 1's scrollPosition after one frame, in pixels
  };
  // Each change of width recomputes the entries, so widths 4 and 8 advance them twice, while an
  // equal width reuses them. Layer 0 is the foreground: it fills the entries from the camera and
  // claims the cache for its width without advancing anything, so a background of that width finds
  // them done and the count is 0.
  const Case cases[] = {
      {"widths 4 and 8", 1, 4, 8, 2},
      {"widths 4 and 4", 1, 4, 4, 1},
      {"foreground then background of its width", 0, 4, 4, 0},
      {"foreground then a wider background", 0, 4, 8, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Renderer r;
    r.Layer(c.firstLayer, kLayerHScroll, c.firstWidth, 1);
    r.Layer(2, kLayerHScroll, c.secondWidth, 1);
    r.St().ActiveLayers = {static_cast<uint8_t>(c.firstLayer), 2, 9, 9};
    r.St().HScrollEntryCount = 2;
    // One pixel per recompute, so the final scrollPosition counts how many times the entries were
    // advanced.
    r.St().HScrollEntries[1].scrollSpeed = 64 << 10;
    r.Camera(77, 0);
    r.NewFrame();
    DrawHScrollLayer(StageOf(*r.e), 0);
    DrawHScrollLayer(StageOf(*r.e), 1);
    EXPECT_EQ(r.St().HScrollEntries[1].scrollPosition, c.advancedBy << 16);
    EXPECT_EQ(r.St().HScrollCacheWidth, c.secondWidth);
    // The background reused the entries, so entry 0 must still hold the camera x that the
    // foreground put there.
    if (c.advancedBy == 0) {
      EXPECT_EQ(r.St().HScrollEntries[0].linePosition, 77);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Vertical layers

TEST(VScrollLayer, ColumnsFollowTheirEntriesAndTheCamera) {
  const int cameras[][2] = {{0, 0}, {7, 13}, {-50, -300}, {9999, 4321}};
  for (const auto& cam : cameras) {
    SCOPED_TRACE(std::to_string(cam[0]) + "," + std::to_string(cam[1]));
    Renderer r;
    r.RandomContent(cam[0] + 31 * cam[1], 2);
    StageLayer& layer = r.Layer(3, kLayerVScroll, 3, 2);
    layer.parallaxFactor = 32;
    // Bands of 40 columns alternate between the two entries. They do not line up with the 16-pixel
    // tiles, so some bands start or end inside a tile.
    for (int x = 0; x < 384; ++x) layer.lineScroll[x] = (x / 40) % 2;
    r.St().VScrollEntryCount = 2;
    r.St().VScrollEntries[0].parallaxFactor = 128;
    r.St().VScrollEntries[1].parallaxFactor = 64;
    r.St().ActiveLayers[2] = 3;
    r.St().FrontLayerSlot = 2;  // slot 2 draws plane 1
    r.Camera(cam[0], cam[1]);
    r.NewFrame();
    DrawVScrollLayer(StageOf(*r.e), 2);
    EXPECT_EQ(r.St().VScrollCacheHeight, 2);
    // The roles of the axes swap for vertical layers: the layer's own factor now scales the
    // camera's x. For camera x -50 this is -25, wrapped to column 359.
    const int u = Mod((32 * cam[0]) >> 6, 384);
    ExpectScreen(r.Screen(), [&](int sx, int sy) {
      const int x = (u + sx) % 384;
      const int parallax = layer.lineScroll[x] == 0 ? 128 : 64;
      // The right shift rounds down: 64 * 13 >> 7 is 6. The remainder may be negative, as with
      // camera y -300 at full speed, which gives -44; the Mod in the next line turns that into row
      // 212.
      const int y0 = static_cast<int>((static_cast<int64_t>(parallax) * cam[1]) >> 7) % 256;
      return LayerPixel(r.St(), layer, x, Mod(y0 + sy, 256), 1);
    });
  }
}

TEST(VScrollLayer, LayerAndEntriesAdvanceByTheirSpeeds) {
  Renderer r;
  r.RandomContent(21);
  StageLayer& layer = r.Layer(1, kLayerVScroll, 1, 1);
  layer.scrollSpeed = 64 << 10;
  r.St().VScrollEntryCount = 1;
  // Twice the layer's speed, which keeps the two movements apart: after two frames the layer has
  // moved 2 pixels sideways and the entry 4 pixels down.
  r.St().VScrollEntries[0].scrollSpeed = 128 << 10;
  r.St().ActiveLayers[0] = 1;
  for (int frame = 0; frame < 2; ++frame) {
    // Without the reset, the second draw would find the cached height unchanged and the entry
    // would not advance again.
    r.NewFrame();
    DrawVScrollLayer(StageOf(*r.e), 0);
  }
  EXPECT_EQ(layer.scrollPosition, 2 << 16);
  EXPECT_EQ(r.St().VScrollEntries[0].scrollPosition, 4 << 16);
  ExpectScreen(r.Screen(), [&](int sx, int sy) {
    return LayerPixel(r.St(), layer, (2 + sx) % 128, (4 + sy) % 128, 0);
  });
}

// ---------------------------------------------------------------------------------------------
// Both scrolling kinds: rows (columns) sharing an entry are drawn together, so runs of every
// length, runs cut by a tile row or by the layer's edge, and layers narrower than the screen must
// all match the per-pixel model.

TEST(ScrollLayers, RunsOfAnyLengthMatchThePixelModel) {
  struct Case {
    int width, height;  // in chunks
    int cameraX, cameraY;
  };
  const Case cases[] = {{1, 1, 0, 0}, {1, 2, 5, 9}, {3, 1, -77, 131}, {3, 2, 1001, -3}};
  for (uint8_t kind : {kLayerHScroll, kLayerVScroll}) {
    for (const Case& c : cases) {
      SCOPED_TRACE("kind " + std::to_string(kind) + " layer " + std::to_string(c.width) + "x" +
                   std::to_string(c.height) + " camera " + std::to_string(c.cameraX) + "," +
                   std::to_string(c.cameraY));
      Renderer r;
      r.RandomContent(c.width * 13 + c.cameraX, 2);
      StageLayer& layer = r.Layer(2, kind, c.width, c.height, c.cameraY + 5);
      layer.parallaxFactor = 64;  // moves with the camera
      // Runs of 1 to 20 rows (columns), each on one of six entries with any line position; the
      // entries are past the count, so they keep the positions set here.
      Lcg rng{static_cast<uint32_t>(c.width + 7 * c.height)};
      // The outer loop has no step of its own; the inner loop advances `i` and cuts the last run
      // at the end of the table. A run is at least 1 long, so the loop ends.
      for (int i = 0; i < kLineScrollSize;) {
        const int run = 1 + static_cast<int>(rng.Next(20));
        const uint8_t entry = static_cast<uint8_t>(rng.Next(6));
        for (int k = 0; k < run && i < kLineScrollSize; ++k) layer.lineScroll[i++] = entry;
      }
      const int32_t positions[6] = {0, 3, -17, 1000, -999999, 77777};
      // Both tables get the same positions, so one setup serves either kind of layer.
      for (int i = 0; i < 6; ++i) {
        r.St().HScrollEntries[i].linePosition = positions[i];
        r.St().VScrollEntries[i].linePosition = positions[i];
      }
      r.St().ActiveLayers[3] = 2;
      r.St().FrontLayerSlot = 3;  // slot 3 draws plane 1
      r.Camera(c.cameraX, c.cameraY);
      r.NewFrame();
      const int w = c.width * 128, h = c.height * 128;
      if (kind == kLayerHScroll) {
        DrawHScrollLayer(StageOf(*r.e), 3);
        ExpectScreen(r.Screen(), [&](int sx, int sy) {
          // A horizontal layer picks the entry by layer row and shifts that row sideways. The
          // vertical branch below mirrors this: the layer column picks the entry, which shifts the
          // column up or down.
          const int y = Mod(c.cameraY + sy, h);
          const int x0 = positions[layer.lineScroll[y]];
          return LayerPixel(r.St(), layer, Mod(x0 + sx, w), y, 1);
        });
      } else {
        DrawVScrollLayer(StageOf(*r.e), 3);
        ExpectScreen(r.Screen(), [&](int sx, int sy) {
          const int x = Mod(c.cameraX + sx, w);
          const int y0 = positions[layer.lineScroll[x]];
          return LayerPixel(r.St(), layer, x, Mod(y0 + sy, h), 1);
        });
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Perspective layer

TEST(PerspectiveLayer, RecedingRowsAroundColumn160AndNothingBelowRow96) {
  Renderer r;
  r.RandomContent(31, 4);  // every plane is drawn
  StageLayer& layer = r.Layer(5, kLayerPerspective, 2, 3);
  // The position is 0 before the draw and advances by three whole pixels during it, which is the
  // `v` the model adds to each row.
  layer.scrollSpeed = 3 << 16;
  r.St().ActiveLayers[3] = 5;
  r.Camera(500, 500);  // the camera does not move this layer
  DrawPerspectiveLayer(StageOf(*r.e), 3);
  const int v = 3;
  ExpectScreen(r.Screen(), [&](int sx, int sy) {
    if (sy >= 96) return -1;
    // Rows from 96 on return first, so the divisor runs from 132 down to 37 and never reaches 0.
    const int depth = 12288 / (132 - sy);
    const int step = 4 * depth;
    // `step` has 9 fraction bits: row 0 moves 372 / 512 of a layer pixel per screen pixel and row
    // 95 moves 1328 / 512. Column 160 shows layer column 0 in each drawn row. At row 0, column 0,
    // -59520 >> 9 is -117, which wraps to 139.
    const int x = Mod((step * (sx - 160)) >> 9, 256);
    return LayerPixel(r.St(), layer, x, Mod(v + depth, 384), -1);
  });
  // With `v` added, the layer rows shown run from 96 to 335, inside the layer's 384, so this
  // picture has no vertical wrap.
  EXPECT_EQ(12288 / 132, 93);  // row 0
  EXPECT_EQ(12288 / 37, 332);  // row 95
}

// ---------------------------------------------------------------------------------------------
// Tiles: flips, transparency, planes, chunk numbers past the table

// A tile whose four corners are 1, 2, 3, 4 (top-left, top-right, bottom-left, bottom-right) and
// whose other pixels are transparent.
void CornerTile(StageState& st, int tile) {
  uint8_t* t = st.TileGraphics.data() + tile * 256;
  // The tile is cleared first, so any pixel the test finds beside the four corners can only be the
  // backdrop. Offset 240 is 15 * 16, the start of the last row.
  std::fill(t, t + 256, 0);
  t[0] = 1;
  t[15] = 2;
  t[240] = 3;
  t[255] = 4;
}

TEST(LayerTiles, FlipsMirrorTheTileAndIndexZeroIsNotCopied) {
  struct Case {
    int flip;
    std::array<int, 4> corners;  // screen top-left, top-right, bottom-left, bottom-right
  };
  const Case cases[] = {{0, {1, 2, 3, 4}}, {1, {2, 1, 4, 3}}, {2, {3, 4, 1, 2}}, {3, {4, 3, 2, 1}}};
  for (uint8_t kind : {kLayerHScroll, kLayerVScroll}) {
    for (const Case& c : cases) {
      SCOPED_TRACE("kind " + std::to_string(kind) + " flip " + std::to_string(c.flip));
      Renderer r;
      CornerTile(r.St(), 1);
      SetCell(r.St(), 0, 1, c.flip, 0);
      // Layer fills the layout with random chunks, so chunk 0, the one holding the prepared cell,
      // is put back by hand.
      r.Layer(1, kind, 1, 1).layout[0] = 0;
      r.St().ActiveLayers[0] = 1;
      // Going through DrawStage also checks that the layer's `kind` leads to a matching drawer.
      DrawStage(StageOf(*r.e), r.services);
      const Frame& s = r.Screen();
      EXPECT_EQ(s[0], c.corners[0]);
      EXPECT_EQ(s[15], c.corners[1]);
      EXPECT_EQ(s[15 * kW], c.corners[2]);
      EXPECT_EQ(s[15 * kW + 15], c.corners[3]);
      EXPECT_EQ(s[1 * kW + 1], kBackdrop);
      EXPECT_EQ(s[7], kBackdrop);
    }
  }
}

TEST(LayerTiles, FrontLayerSlotSplitsThePlanesBetweenSlots) {
  for (uint8_t kind : {kLayerHScroll, kLayerVScroll}) {
    for (int slot = 0; slot < 4; ++slot) {
      SCOPED_TRACE("kind " + std::to_string(kind) + " slot " + std::to_string(slot));
      Renderer r;
      for (int plane = 0; plane < 4; ++plane) {
        std::fill_n(r.St().TileGraphics.data() + (plane + 1) * 256, 256, 10 + plane);
        SetCell(r.St(), plane, plane + 1, 0, plane);  // tile columns 0-3 of chunk 0's top row
      }
      StageLayer& layer = r.Layer(1, kind, 1, 1);
      layer.layout[0] = 0;
      // The same layer sits in all four slots, so a difference in the picture can come only from
      // the slot number.
      r.St().ActiveLayers = {1, 1, 1, 1};
      r.St().FrontLayerSlot = 2;
      if (kind == kLayerHScroll) {
        DrawHScrollLayer(StageOf(*r.e), slot);
      } else {
        DrawVScrollLayer(StageOf(*r.e), slot);
      }
      const Frame& s = r.Screen();
      // Each sample is five pixels into its cell on the top screen row. Slots 0 and 1 lie below
      // FrontLayerSlot and show plane 0; slots 2 and 3 show plane 1.
      EXPECT_EQ(s[0 * 16 + 5], slot < 2 ? 10 : kBackdrop);   // plane 0 cell
      EXPECT_EQ(s[1 * 16 + 5], slot >= 2 ? 11 : kBackdrop);  // plane 1 cell
      EXPECT_EQ(s[2 * 16 + 5], kBackdrop);                   // planes 2 and 3: never
      EXPECT_EQ(s[3 * 16 + 5], kBackdrop);
    }
  }
}

TEST(LayerTiles, ChunkNumbersPastTheTableReadAsAnEmptyCell) {
  Renderer r;
  // Tile 0 is made opaque so that an empty cell can be told from one that was not drawn: it must
  // show 7, not the backdrop.
  std::fill_n(r.St().TileGraphics.data(), 256, 7);        // tile 0
  std::fill_n(r.St().TileGraphics.data() + 256, 256, 8);  // tile 1
  for (int i = 0; i < 64; ++i) SetCell(r.St(), i, 1, 0, 0);
  StageLayer& fg = r.Layer(0, kLayerHScroll, 3, 1);
  fg.layout[0] = 0;
  fg.layout[1] = 512;
  fg.layout[2] = 0xFFFF;
  r.St().ActiveLayers[0] = 0;
  DrawHScrollLayer(StageOf(*r.e), 0);
  // The columns fall in the three chunks in turn: 10 in chunk column 0, 130 in column 1 (from 128)
  // and 300 in column 2 (from 256).
  EXPECT_EQ(r.Screen()[10], 8);
  EXPECT_EQ(r.Screen()[130], 7);
  EXPECT_EQ(r.Screen()[300], 7);
}

// ---------------------------------------------------------------------------------------------
// DrawStage

TEST(DrawStage, InterleavesTheSlotsWithTheSevenDrawLists) {
  Renderer r;
  for (int s = 0; s < 4; ++s) {
    std::fill_n(r.St().TileGraphics.data() + (s + 1) * 256, 256, 20 + s);
    // Cell s * 64 is the top-left cell of chunk s, so each slot paints the screen's corner in a
    // colour of its own and the corner tells which slot drew last.
    SetCell(r.St(), s * 64, s + 1, 0, 0);
    StageLayer& layer = r.Layer(s + 1, kLayerHScroll, 1, 1);
    layer.layout[0] = static_cast<uint16_t>(s);
  }
  r.St().ActiveLayers = {1, 2, 3, 4};
  // The expected order is list 0, slot 0, list 1, slot 1, list 2, slot 2, lists 3 and 4, slot 3,
  // lists 5 and 6. Lists 3 and 4 therefore both find 22, and lists 5 and 6 both find 23.
  DrawStage(StageOf(*r.e), r.services);
  EXPECT_EQ(r.services.log,
            (std::vector<std::string>{"DrawObjectList 0", "DrawObjectList 1", "DrawObjectList 2",
                                      "DrawObjectList 3", "DrawObjectList 4", "DrawObjectList 5",
                                      "DrawObjectList 6"}));
  // The pixel each list found: which slots had drawn before it.
  EXPECT_EQ(r.services.drawListPixel0, (std::vector<int>{kBackdrop, 20, 21, 22, 22, 23, 23}));
}

TEST(DrawStage, EmptySlotsDrawNothingButEveryListIsDrawn) {
  Renderer r;
  // Tile 0 is opaque here, so even a layer of empty cells would leave a mark if one of these slots
  // were drawn by mistake.
  std::fill_n(r.St().TileGraphics.data(), 256, 5);
  r.Layer(1, kLayerNone, 1, 1);
  r.Layer(2, kLayerHScroll, 0, 4);  // no width
  r.Layer(3, 7, 1, 1);              // no such kind
  // Four ways for a slot to be empty: a number that names no layer, the kind for no layer, a width
  // of 0, and an unknown kind.
  r.St().ActiveLayers = {9, 1, 2, 3};
  DrawStage(StageOf(*r.e), r.services);
  EXPECT_EQ(r.services.log.size(), 7u);
  EXPECT_EQ(r.services.drawListPixel0.back(), kBackdrop);
  EXPECT_TRUE(
      std::all_of(r.Screen().begin(), r.Screen().end(), [](uint8_t p) { return p == kBackdrop; }));
}

}  // namespace
}  // namespace zephrin::stage
