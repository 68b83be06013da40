// Tiled layers as the engine loads them: background layers with their kind, parallax, automatic
// scrolling and line-scroll bands, the draw slots, and the foreground's two visual planes with
// layer-wide solidity. The stage is built by `zephrin-tool stage` and read back by the engine's
// own loaders.
#include <gtest/gtest.h>

#include <functional>

#include "data/text.h"
#include "stage/stage_loader.h"
#include "support/game_builder.h"
#include "support/image_files.h"

namespace zephrin {
namespace {

namespace fs = std::filesystem;

std::string Q(const fs::path& p) {
  return "'" + p.string() + "'";
}

// A 16 x 16 layer: `fill` in the cells where `where` holds, else empty.
std::string Cells(const std::function<int(int x, int y)>& gid) {
  std::string csv;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) csv += (x || y ? "," : "") + std::to_string(gid(x, y));
  }
  return "<data encoding=\"csv\">" + csv + "</data>";
}

TEST(TiledLayers, BackgroundsSlotsAndPlanesReachTheEngine) {
  testing::GfxGame game;
  const fs::path map = game.dir.path() / "act.tmx";
  const std::string tiles =
      (fs::path(ZEPHRIN_SOURCE_DIR) / "tests/fixtures/tiled_project/tiles.png").string();
  testing::WriteFile(map, R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" width="16" height="16" tilewidth="16" tileheight="16" infinite="0">
 <tileset firstgid="1" name="t" tilewidth="16" tileheight="16" tilecount="5" columns="5"><image source=")" +
                              tiles + R"(" width="80" height="16"/></tileset>
 <layer name="Sky" width="16" height="16" parallaxx="0.5" parallaxy="0.25">
  <properties><property name="bands" value="48:0.25, 48:0.5:1, 160:0.75"/><property name="scrollY" value="0.5"/></properties>
  )" + Cells([](int, int) { return 1; }) +
                              R"(
 </layer>
 <layer name="Far" width="16" height="16" parallaxy="0.5">
  <properties><property name="kind" value="vertical"/><property name="scrollX" value="0.25"/><property name="width" type="int" value="3"/></properties>
  )" + Cells([](int x, int y) { return x < 8 && y < 8 ? 2 : 0; }) +
                              R"(
 </layer>
 <layer name="Main" width="16" height="16">)" +
                              Cells([](int x, int y) {
                                return y == 15 ? 1 : (x == 3 && y == 14) ? 0x80000002 : 0;
                              }) +
                              R"(</layer>
 <layer name="Front" width="16" height="16">
  <properties><property name="solid" value="none"/></properties>
  )" + Cells([](int x, int y) { return x == 5 && y == 14 ? 1 : 0; }) +
                              R"(
 </layer>
</map>
)");
  std::string err;
  ASSERT_EQ(testing::RunTool("stage " + Q(game.dir.path() / "Data/Stages/Layers") + " " + Q(map),
                             nullptr, &err),
            0)
      << err;

  Engine& e = game.e();
  e.config.activeList = 1;
  e.config.stageLists[1].count = 1;
  data::TextCopy(e.config.stageLists[1].entries[0].folder, "Layers");
  data::TextCopy(e.config.stageLists[1].entries[0].act, "1");
  stage::LoadChunks(StageOf(e));
  stage::LoadBackgrounds(StageOf(e));
  stage::LoadActLayout(StageOf(e));
  const stage::StageState& s = e.stage;

  // Sky: horizontal, 2 x 2 chunks, the layer moving with Y parallax 0.25 (16/64) and 0.5 px a
  // frame (32 << 10); three bands of rows on horizontal entries 0-2.
  const stage::StageLayer& sky = s.StageLayers[1];
  EXPECT_EQ(sky.kind, stage::kLayerHScroll);
  EXPECT_EQ(sky.width, 2);
  EXPECT_EQ(sky.parallaxFactor, 16);
  EXPECT_EQ(sky.scrollSpeed, 32 << 10);
  ASSERT_EQ(s.HScrollEntryCount, 3);
  EXPECT_EQ(s.HScrollEntries[0].parallaxFactor, 32);
  EXPECT_EQ(s.HScrollEntries[1].parallaxFactor, 64);
  EXPECT_EQ(s.HScrollEntries[1].scrollSpeed, 64 << 10);
  EXPECT_EQ(s.HScrollEntries[2].parallaxFactor, 96);
  EXPECT_EQ(sky.lineScroll[47], 0);
  EXPECT_EQ(sky.lineScroll[48], 1);
  EXPECT_EQ(sky.lineScroll[96], 2);
  EXPECT_EQ(sky.lineScroll[255], 2);  // the last band runs to the bottom

  // Far: vertical, 3 chunks wide by its property, one vertical entry at parallax 0.5 (64/128),
  // the layer moving across at 0.25 px a frame.
  const stage::StageLayer& far = s.StageLayers[2];
  EXPECT_EQ(far.kind, stage::kLayerVScroll);
  EXPECT_EQ(far.width, 3);
  EXPECT_EQ(far.height, 1);
  EXPECT_EQ(far.scrollSpeed, 16 << 10);
  ASSERT_EQ(s.VScrollEntryCount, 1);
  EXPECT_EQ(s.VScrollEntries[0].parallaxFactor, 64);
  EXPECT_NE(far.layout[0], 0);
  EXPECT_EQ(far.layout[1], 0);  // the empty second chunk
  EXPECT_LT(far.layout[0], 256);

  EXPECT_EQ(s.ActiveLayers, (std::array<uint8_t, 4>{1, 2, 0, 0}));
  EXPECT_EQ(s.FrontLayerSlot, 3);

  // The foreground: Main cells on plane 0, solid from every side; the mirrored one flipped;
  // the Front cell on plane 1 and never solid.
  auto cell = [&](int x, int y) {
    const int chunk = s.StageLayers[0].layout[(y / 8) * 256 + x / 8];
    return s.ChunkCells[chunk * 64 + (y % 8) * 8 + x % 8];
  };
  EXPECT_EQ(cell(0, 15).tile, 1);
  EXPECT_EQ(cell(0, 15).VisualPlane, 0);
  EXPECT_EQ(cell(0, 15).Solidity[0], 0);
  EXPECT_EQ(cell(3, 14).tile, 2);
  EXPECT_EQ(cell(3, 14).Flip, 1);
  EXPECT_EQ(cell(3, 14).Solidity[1], 1);  // a slope: solid from above by default
  EXPECT_EQ(cell(5, 14).VisualPlane, 1);
  EXPECT_EQ(cell(5, 14).Solidity[0], 2);
  EXPECT_EQ(cell(5, 14).Solidity[1], 2);
}

}  // namespace
}  // namespace zephrin
