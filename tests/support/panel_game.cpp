// A small game whose every count is known.
#include "support/panel_game.h"

#include <string>
#include <vector>

#include "support/game_builder.h"
#include "support/stage_builder.h"

namespace zephrin::testing {
namespace {

std::string CrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return text;
}

}  // namespace

// The script, tiles, chunks and objects written here must agree with the kPanelGame constants in
// the header, so change both together.
void WritePanelGame(const std::filesystem::path& dir) {
  GameConfigDesc game;
  game.title = "Panel Test";
  game.globals = {{"Lanterns", 7}, {"Ticks", 0}};
  game.presentation = {{"Yard", "1", "YARD"}};
  WriteGameConfig(dir, game);
  // Two instructions in ObjectMain, two draw calls in ObjectDraw.
  WriteFile(dir / "Data/Scripts/Blinker.txt",
            CrLf({"subObjectStartup", "LoadSpriteSheet(\"Blink.gif\")",
                  "SpriteFrame(-8, -8, 16, 16, 0, 0)", "endsub", "subObjectMain", "Ticks++",
                  "Object.Value0++", "endsub", "subObjectDraw", "DrawSprite(0)", "DrawSprite(0)",
                  "endsub"}));
  std::array<Rgb, 256> palette = {};
  // Each index gets a colour of its own; the sprite's index 77 is (77, 178, 38).
  for (int i = 0; i < 256; ++i) palette[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i / 2)};
  WriteFile(dir / "Data/Sprites/Blink.gif",
            EncodeGif(16, 16, palette, std::vector<uint8_t>(256, 77)));

  StageFolderDesc stage;
  StageConfigDesc config;
  config.scripts = {"Blinker.txt"};
  stage.config = config;
  TilesDesc tiles;
  tiles.palette = palette;
  // The engine turns the colour of tile 0's first pixel into 0, so tile 0 is solid 0 and the
  // others use different indexes, from the range 128-255 that the stage palette takes from this
  // GIF.
  tiles.tiles = {SolidTile(0), SolidTile(130), SolidTile(140)};
  stage.tiles = tiles;
  // Chunk 0 is tile 0 throughout; chunk 1 alternates tiles 1 and 2.
  ChunkDesc chunk = {};
  // Rows have 8 cells, an even number, so the alternation lines up as vertical stripes.
  for (int c = 0; c < 64; ++c) chunk[c].tile = static_cast<uint16_t>(1 + c % 2);
  stage.chunks = std::vector<ChunkDesc>{ChunkDesc{}, chunk};
  WriteStageFolder(dir, "Yard", stage);

  ActDesc act;
  act.title = "YARD";
  act.width = 3;
  act.height = 2;
  // Two rows of three chunks: 0, 1, 1 and then 1, 0, 0.
  act.layout = {0, 1, 1, 1, 0, 0};
  for (const int x : kPanelGameObjectX) {
    act.objects.push_back({2, 0, static_cast<uint16_t>(x), uint16_t{kPanelGameObjectY}});
  }
  WriteAct(dir, "Yard", "1", act);
}

}  // namespace zephrin::testing
