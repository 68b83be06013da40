/*
 * Writes a whole game folder from descriptors: the scripts and the sprite sheet first, then the
 * stage folder, its act and the configuration that names them. The pixels, chunk cells, masks,
 * layouts and object places are drawn from one generator with a fixed seed, so each run writes the
 * same values. The draws share that state, so adding or moving one changes the random data after
 * it.
 */
#include "support/worst_case_game.h"

#include <array>
#include <string>
#include <vector>

#include "support/game_builder.h"
#include "support/image_files.h"
#include "support/stage_builder.h"

namespace zephrin::testing {
namespace {

namespace fs = std::filesystem;

// A linear congruential generator whose state wraps at 32 bits. The low bits of such a state
// repeat soonest, so Next drops eight before taking the remainder. `below` must not be 0. Seed 77
// first gives state 1142072648, shifted 4461221, so Next(4) returns 1.
struct Lcg {
  uint32_t state;
  uint32_t Next(uint32_t below) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % below;
  }
};

void WriteScript(const fs::path& root, const std::string& name,
                 const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  WriteFile(root / "Data/Scripts" / name, text);
}

}  // namespace

void WriteWorstCaseGame(const fs::path& root) {
  Lcg rng{77};
  // The low six bits of Value0 choose the direction: of every 64 runs, 32 add 0x10000 and 32 take
  // it away, so an object keeps close to its place.
  WriteScript(
      root, "Busy.txt",
      {"subObjectStartup", "LoadSpriteSheet(\"Busy.gif\")", "SpriteFrame(-16, -16, 32, 32, 0, 0)",
       "endsub", "subObjectMain", "Object.Value0++", "TempValue0 = Object.Value0",
       "TempValue0 &= 63", "if TempValue0 < 32", "Object.XPos += 0x10000", "else",
       "Object.XPos -= 0x10000", "endif", "Object.Value1 += Object.Value0", "endsub",
       "subObjectDraw", "DrawSprite(0)", "endsub"});
  WriteScript(root, "Player.txt",
              {"subPlayerMain", "if Player.Gravity == 0", "DefaultGroundMovement()",
               "if Player.JumpPress == 1", "DefaultJumpAction()", "endif", "DefaultGravityFalse()",
               "else", "DefaultAirMovement()", "DefaultGravityTrue()", "endif", "endsub"});
  std::array<Rgb, 256> palette{};
  for (int i = 0; i < 256; ++i) palette[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i * 5)};
  std::vector<uint8_t> sprite(64 * 64);
  for (uint8_t& p : sprite) p = rng.Next(4) == 0 ? 0 : static_cast<uint8_t>(1 + rng.Next(254));
  WriteFile(root / "Data/Sprites/Busy.gif", EncodeGif(64, 64, palette, sprite));

  StageFolderDesc folder;
  folder.config = StageConfigDesc{};
  folder.config->scripts = {"Busy.txt"};
  TilesDesc tiles;
  tiles.tiles.resize(1024);
  for (TilePixels& t : tiles.tiles) {
    for (uint8_t& p : t) p = rng.Next(4) == 0 ? 0 : static_cast<uint8_t>(1 + rng.Next(254));
  }
  folder.tiles = tiles;
  std::vector<ChunkDesc> chunks(512);
  for (ChunkDesc& chunk : chunks) {
    for (CellDesc& c : chunk) {
      // Braces evaluate their values from left to right, which fixes the order of the five draws;
      // function arguments would not.
      c = CellDesc{static_cast<uint16_t>(rng.Next(1024)), static_cast<uint8_t>(rng.Next(4)),
                   static_cast<uint8_t>(rng.Next(2)), static_cast<uint8_t>(rng.Next(16)),
                   static_cast<uint8_t>(rng.Next(16))};
    }
  }
  folder.chunks = chunks;
  std::vector<TileMasks> masks(1024);
  for (TileMasks& m : masks) {
    for (MaskDesc& p : m) {
      for (uint8_t& h : p.heights) h = static_cast<uint8_t>(rng.Next(16));
      p.solidColumns = static_cast<uint16_t>(rng.Next(65536));
    }
  }
  folder.masks = masks;
  BackgroundsDesc bg;
  for (int i = 0; i < 32; ++i) {
    bg.hEntries.push_back({static_cast<uint8_t>(32 + i * 3), static_cast<uint8_t>(i), 1});
    bg.vEntries.push_back({static_cast<uint8_t>(64 + i), 0, 0});
  }
  for (uint8_t kind : {uint8_t{1}, uint8_t{2}, uint8_t{3}}) {
    LayerDesc layer{.width = 8, .height = 8, .kind = kind, .speed = 16};
    // Eight lines share a value, and the values stay within the 32 entries pushed above: y = 20
    // gives 2, y = 256 starts again at 0.
    for (int y = 0; y < 8 * 128; ++y) layer.lineScroll.push_back(static_cast<uint8_t>(y / 8 % 32));
    for (int i = 0; i < 64; ++i) layer.layout.push_back(static_cast<uint8_t>(rng.Next(512)));
    bg.layers.push_back(layer);
  }
  folder.backgrounds = bg;
  WriteStageFolder(root, "Worst", folder);
  ActDesc act{
      .title = "WORST-1", .activeLayers = {1, 2, 3, 0}, .frontSlot = 3, .width = 64, .height = 16};
  for (int i = 0; i < 64 * 16; ++i) act.layout.push_back(static_cast<uint16_t>(rng.Next(512)));
  act.objects.push_back({1, 0, 400, 200});  // the player start
  for (int i = 0; i < 1100; ++i) {
    // x falls in 240 to 559 and y in 80 to 319, so the objects crowd around the player start at
    // 400, 200.
    act.objects.push_back({2, 0, static_cast<uint16_t>(240 + rng.Next(320)),
                           static_cast<uint16_t>(80 + rng.Next(240))});
  }
  WriteAct(root, "Worst", "1", act);

  GameConfigDesc config;
  config.title = "Worst Case";
  config.description = "The heaviest stage the engine's tables allow.";
  config.players = {{"", "Player.txt", "RUNNER"}};
  config.presentation = {{"Worst", "1", "WORST", 0}};
  config.regular = config.presentation;
  WriteGameConfig(root, config);
}

}  // namespace zephrin::testing
