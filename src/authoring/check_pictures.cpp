// The whole-game check's reading of sprite sheets and tile pictures: GIF, BMP and GFX, as the
// engine's loaders read them (check_parts.h).
#include "authoring/check_parts.h"
#include "base/bytes.h"
#include "graphics/picture_layout.h"

namespace zephrin::authoring::checks {
namespace {

uint16_t U16LE(const Bytes& b, size_t at) {
  return at + 1 < b.size() ? base::Get16LE(&b[at]) : 0;
}

// The position of the image descriptor that a GIF's own structure gives (past its colour table
// and extension blocks), or 0 when there is none.
size_t TrueImageStart(const Bytes& b, size_t pos) {
  while (pos < b.size()) {
    if (b[pos] == graphics::kGifImageDescriptor) return pos;
    if (b[pos] != 0x21 || pos + 2 >= b.size()) return 0;
    pos += 2;  // introducer and label, then sub-blocks up to the empty one
    while (pos < b.size() && b[pos] != 0) pos += b[pos] + 1u;
    ++pos;
  }
  return 0;
}

}  // namespace

// Checks a GIF the way the sheet loader (or, with `tiles`, the stage tile loader) reads it: the
// colours are skipped as a 768-byte table, and the picture starts at the first 0x2C after that
// (for tiles: exactly there).
Picture CheckGif(Findings& f, const std::string& path, const Bytes& b, bool tiles) {
  Picture pic;
  if (b.size() < graphics::kGifHeaderBytes || b[0] != 'G' || b[1] != 'I' || b[2] != 'F') {
    f.Add(path, "not a GIF file");
    return pic;
  }
  pic.width = U16LE(b, graphics::kGifSizeAt);
  pic.height = U16LE(b, graphics::kGifSizeAt + 2);
  const uint8_t flags = b[graphics::kGifScreenFlagsAt];
  const size_t tableColours = (flags & 0x80) != 0 ? size_t{2} << (flags & 7) : 0;
  const size_t realStart = TrueImageStart(b, graphics::kGifHeaderBytes + tableColours * 3);
  constexpr size_t kAssumed = graphics::kGifPictureSearchFrom;
  if (tableColours != graphics::kGifAssumedColours) {
    f.Add(path, (tableColours == 0 ? std::string("has no global colour table")
                                   : "its global colour table holds " +
                                         std::to_string(tableColours) + " colours") +
                    ", but the engine always skips 256 colours (768 bytes) after the header, so "
                    "it reads the picture from the wrong place; save it with a full 256-colour "
                    "table (see docs/graphics.md)");
    return pic;  // what the engine finds after that follows from it
  }
  size_t first = 0;
  for (size_t i = kAssumed; i < b.size(); ++i) {
    if (b[i] == graphics::kGifImageDescriptor) {
      first = i;
      break;
    }
  }
  if (tiles) {
    if (b.size() <= kAssumed || b[kAssumed] != graphics::kGifImageDescriptor) {
      f.Add(path, "byte 781, right after the 256-colour table, is not the picture's 0x2C (" +
                      std::string(realStart == 0
                                      ? "no picture found"
                                      : "the picture starts at byte " + std::to_string(realStart)) +
                      "): the stage loader then keeps the old tile pictures; write no extension "
                      "block before the picture (see docs/stage-format.md)");
      return pic;
    }
    first = kAssumed;
  } else if (first == 0) {
    f.Add(path,
          "no byte 0x2C after the colour table: the engine finds no picture and the "
          "sheet stays blank");
    return pic;
  } else if (realStart != 0 && first != realStart) {
    f.Add(path, "the first 0x2C byte after the colour table is at byte " + std::to_string(first) +
                    ", inside an extension block (the picture starts at byte " +
                    std::to_string(realStart) +
                    "): the engine decodes from there and draws garbage; remove the comment or "
                    "transparency block, or avoid colour 44 in it");
  }
  const size_t descriptorFlags = first + graphics::kGifDescriptorFlagsAt;
  if (descriptorFlags < b.size() && graphics::GifDescriptor(b[descriptorFlags]).localTable &&
      (b[descriptorFlags] & 7) != graphics::kGifLocalSizeSkipped) {
    f.Add(path, "has a local colour table of " + std::to_string(2u << (b[descriptorFlags] & 7)) +
                    " colours; the engine skips it as 128 colours and reads garbage; save "
                    "without a local table");
  }
  pic.ok = true;
  return pic;
}

Picture CheckBmp(Findings& f, const std::string& path, const Bytes& b) {
  Picture pic;
  if (b.size() < graphics::kBmpHeaderBytes || b[0] != 'B' || b[1] != 'M') {
    f.Add(path, "not a BMP file");
    return pic;
  }
  pic.width = static_cast<int>(base::Get32LE(&b[graphics::kBmpSizeAt]));
  pic.height = static_cast<int>(base::Get32LE(&b[graphics::kBmpSizeAt + 4]));
  const int bits = base::Get16LE(&b[graphics::kBmpBitsAt]);
  const int compression = b[graphics::kBmpCompressionAt];
  if (bits != 8 || compression != 0) {
    f.Add(path, "is " + std::to_string(bits) + "-bit" + (compression != 0 ? ", compressed" : "") +
                    "; the engine reads only 8-bit uncompressed BMPs (the picture comes out "
                    "garbled)");
  } else if (pic.width % 4 != 0) {
    f.Add(path, "is " + std::to_string(pic.width) +
                    " pixels wide; widths that are not a multiple of 4 come out slanted");
  } else if (pic.height < 0) {
    f.Add(path, "is stored top-down; the engine reads rows bottom-up, so it shows upside down");
  }
  pic.ok = true;
  return pic;
}

// Checks a sprite sheet file the way its loader will read it; `kind` is the loader letter.
Picture CheckSheetFile(Findings& f, data::DataPack& pack, const std::string& path, char kind) {
  Bytes b;
  if (!ReadGameFile(pack, path, b)) return {};
  if (kind == 'f') return CheckGif(f, path, b, false);
  if (kind == 'p') return CheckBmp(f, path, b);
  Picture pic;
  if (kind == 'x' && b.size() >= graphics::kGfxHeaderBytes) {
    pic.ok = true;
    pic.width = b[0] << 8 | b[1];
    pic.height = b[2] << 8 | b[3];
  }
  return pic;
}

}  // namespace zephrin::authoring::checks
