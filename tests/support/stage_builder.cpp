#include "support/stage_builder.h"

#include <algorithm>
#include <fstream>

namespace zephrin::testing {
namespace fs = std::filesystem;

namespace {

void Put16LE(Bytes& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put16BE(Bytes& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v & 0xFF));
}

void PutName(Bytes& out, const std::string& text) {
  const size_t n = std::min<size_t>(text.size(), 255);
  out.push_back(static_cast<uint8_t>(n));
  out.insert(out.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n));
}

void WriteBytes(const fs::path& path, const Bytes& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// GIF codes are packed into bytes from the lowest bit up.
class BitWriter {
 public:
  void Put(uint32_t code, int bits) {
    accumulator_ |= code << count_;
    count_ += bits;
    while (count_ >= 8) {
      bytes_.push_back(static_cast<uint8_t>(accumulator_ & 0xFF));
      accumulator_ >>= 8;
      count_ -= 8;
    }
  }
  Bytes Finish() {
    if (count_ > 0) bytes_.push_back(static_cast<uint8_t>(accumulator_ & 0xFF));
    accumulator_ = 0;
    count_ = 0;
    return std::move(bytes_);
  }

 private:
  Bytes bytes_;
  uint32_t accumulator_ = 0;
  int count_ = 0;
};

// Rows in the order a GIF stores them: straight, or in the four interlace passes.
std::vector<int> RowOrder(int height, bool interlaced) {
  std::vector<int> rows;
  if (!interlaced) {
    for (int y = 0; y < height; ++y) rows.push_back(y);
    return rows;
  }
  const int starts[4] = {0, 4, 2, 1};
  const int steps[4] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass) {
    for (int y = starts[pass]; y < height; y += steps[pass]) rows.push_back(y);
  }
  return rows;
}

}  // namespace

Bytes BuildStageConfig(const StageConfigDesc& desc) {
  Bytes out;
  out.push_back(desc.sharedScripts ? 1 : 0);
  for (const Rgb& c : desc.palette) out.insert(out.end(), {c.r, c.g, c.b});
  out.push_back(static_cast<uint8_t>(desc.scripts.size()));
  for (const std::string& s : desc.scripts) PutName(out, s);
  out.push_back(static_cast<uint8_t>(desc.sounds.size()));
  for (const std::string& s : desc.sounds) PutName(out, s);
  return out;
}

TilePixels SolidTile(uint8_t index) {
  TilePixels t;
  t.fill(index);
  return t;
}

Bytes EncodeGif(int width, int height, const std::array<Rgb, 256>& palette,
                const std::vector<uint8_t>& pixels, bool interlaced) {
  Bytes out = {'G', 'I', 'F', '8', '9', 'a'};
  Put16LE(out, static_cast<uint16_t>(width));
  Put16LE(out, static_cast<uint16_t>(height));
  out.push_back(0xF7);  // global colour table of 256 colours, 8 bits per primary
  out.push_back(0);     // background colour
  out.push_back(0);     // aspect
  for (const Rgb& c : palette) out.insert(out.end(), {c.r, c.g, c.b});

  out.push_back(0x2C);  // image descriptor, right after the colour table
  Put16LE(out, 0);
  Put16LE(out, 0);
  Put16LE(out, static_cast<uint16_t>(width));
  Put16LE(out, static_cast<uint16_t>(height));
  out.push_back(interlaced ? 0x40 : 0x00);

  // LZW with a minimum code size of 8: every pixel is sent as its literal code, and a clear code
  // every 250 codes keeps the table below 512 entries, so every code stays 9 bits wide.
  constexpr uint32_t kClear = 256;
  constexpr uint32_t kEnd = 257;
  constexpr int kBits = 9;
  constexpr int kCodesPerClear = 250;
  out.push_back(8);
  BitWriter bits;
  int sinceClear = kCodesPerClear;
  for (int y : RowOrder(height, interlaced)) {
    for (int x = 0; x < width; ++x) {
      if (sinceClear == kCodesPerClear) {
        bits.Put(kClear, kBits);
        sinceClear = 0;
      }
      const size_t i = static_cast<size_t>(y) * width + x;
      bits.Put(i < pixels.size() ? pixels[i] : 0, kBits);
      ++sinceClear;
    }
  }
  bits.Put(kEnd, kBits);
  const Bytes data = bits.Finish();
  for (size_t pos = 0; pos < data.size(); pos += 255) {
    const size_t n = std::min<size_t>(255, data.size() - pos);
    out.push_back(static_cast<uint8_t>(n));
    out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(pos),
               data.begin() + static_cast<std::ptrdiff_t>(pos + n));
  }
  out.push_back(0);     // end of the image data
  out.push_back(0x3B);  // trailer
  return out;
}

Bytes BuildTilesGif(const TilesDesc& desc) {
  const int count = static_cast<int>(std::max<size_t>(desc.tiles.size(), 1));
  std::vector<uint8_t> pixels(static_cast<size_t>(count) * 256, 0);
  for (size_t t = 0; t < desc.tiles.size(); ++t) {
    std::copy(desc.tiles[t].begin(), desc.tiles[t].end(), pixels.begin() + t * 256);
  }
  return EncodeGif(16, 16 * count, desc.palette, pixels, desc.interlaced);
}

Bytes BuildChunks(const std::vector<ChunkDesc>& chunks) {
  Bytes out;
  out.reserve(512 * 64 * 3);
  for (size_t k = 0; k < 512; ++k) {
    for (int i = 0; i < 64; ++i) {
      const CellDesc c = k < chunks.size() ? chunks[k][i] : CellDesc{};
      out.push_back(
          static_cast<uint8_t>(((c.tile >> 8) & 3) | ((c.flip & 3) << 2) | ((c.plane & 3) << 4)));
      out.push_back(static_cast<uint8_t>(c.tile & 0xFF));
      out.push_back(static_cast<uint8_t>(((c.solidity0 & 15) << 4) | (c.solidity1 & 15)));
    }
  }
  return out;
}

Bytes BuildCollisionMasks(const std::vector<TileMasks>& masks) {
  Bytes out;
  out.reserve(1024 * 30);
  for (size_t t = 0; t < 1024; ++t) {
    for (int plane = 0; plane < 2; ++plane) {
      const MaskDesc m = t < masks.size() ? masks[t][plane] : MaskDesc{};
      out.push_back(static_cast<uint8_t>(((m.orientation & 15) << 4) | (m.flags & 15)));
      out.insert(out.end(), {m.floorAngle, m.rightWallAngle, m.leftWallAngle, m.roofAngle});
      for (int c = 0; c < 16; c += 2) {
        out.push_back(static_cast<uint8_t>(((m.heights[c] & 15) << 4) | (m.heights[c + 1] & 15)));
      }
      out.push_back(static_cast<uint8_t>(m.solidColumns >> 8));
      out.push_back(static_cast<uint8_t>(m.solidColumns & 0xFF));
    }
  }
  return out;
}

// Entry 255 cannot be stored (0xFF 0xFF ends the stream); it is written as 254.
Bytes EncodeLineScroll(const std::vector<uint8_t>& entries) {
  Bytes out;
  size_t i = 0;
  while (i < entries.size()) {
    const uint8_t v = std::min<uint8_t>(entries[i], 254);
    size_t run = 1;
    while (i + run < entries.size() && std::min<uint8_t>(entries[i + run], 254) == v && run < 254) {
      ++run;
    }
    if (run >= 4) {
      out.insert(out.end(), {0xFF, v, static_cast<uint8_t>(run + 1)});
    } else {
      out.insert(out.end(), run, v);
    }
    i += run;
  }
  out.insert(out.end(), {0xFF, 0xFF});
  return out;
}

Bytes BuildBackgrounds(const BackgroundsDesc& desc) {
  Bytes out;
  out.push_back(static_cast<uint8_t>(desc.layers.size()));
  for (const auto* entries : {&desc.hEntries, &desc.vEntries}) {
    out.push_back(static_cast<uint8_t>(entries->size()));
    for (const ScrollEntryDesc& e : *entries)
      out.insert(out.end(), {e.parallax, e.speed, e.deform});
  }
  for (const LayerDesc& l : desc.layers) {
    out.insert(out.end(), {l.width, l.height, l.kind, l.parallax, l.speed});
    const Bytes stream =
        l.lineScrollStream.empty() ? EncodeLineScroll(l.lineScroll) : l.lineScrollStream;
    out.insert(out.end(), stream.begin(), stream.end());
    const size_t cells = static_cast<size_t>(l.width) * l.height;
    for (size_t i = 0; i < cells; ++i) out.push_back(i < l.layout.size() ? l.layout[i] : 0);
  }
  return out;
}

Bytes BuildAct(const ActDesc& desc) {
  Bytes out;
  PutName(out, desc.title);
  out.insert(out.end(), desc.activeLayers.begin(), desc.activeLayers.end());
  out.push_back(desc.frontSlot);
  out.push_back(desc.width);
  out.push_back(desc.height);
  const size_t cells = static_cast<size_t>(desc.width) * desc.height;
  for (size_t i = 0; i < cells; ++i) Put16BE(out, i < desc.layout.size() ? desc.layout[i] : 0);
  PutName(out, std::string(desc.extra.begin(), desc.extra.end()));
  const size_t count = std::min<size_t>(desc.objects.size(), 0xFFFF);
  Put16BE(out, static_cast<uint16_t>(count));
  for (size_t i = 0; i < count; ++i) {
    const PlacementDesc& p = desc.objects[i];
    out.push_back(p.type);
    out.push_back(p.property);
    Put16BE(out, p.x);
    Put16BE(out, p.y);
  }
  return out;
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
  fs::create_directories(StageFolderPath(gameDir, folder));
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
  WriteStageFile(gameDir, folder, "Act" + act + ".bin", BuildAct(desc));
}

}  // namespace zephrin::testing
