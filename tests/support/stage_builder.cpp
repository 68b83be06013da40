/*
 * Translates the tests' stage descriptions into the authoring library's records and puts the
 * resulting bytes into a stage folder. The builders hold no state and can be called in any order;
 * WriteStageFolder runs those whose part is present, and WriteAct adds an act separately. File
 * output passes through WriteStageFile to WriteBytes, which creates missing folders. Values aren't
 * range-checked here but handed to the writers as they are.
 */
#include "support/stage_builder.h"

#include <algorithm>
#include <fstream>

#include "authoring/gif_writer.h"
#include "authoring/stage_files.h"

namespace zephrin::testing {
namespace fs = std::filesystem;

namespace {

void WriteBytes(const fs::path& path, const Bytes& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

authoring::Palette256 ToPalette(const std::array<Rgb, 256>& colours) {
  authoring::Palette256 out;
  for (size_t i = 0; i < out.size(); ++i) out[i] = {colours[i].r, colours[i].g, colours[i].b};
  return out;
}

}  // namespace

// Every file is written by the authoring library's writers, the reference of each format; the
// descriptions here only keep the tests' shorter names.

Bytes BuildStageConfig(const StageConfigDesc& desc) {
  authoring::StageConfigFile file;
  file.sharedScripts = desc.sharedScripts;
  // The file record's array sets the loop bound, so the description's palette must have at least
  // as many entries. Entry 0 here is the stage's palette entry 96.
  for (size_t i = 0; i < file.colours.size(); ++i) {
    file.colours[i] = {desc.palette[i].r, desc.palette[i].g, desc.palette[i].b};
  }
  file.scripts = desc.scripts;
  file.sounds = desc.sounds;
  return authoring::StageConfigBytes(file);
}

TilePixels SolidTile(uint8_t index) {
  TilePixels t;
  t.fill(index);
  return t;
}

Bytes EncodeGif(int width, int height, const std::array<Rgb, 256>& palette,
                const std::vector<uint8_t>& pixels, bool interlaced) {
  return authoring::EncodeGif(width, height, ToPalette(palette), pixels, interlaced);
}

Bytes BuildTilesGif(const TilesDesc& desc) {
  // The library's tile writer is called without an interlace choice, so only the plain form can
  // use it; the interlaced one has to assemble the whole picture itself.
  if (!desc.interlaced) return authoring::TilesGifBytes(desc.tiles, ToPalette(desc.palette));
  // The same picture stored in the four interlace passes.
  const int count = static_cast<int>(std::max<size_t>(desc.tiles.size(), 1));
  // Sized for at least one tile, so an empty description still gives a valid 16 x 16 picture of
  // index 0.
  std::vector<uint8_t> pixels(static_cast<size_t>(count) * 256, 0);
  for (size_t t = 0; t < desc.tiles.size(); ++t) {
    // The picture is exactly one tile wide, so a tile's rows lie together and can be copied in one
    // go: tile 3 starts at pixel 768, which is row 48.
    std::copy(desc.tiles[t].begin(), desc.tiles[t].end(), pixels.begin() + t * 256);
  }
  return EncodeGif(16, 16 * count, desc.palette, pixels, true);
}

Bytes BuildChunks(const std::vector<ChunkDesc>& chunks) {
  std::vector<authoring::Chunk> out(chunks.size());
  for (size_t k = 0; k < chunks.size(); ++k) {
    for (size_t i = 0; i < 64; ++i) {
      const CellDesc& c = chunks[k][i];
      // The inner braces form the solidity pair, with solidity0 at index 0 and solidity1 at index
      // 1.
      out[k][i] = {c.tile, c.flip, c.plane, {c.solidity0, c.solidity1}};
    }
  }
  return authoring::ChunksBytes(out);
}

Bytes BuildCollisionMasks(const std::vector<TileMasks>& masks) {
  std::vector<authoring::TileMasks> out(masks.size());
  for (size_t t = 0; t < masks.size(); ++t) {
    for (size_t plane = 0; plane < 2; ++plane) {
      const MaskDesc& m = masks[t][plane];
      // The four angles share one type, so a changed order would compile and give tiles wrong
      // slopes. The sequence is floor, right wall, left wall, roof.
      out[t][plane] = {m.orientation,   m.flags,     m.floorAngle, m.rightWallAngle,
                       m.leftWallAngle, m.roofAngle, m.heights,    m.solidColumns};
    }
  }
  return authoring::CollisionMasksBytes(out);
}

Bytes EncodeLineScroll(const std::vector<uint8_t>& entries) {
  // The result can also serve as a layer's lineScrollStream, for instance after a test has altered
  // some bytes.
  return authoring::EncodeLineScroll(entries);
}

Bytes BuildBackgrounds(const BackgroundsDesc& desc) {
  authoring::BackgroundsFile file;
  // Line-scroll tables refer to scroll entries by number, so the lists must keep their order.
  for (const ScrollEntryDesc& e : desc.hEntries)
    file.hEntries.push_back({e.parallax, e.speed, e.deform});
  for (const ScrollEntryDesc& e : desc.vEntries)
    file.vEntries.push_back({e.parallax, e.speed, e.deform});
  for (const LayerDesc& l : desc.layers) {
    // Both the entry list and the ready-made stream are passed on; choosing between them is left
    // to the writer.
    file.layers.push_back({l.width, l.height, l.kind, l.parallax, l.speed, l.lineScroll, l.layout,
                           l.lineScrollStream});
  }
  return authoring::BackgroundsBytes(file);
}

Bytes BuildAct(const ActDesc& desc) {
  authoring::ActFile file;
  file.title = desc.title;
  file.activeLayers = desc.activeLayers;
  file.frontSlot = desc.frontSlot;
  file.width = desc.width;
  file.height = desc.height;
  // Handed over at whatever length it has, without comparing it to width x height.
  file.layout = desc.layout;
  file.extra = desc.extra;
  for (const PlacementDesc& p : desc.objects)
    file.objects.push_back({p.type, p.property, p.x, p.y});
  return authoring::ActLayoutBytes(file);
}

fs::path StageFolderPath(const fs::path& gameDir, const std::string& folder) {
  return gameDir / "Data" / "Stages" / folder;
}

void WriteStageFile(const fs::path& gameDir, const std::string& folder, const std::string& name,
                    const Bytes& bytes) {
  WriteBytes(StageFolderPath(gameDir, folder) / name, bytes);
}

void WriteStageFolder(const fs::path& gameDir, const std::string& folder,
                      const StageFolderDesc& desc) {
  // Created up front, so a description with no parts still leaves an empty stage folder.
  fs::create_directories(StageFolderPath(gameDir, folder));
  // What counts is whether the optional holds a value, not whether that value is empty: a default
  // StageConfigDesc is written, an unset one isn't. Files already there for unset parts stay
  // untouched, so a second call can replace just one file.
  if (desc.config)
    WriteStageFile(gameDir, folder, "StageConfig.bin", BuildStageConfig(*desc.config));
  if (desc.tiles) WriteStageFile(gameDir, folder, "16x16Tiles.gif", BuildTilesGif(*desc.tiles));
  if (desc.chunks) WriteStageFile(gameDir, folder, "128x128Tiles.bin", BuildChunks(*desc.chunks));
  if (desc.masks) {
    WriteStageFile(gameDir, folder, "CollisionMasks.bin", BuildCollisionMasks(*desc.masks));
  }
  if (desc.backgrounds) {
    WriteStageFile(gameDir, folder, "Backgrounds.bin", BuildBackgrounds(*desc.backgrounds));
  }
}

void WriteAct(const fs::path& gameDir, const std::string& folder, const std::string& act,
              const ActDesc& desc) {
  // The act name goes into the file name unchanged: "1" gives Act1.bin. WriteStageFolder need not
  // have run before, because the folder is created on writing.
  WriteStageFile(gameDir, folder, "Act" + act + ".bin", BuildAct(desc));
}

}  // namespace zephrin::testing
