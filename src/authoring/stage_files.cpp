/*
 * Turns plain records into the bytes of a stage folder's files. TilesGifBytes hands its pixels to
 * EncodeGif; the other writers append fields to a fresh buffer in file order and return it. They
 * share no state, so they can be called in any order. None of them checks its input: cell and mask
 * fields are masked to their bit widths, and short tile, chunk and layout lists are filled up with
 * zeros. BackgroundsBytes calls EncodeLineScroll for layers that bring no ready stream.
 */
#include "authoring/stage_files.h"

#include <algorithm>

namespace zephrin::authoring {

Bytes StageConfigBytes(const StageConfigFile& file) {
  Bytes out;
  out.push_back(file.sharedScripts ? 1 : 0);
  for (const Rgb& c : file.colours) out.insert(out.end(), {c.r, c.g, c.b});
  // The count before each list is a single byte, so a list may hold at most 255 names if the count
  // is to match the texts after it.
  out.push_back(static_cast<uint8_t>(file.scripts.size()));
  for (const std::string& s : file.scripts) PutText(out, s);
  out.push_back(static_cast<uint8_t>(file.sounds.size()));
  for (const std::string& s : file.sounds) PutText(out, s);
  return out;
}

Bytes TilesGifBytes(const std::vector<TilePixels>& tiles, const Palette256& palette) {
  // An empty list still gives one tile of colour 0, so the picture never has a height of zero.
  const size_t count = std::max<size_t>(tiles.size(), 1);
  Bytes pixels(count * 256, 0);
  for (size_t t = 0; t < tiles.size(); ++t)
    std::copy(tiles[t].begin(), tiles[t].end(), pixels.begin() + t * 256);
  return EncodeGif(16, static_cast<int>(16 * count), palette, pixels);
}

Bytes ChunksBytes(const std::vector<Chunk>& chunks) {
  Bytes out;
  out.reserve(512 * 64 * 3);
  for (size_t k = 0; k < 512; ++k) {
    for (int i = 0; i < 64; ++i) {
      const ChunkCell c = k < chunks.size() ? chunks[k][i] : ChunkCell{};
      // Tile 291 (0x123) with flip 1 and plane 2 gives 0x25 0x23: the tile's top two bits, flip in
      // bits 2-3, plane in bits 4-5, then the tile's low byte.
      out.push_back(
          static_cast<uint8_t>(((c.tile >> 8) & 3) | ((c.flip & 3) << 2) | ((c.plane & 3) << 4)));
      out.push_back(static_cast<uint8_t>(c.tile & 0xFF));
      out.push_back(static_cast<uint8_t>(((c.solidity[0] & 15) << 4) | (c.solidity[1] & 15)));
    }
  }
  return out;
}

Bytes CollisionMasksBytes(const std::vector<TileMasks>& masks) {
  Bytes out;
  out.reserve(1024 * 30);
  for (size_t t = 0; t < 1024; ++t) {
    for (int plane = 0; plane < 2; ++plane) {
      const MaskRecord m = t < masks.size() ? masks[t][plane] : MaskRecord{};
      // A record takes 15 bytes and a tile 30, so tile t starts at byte 30 x t. Heights go two to
      // a byte, the even column in the high half.
      out.push_back(static_cast<uint8_t>(((m.orientation & 15) << 4) | (m.flags & 15)));
      out.insert(out.end(), {m.floorAngle, m.rightWallAngle, m.leftWallAngle, m.roofAngle});
      for (int c = 0; c < 16; c += 2)
        out.push_back(static_cast<uint8_t>(((m.heights[c] & 15) << 4) | (m.heights[c + 1] & 15)));
      out.push_back(static_cast<uint8_t>(m.solidColumns >> 8));
      out.push_back(static_cast<uint8_t>(m.solidColumns & 0xFF));
    }
  }
  return out;
}

Bytes EncodeLineScroll(const std::vector<uint8_t>& entries) {
  Bytes out;
  size_t i = 0;
  while (i < entries.size()) {
    // Clamping keeps a plain entry from being 0xFF, which marks a run.
    const uint8_t v = std::min<uint8_t>(entries[i], 254);
    size_t run = 1;
    // A run of n entries is written as a count of n + 1, so a run holds at most 254.
    while (i + run < entries.size() && std::min<uint8_t>(entries[i + run], 254) == v && run < 254)
      ++run;
    // Three equal entries cost three bytes either way, so runs start at four. 300 entries of 2
    // become FF 02 FF (254 of them) and FF 02 2F (the other 46).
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

Bytes BackgroundsBytes(const BackgroundsFile& file) {
  Bytes out;
  out.push_back(static_cast<uint8_t>(file.layers.size()));
  for (const auto* entries : {&file.hEntries, &file.vEntries}) {
    out.push_back(static_cast<uint8_t>(entries->size()));
    for (const ScrollEntryRecord& e : *entries)
      out.insert(out.end(), {e.parallax, e.speed, e.deform});
  }
  for (const BackgroundLayer& l : file.layers) {
    out.insert(out.end(), {l.width, l.height, l.kind, l.parallax, l.speed});
    const Bytes stream =
        l.lineScrollStream.empty() ? EncodeLineScroll(l.lineScroll) : l.lineScrollStream;
    out.insert(out.end(), stream.begin(), stream.end());
    // The layout is cut or padded to exactly width x height, since no length is stored and the
    // next layer follows at once.
    const size_t cells = static_cast<size_t>(l.width) * l.height;
    for (size_t i = 0; i < cells; ++i) out.push_back(i < l.layout.size() ? l.layout[i] : 0);
  }
  return out;
}

Bytes ActLayoutBytes(const ActFile& file) {
  Bytes out;
  PutText(out, file.title);
  out.insert(out.end(), file.activeLayers.begin(), file.activeLayers.end());
  out.push_back(file.frontSlot);
  out.push_back(file.width);
  out.push_back(file.height);
  const size_t cells = static_cast<size_t>(file.width) * file.height;
  for (size_t i = 0; i < cells; ++i) Put16BE(out, i < file.layout.size() ? file.layout[i] : 0);
  PutText(out, std::string(file.extra.begin(), file.extra.end()));
  // The count field has 16 bits; objects past 65,535 are dropped so that count and records agree.
  const size_t count = std::min<size_t>(file.objects.size(), 0xFFFF);
  Put16BE(out, static_cast<uint16_t>(count));
  for (size_t i = 0; i < count; ++i) {
    const Placement& p = file.objects[i];
    out.push_back(p.type);
    out.push_back(p.property);
    Put16BE(out, p.x);
    Put16BE(out, p.y);
  }
  return out;
}

}  // namespace zephrin::authoring
