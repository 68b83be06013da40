// Stage loading: LoadStage and the file loaders of the stage folder.
//
// [SECTION] Helpers
// [SECTION] LoadStage
// [SECTION] Tiles, chunks and collision masks
// [SECTION] Backgrounds
// [SECTION] Act layout
#include "stage/stage_loader.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "base/wrap.h"
#include "data/byte_source.h"
#include "data/data_pack.h"
#include "data/game_config.h"
#include "data/game_config_layout.h"
#include "graphics/palette.h"
#include "graphics/picture_layout.h"
#include "graphics/sprite_sheets.h"
#include "player/animation.h"
#include "player/camera.h"
#include "stage/stage_file_layout.h"

namespace zephrin::stage {
namespace {

// [SECTION] Helpers

constexpr char kMasterPalettePath[] = "Data/Palettes/MasterPalette.act";
constexpr int kMusicSlotCount = 16;
constexpr int kGeneralSheetSlots = 16;  // sheets 0-15; 16-23 belong to the players
constexpr int kMaxObjectType = 255;
constexpr int kStagePaletteFirst = 96;  // StageConfig.bin colours: palette entries 96-127
constexpr int kTilePaletteFirst = 128;  // 16x16Tiles.gif colours: palette entries 128-255
constexpr uint8_t kStreamEscape = 0xFF;

uint16_t ReadU16LE(data::DataPack& pack) {
  const uint16_t low = data::ReadByte(pack);
  return static_cast<uint16_t>(low | (data::ReadByte(pack) << 8));
}

// A list of file names read from a configuration file (a count byte, then the names), kept so
// that the file can be closed once before the files they name are opened. Opening the
// configuration again after each one would give the same result for two more system calls a
// name. The names live on the heap: 255 of them would take 16 KiB of a stack that is only
// 64 KiB in the browser build, and a stage load holds two lists while it compiles.
struct NameList {
  struct Name {
    char text[data::kPathSize];
  };
  int count = 0;
  std::vector<Name> names;

  void Resize(int n) {
    count = n;
    names.resize(static_cast<size_t>(n));
  }
};

// Copies RunningSpeed, WalkingSpeed and JumpingSpeed of character slot `slot` into `player`; a
// Type that names no character slot reads as speeds of 0.
void CopyCharacterSpeeds(const player::PlayerState& players, int slot,
                         player::PlayerObject& player) {
  const player::CharacterSlot* c = player::Character(players, slot);
  player.RunningSpeed = c != nullptr ? c->RunningSpeed : 0;
  player.WalkingSpeed = c != nullptr ? c->WalkingSpeed : 0;
  player.JumpingSpeed = c != nullptr ? c->JumpingSpeed : 0;
}

// Compiles the scripts of `list` as types firstType, firstType + 1, ...; type numbers past the
// object type table compile nothing. Returns the next type number.
int CompileList(StageServices& services, const NameList& list, int firstType) {
  for (int i = 0; i < list.count; ++i) {
    if (firstType + i <= kMaxObjectType)
      services.CompileScript(list.names[static_cast<size_t>(i)].text, firstType + i);
  }
  return firstType + list.count;
}

// The first byte of "StageConfig.bin": 1 asks for the game-wide object scripts.
bool ReadSharedScriptsFlag(const StageContext& e) {
  data::FileInfo info;
  if (!data::OpenStageFile(e.config, e.pack, "StageConfig.bin", e.config.listPos, info)) {
    return false;
  }
  const uint8_t flag = data::ReadByte(e.pack);
  data::CloseFile(e.pack);
  return flag == 1;
}

// What the loader keeps of the game configuration: the names of the game-wide object scripts,
// for after the file is closed.
struct SharedScriptsSink : data::SkipGameConfigParts {
  NameList& scripts;
  explicit SharedScriptsSink(NameList& s) : scripts(s) {}

  void Script(data::PackBytes& in, int i) {
    scripts.Resize(i + 1);
    data::ReadText(in.pack, scripts.names[static_cast<size_t>(i)].text);
  }
};

// Compiles the object scripts listed in the game configuration as types nextType, nextType + 1,
// ...; returns the next free type number.
int CompileSharedScripts(const StageContext& e, StageServices& services, int nextType) {
  data::FileInfo info;
  if (!data::OpenFile(e.pack, data::kGameConfigPath, info)) return nextType;
  NameList scripts;
  data::PackBytes in{e.pack};
  SharedScriptsSink sink(scripts);
  data::WalkGameConfigHead(in, sink);
  data::CloseFile(e.pack);
  return CompileList(services, scripts, nextType);
}

// What the loader keeps of "StageConfig.bin": its colours go straight to palette entries 96-127,
// the names are kept for after the file is closed.
struct StageConfigSink {
  graphics::GraphicsState& gfx;
  NameList& scripts;
  NameList& sounds;

  void SharedScripts(bool) {}  // read before, by ReadSharedScriptsFlag
  void Colour(int i, uint8_t red, uint8_t green, uint8_t blue) {
    graphics::SetPaletteEntry(gfx, kStagePaletteFirst + i, red, green, blue);
  }
  void ScriptCount(int n) { scripts.Resize(n); }
  void Script(data::PackBytes& in, int i) {
    data::ReadText(in.pack, scripts.names[static_cast<size_t>(i)].text);
  }
  void SoundCount(int n) { sounds.Resize(n); }
  void Sound(data::PackBytes& in, int i) {
    data::ReadText(in.pack, sounds.names[static_cast<size_t>(i)].text);
  }
};

// Reads "StageConfig.bin" in full: palette entries 96-127, the stage scripts as types nextType +
// their index, the stage sound effects into the slots after the global ones.
void ReadStageConfig(const StageContext& e, StageServices& services, int nextType) {
  data::DataPack& pack = e.pack;
  data::FileInfo info;
  if (!data::OpenStageFile(e.config, pack, "StageConfig.bin", e.config.listPos, info)) return;
  NameList scripts, sounds;
  data::PackBytes in{pack};
  StageConfigSink sink{e.gfx, scripts, sounds};
  WalkStageConfig(in, sink);
  data::CloseFile(pack);
  CompileList(services, scripts, nextType);
  for (int i = 0; i < sounds.count; ++i) {
    audio::LoadSound(e.audio, sounds.names[static_cast<size_t>(i)].text,
                     e.audio.state.globalSoundCount + i);
  }
  e.audio.state.stageSoundCount = sounds.count;
}

// What the loader does with the parts of an act file.
struct ActLayoutSink {
  const StageContext& e;
  StageState& st;
  StageLayer& foreground;
  player::PlayerObject& player0;
  uint8_t width = 0;
  uint8_t height = 0;

  // Title: the first 23 characters are kept; the split falls just after the last '-' among them.
  void Title(data::PackBytes& in) {
    const uint8_t titleLength = in.Byte();
    const int kept = std::min<int>(titleLength, kActTitleLength);
    st.ActTitleSplit = static_cast<uint8_t>(kept);
    for (int k = 0; k < titleLength; ++k) {
      const char c = static_cast<char>(in.Byte());
      if (k >= kept) continue;
      st.ActTitle[k] = c;
      if (c == '-') st.ActTitleSplit = static_cast<uint8_t>(k + 1);
    }
    st.ActTitle[kept] = 0;
  }
  void Slots(const uint8_t* active, uint8_t front) {
    for (size_t i = 0; i < st.ActiveLayers.size(); ++i) st.ActiveLayers[i] = active[i];
    st.FrontLayerSlot = front;
  }
  void LayoutSize(uint8_t w, uint8_t h) {
    width = w;
    height = h;
    st.XBoundary1 = st.YBoundary1 = st.NewXBoundary1 = st.NewYBoundary1 = 0;
    st.XBoundary2 = st.NewXBoundary2 = w * kChunkPixels;
    st.YBoundary2 = st.NewYBoundary2 = h * kChunkPixels;
  }
  void LayoutCell(int x, int y, uint16_t chunk) { foreground.layout[y * kLayoutSize + x] = chunk; }
  void ObjectCount(int) {}
  // Placements past the table are read through and dropped.
  void Placement(int i, uint8_t type, uint8_t property, uint16_t x, uint16_t y) {
    if (i >= kMaxPlacements) return;
    objects::ObjectEntity& entity = e.objects.entities[objects::kFirstActSlot + i];
    entity.Type = type;
    entity.PropertyValue = property;
    // Pixel positions become 16.16; positions from 32768 up wrap to negative, as stored.
    entity.XPos = Fixed(x);
    entity.YPos = Fixed(y);
    if (entity.Type == 1 && entity.PropertyValue == player0.Type) {
      objects::ObjectEntity& playerEntity = e.objects.entities[0];
      playerEntity.Type = 1;
      playerEntity.DrawOrder = 4;
      playerEntity.Priority = 1;
      player0.XPos = entity.XPos;
      player0.YPos = entity.YPos;
      player::ResetPlayerPhysics(player0);
      CopyCharacterSpeeds(e.players, player0.Type, player0);
      entity.Type = 0;
    }
  }
};

}  // namespace

// [SECTION] LoadStage

void LoadStage(const StageContext& e, StageServices& services) {
  int nextType = 2;
  audio::StopAllSounds(e.audio);
  if (!data::StageFolderUnchanged(e.config, e.config.listPos)) {
    audio::FreeStageSounds(e.audio);
    graphics::LoadPalette(e.gfx, e.pack, kMasterPalettePath, 0, 256);
    services.ResetScriptStore();
    for (int slot = kGeneralSheetSlots - 1; slot >= 0; --slot) {
      graphics::RemoveSpriteSheet(e.gfx, "", slot);
    }
    if (ReadSharedScriptsFlag(e)) nextType = CompileSharedScripts(e, services, nextType);
    ReadStageConfig(e, services, nextType);
    for (int p = 0; p < 2; ++p) {
      char name[data::kPathSize] = {};
      const char* held = e.players.characters[p].scriptName;
      for (int i = 0; held[i] != 0 && i < data::kPathSize - 1; ++i) {
        name[i] = held[i];
      }
      if (name[0] != 0) services.CompileScript(name, p);
    }
    LoadStageTiles(e);
    LoadChunks(e);
    LoadCollisionMasks(e);
    LoadBackgrounds(e);
  }
  for (int slot = 0; slot < kMusicSlotCount; ++slot) audio::SetMusicTrack(e.audio, "", slot, 0);
  e.objects.entities.fill(objects::ObjectEntity{});
  LoadActLayout(e);
  services.RunStartupSubs();
  player::CameraReset(e.players);
}

// [SECTION] Tiles, chunks and collision masks

void LoadStageTiles(const StageContext& e) {
  data::DataPack& pack = e.pack;
  data::FileInfo info;
  if (!data::OpenStageFile(e.config, pack, "16x16Tiles.gif", e.config.listPos, info)) return;
  data::Seek(pack, graphics::kGifSizeAt);
  const int width = ReadU16LE(pack);
  const int height = ReadU16LE(pack);
  data::SkipBytes(pack, 3);    // flags, background colour, aspect
  data::SkipBytes(pack, 384);  // colours 0-127: the master palette's half
  for (int i = 0; i < 128; ++i) {
    const uint8_t red = data::ReadByte(pack);
    const uint8_t green = data::ReadByte(pack);
    const uint8_t blue = data::ReadByte(pack);
    graphics::SetPaletteEntry(e.gfx, kTilePaletteFirst + i, red, green, blue);
  }
  // The image descriptor must follow the colour table directly; a file with an extension block
  // in between keeps the old tile pictures.
  if (data::ReadByte(pack) == graphics::kGifImageDescriptor) {
    data::SkipBytes(pack, graphics::kGifDescriptorFlagsAt - 1);  // left, top, width, height
    const graphics::GifDescriptorFlags flags = graphics::GifDescriptor(data::ReadByte(pack));
    const bool interlaced = flags.interlaced;
    // A local colour table is skipped as if it always held 128 colours, whatever its size.
    if (flags.localTable) data::SkipBytes(pack, graphics::kGifLocalColoursSkipped * 3);
    std::array<uint8_t, kTileGraphicsSize>& tiles = e.stage.TileGraphics;
    graphics::DecodeGifImage(pack, width, height, interlaced, tiles.data(), tiles.size());
    // Whatever colour the top-left pixel of tile 0 has is the transparent one. (A loop that
    // stores every byte, changed or not, came out wrong in the browser build: the stage's
    // background tiles lost their colours there while the desktop build drew them.)
    const uint8_t transparent = tiles[0];
    std::replace(tiles.begin(), tiles.end(), transparent, uint8_t{0});
  }
  data::CloseFile(pack);
}

void LoadChunks(const StageContext& e) {
  data::DataPack& pack = e.pack;
  data::FileInfo info;
  if (!data::OpenStageFile(e.config, pack, "128x128Tiles.bin", e.config.listPos, info)) return;
  // Three bytes a cell, read a chunk's cells at a time.
  uint8_t bytes[kChunkCells * 3];
  for (int first = 0; first < kChunkCellCount; first += kChunkCells) {
    data::ReadBytes(pack, bytes, sizeof bytes);
    for (int i = 0; i < kChunkCells; ++i) {
      ChunkCell& cell = e.stage.ChunkCells[static_cast<size_t>(first + i)];
      const uint8_t b0 = bytes[3 * i], b1 = bytes[3 * i + 1], b2 = bytes[3 * i + 2];
      cell.tile = static_cast<uint16_t>(((b0 & 3) << 8) | b1);
      cell.tileOffset = cell.tile * kTilePixels;
      cell.Flip = (b0 >> 2) & 3;
      cell.VisualPlane = (b0 >> 4) & 3;
      cell.Solidity[0] = b2 >> 4;
      cell.Solidity[1] = b2 & 15;
    }
  }
  data::CloseFile(pack);
}

void LoadCollisionMasks(const StageContext& e) {
  data::DataPack& pack = e.pack;
  data::FileInfo info;
  if (!data::OpenStageFile(e.config, pack, "CollisionMasks.bin", e.config.listPos, info)) return;
  // A 15-byte record per tile and collision plane, read 64 tiles' records at a time.
  constexpr int kRecordSize = 15;
  constexpr int kTilesPerRead = 64;
  constexpr int kPlanes = 2;
  static_assert(kTileCount % kTilesPerRead == 0 &&
                std::tuple_size_v<decltype(StageState::CollisionMasks)> == kPlanes);
  uint8_t records[kTilesPerRead * kPlanes * kRecordSize];
  const uint8_t* record = records + sizeof records;
  for (int tile = 0; tile < kTileCount; ++tile) {
    if (tile % kTilesPerRead == 0) {
      data::ReadBytes(pack, records, sizeof records);
      record = records;
    }
    for (CollisionMask& mask : e.stage.CollisionMasks) {
      const bool floor = (record[0] >> 4) == 0;  // otherwise the heights are roof heights
      mask.flags[tile] = record[0] & 15;
      mask.FloorAngle[tile] = record[1];
      mask.RightWallAngle[tile] = record[2];
      mask.LeftWallAngle[tile] = record[3];
      mask.RoofAngle[tile] = record[4];
      const uint16_t solid = static_cast<uint16_t>((record[13] << 8) | record[14]);
      int8_t* floorHeight = mask.FloorHeight.data() + tile * kTileSize;
      int8_t* roofHeight = mask.RoofHeight.data() + tile * kTileSize;
      // Rows a column hits: a floor column from its height down, a roof column from the top to
      // its height. firstHit[h] collects the columns whose run of hit rows ends (roof) or
      // starts (floor) at row h; slot 16 takes the columns that hit nothing. Written without
      // branches on the mask's bits, which follow no pattern a predictor could learn.
      uint32_t firstHit[kTileSize + 1] = {};
      for (int c = 0; c < kTileSize; ++c) {
        const uint8_t pair = record[5 + c / 2];
        const int8_t height = static_cast<int8_t>((c & 1) == 0 ? pair >> 4 : pair & 15);
        const bool solidColumn = ((solid >> c) & 1) != 0;
        floorHeight[c] = static_cast<int8_t>(solidColumn ? (floor ? height : 0) : 64);
        roofHeight[c] = static_cast<int8_t>(solidColumn ? (floor ? 15 : height) : -64);
        firstHit[solidColumn ? height : kTileSize] |= 1u << c;
      }
      int8_t* leftEdge = mask.LeftEdge.data() + tile * kTileSize;
      int8_t* rightEdge = mask.RightEdge.data() + tile * kTileSize;
      uint32_t hits = 0;  // the columns that hit the row
      for (int i = 0; i < kTileSize; ++i) {
        const int r = floor ? i : kTileSize - 1 - i;
        hits |= firstHit[r];
        leftEdge[r] = static_cast<int8_t>(hits != 0 ? std::countr_zero(hits) : 64);
        rightEdge[r] = static_cast<int8_t>(hits != 0 ? std::bit_width(hits) - 1 : -64);
      }
      record += kRecordSize;
    }
  }
  data::CloseFile(pack);
}

// [SECTION] Backgrounds

namespace {

void ReadScrollEntries(data::DataPack& pack, std::array<ScrollEntry, kScrollEntryCount>& entries,
                       uint8_t& count) {
  count = data::ReadByte(pack);
  for (int i = 0; i < count; ++i) {
    ScrollEntry& entry = entries[i];
    entry.parallaxFactor = data::ReadByte(pack);
    entry.scrollSpeed = data::ReadByte(pack) << 10;
    entry.deform = data::ReadByte(pack);
    entry.scrollPosition = 0;
  }
}

// The run-length coded line-scroll stream: a byte other than 0xFF is one entry; 0xFF 0xFF ends
// the stream; 0xFF, v, n gives n - 1 entries of v (in byte arithmetic, so n = 0 gives 255).
// Entries past the table are read and dropped. A stream without its end marker ends with the
// file, so a damaged file cannot keep the loader reading zeros forever.
void ReadLineScrollStream(data::DataPack& pack, std::array<uint8_t, kLineScrollSize>& table) {
  int written = 0;
  auto put = [&](uint8_t value, int count) {
    const int n = std::min(count, kLineScrollSize - written);
    if (n > 0) std::fill_n(table.begin() + written, n, value);
    written += std::max(n, 0);
  };
  for (;;) {
    const uint8_t b = data::ReadByte(pack);
    if (b != kStreamEscape) {
      put(b, 1);
    } else {
      const uint8_t value = data::ReadByte(pack);
      if (value == kStreamEscape) break;
      const uint8_t count = static_cast<uint8_t>(data::ReadByte(pack) - 1);
      put(value, count);
    }
    if (data::EndOfFile(pack)) break;
  }
}

}  // namespace

void LoadBackgrounds(const StageContext& e) {
  StageState& st = e.stage;
  for (StageLayer& layer : st.StageLayers) layer.kind = kLayerNone;
  for (ScrollEntry& entry : st.HScrollEntries) entry.scrollPosition = 0;
  for (ScrollEntry& entry : st.VScrollEntries) entry.scrollPosition = 0;
  st.StageLayers[0].lineScroll.fill(0);

  data::DataPack& pack = e.pack;
  data::FileInfo info;
  if (!data::OpenStageFile(e.config, pack, "Backgrounds.bin", e.config.listPos, info)) return;
  const uint8_t layerCount = data::ReadByte(pack);
  ReadScrollEntries(pack, st.HScrollEntries, st.HScrollEntryCount);
  ReadScrollEntries(pack, st.VScrollEntries, st.VScrollEntryCount);
  // Layers past the eighth have nowhere to go; nothing else follows them in the file.
  const int stored = std::min<int>(layerCount, kLayerCount - 1);
  for (int l = 1; l <= stored; ++l) {
    StageLayer& layer = st.StageLayers[l];
    layer.width = data::ReadByte(pack);
    layer.height = data::ReadByte(pack);
    layer.kind = data::ReadByte(pack);
    layer.parallaxFactor = data::ReadByte(pack);
    layer.scrollSpeed = data::ReadByte(pack) << 10;
    layer.scrollPosition = 0;
    layer.layout.fill(0);
    layer.lineScroll.fill(0);
    ReadLineScrollStream(pack, layer.lineScroll);
    for (int y = 0; y < layer.height; ++y) {
      uint16_t* row = layer.layout.data() + y * kLayoutSize;
      for (int x = 0; x < layer.width; ++x) row[x] = data::ReadByte(pack);
    }
  }
  data::CloseFile(pack);
}

// [SECTION] Act layout

void LoadActLayout(const StageContext& e) {
  data::DataPack& pack = e.pack;
  data::FileInfo info;
  if (!data::OpenActFile(e.config, pack, ".bin", e.config.listPos, info)) return;
  data::PackBytes in{pack};
  ActLayoutSink sink{e, e.stage, e.stage.StageLayers[0], e.players.players[0]};
  WalkActFile(in, sink);
  StageLayer& foreground = e.stage.StageLayers[0];
  foreground.width = sink.width;
  foreground.height = sink.height;
  foreground.kind = kLayerHScroll;
  data::CloseFile(pack);
}

}  // namespace zephrin::stage
