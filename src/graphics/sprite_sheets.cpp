// Graphics memory and sheets: the slot table, loading by name, removal with compaction, and the
// GIF, BMP and .gfx sheet loaders. The video player lives in video.cpp, the LZW decoder in
// gif_decoder.cpp.
//
// [SECTION] Store helpers
// [SECTION] Slot table
// [SECTION] Loaders
#include "graphics/sprite_sheets.h"

#include <algorithm>
#include <cstring>

#include "data/text.h"
#include "graphics/picture_layout.h"
#include "graphics/sheet_store.h"

namespace zephrin::graphics {

// [SECTION] Store helpers

uint32_t SheetSize(const SpriteSheet& s) {
  if (s.width <= 0 || s.height <= 0) return 0;
  const uint64_t size = static_cast<uint64_t>(s.width) * static_cast<uint64_t>(s.height);
  return size > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(size);
}

size_t SheetCapacity(const GraphicsState&, const SpriteSheet& s) {
  if (s.offset >= kGfxMemorySize) return 0;
  return std::min<size_t>(SheetSize(s), kGfxMemorySize - s.offset);
}

uint8_t* SheetPixels(GraphicsState& g, const SpriteSheet& s) {
  return g.GfxMemory.data() + std::min<uint32_t>(s.offset, kGfxMemorySize);
}

bool BeginSheet(GraphicsState& g, SpriteSheet& s, int32_t width, int32_t height) {
  s.width = width;
  s.height = height;
  s.offset = g.GfxMemoryUsed;
  // The count saturates instead of wrapping, so that an enormous sheet cannot bring it back below
  // the sheets already loaded.
  const uint64_t used = static_cast<uint64_t>(g.GfxMemoryUsed) + SheetSize(s);
  g.GfxMemoryUsed = used > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(used);
  return g.GfxMemoryUsed >= kGfxMemorySize;
}

void ReportStoreExhausted(platform::Ui* ui) {
  if (ui != nullptr) ui->MessageBox("End of Graphics Buffer has been reached!", "Gfx Memory");
}

SpriteSheet* OpenSheetFile(GraphicsState& g, data::DataPack& pack, const char* path, uint8_t slot,
                           data::FileInfo& info) {
  if (slot >= kSheetCount) return nullptr;
  if (!data::OpenFile(pack, path, info)) return nullptr;
  SpriteSheet& s = g.SpriteSheets[slot];
  data::TextCopy(s.name, path);
  return &s;
}

namespace {

uint16_t ReadU16LE(data::DataPack& pack) {
  const uint16_t lo = data::ReadByte(pack);
  return static_cast<uint16_t>(lo | data::ReadByte(pack) << 8);
}

uint16_t ReadU16BE(data::DataPack& pack) {
  const uint16_t hi = data::ReadByte(pack);
  return static_cast<uint16_t>(hi << 8 | data::ReadByte(pack));
}

int32_t ReadI32LE(data::DataPack& pack) {
  uint32_t v = data::ReadByte(pack);
  v |= static_cast<uint32_t>(data::ReadByte(pack)) << 8;
  v |= static_cast<uint32_t>(data::ReadByte(pack)) << 16;
  v |= static_cast<uint32_t>(data::ReadByte(pack)) << 24;
  return static_cast<int32_t>(v);
}

}  // namespace

bool SkipToImageDescriptor(data::DataPack& pack, bool& interlaced) {
  bool found = false;
  while (!data::EndOfFile(pack)) {
    if (data::ReadByte(pack) == kGifImageDescriptor) {
      found = true;
      break;
    }
  }
  if (!found) return false;
  data::SkipBytes(pack, kGifDescriptorFlagsAt - 1);  // left, top, width, height: not used
  const GifDescriptorFlags flags = GifDescriptor(data::ReadByte(pack));
  interlaced = flags.interlaced;
  if (flags.localTable) data::SkipBytes(pack, kGifLocalColoursSkipped * 3);
  return true;
}

// [SECTION] Slot table

uint8_t LoadSpriteSheet(GraphicsState& g, data::DataPack& pack, platform::Ui* ui,
                        const char* name) {
  char path[data::kPathSize];
  data::TextCopy(path, "Data/Sprites/");
  data::TextAppend(path, name != nullptr ? name : "");

  int slot = -1;
  for (int i = 0; i < kGeneralSheetCount; ++i) {
    const char* held = g.SpriteSheets[i].name;
    // The search stops at the first free slot, so a sheet held behind a gap is loaded again.
    if (held[0] == 0) {
      slot = i;
      break;
    }
    if (data::TextEqual(held, path)) return static_cast<uint8_t>(i);
  }
  if (slot < 0) return 0;

  // The loader is chosen by the last character alone, in lower case: ".png" goes to the BMP
  // loader, ".GIF" to none.
  const int length = data::TextLength(path);
  switch (path[length - 1]) {
    case 'f':
      LoadGifSheet(g, pack, ui, path, static_cast<uint8_t>(slot));
      break;
    case 'p':
      LoadBmpSheet(g, pack, ui, path, static_cast<uint8_t>(slot));
      break;
    case 'x':
      LoadGfxSheet(g, pack, ui, path, static_cast<uint8_t>(slot));
      break;
    case 'v':
      OpenVideo(g, pack, ui, path, static_cast<uint8_t>(slot));
      break;
    default:
      break;
  }
  return static_cast<uint8_t>(slot);
}

void RemoveSpriteSheet(GraphicsState& g, const char* name, int slot) {
  if (slot < 0 && name != nullptr) {
    for (int i = 0; i < kSheetCount; ++i) {
      const char* held = g.SpriteSheets[i].name;
      if (held[0] != 0 && data::TextEqual(held, name)) slot = i;  // the last match wins
    }
  }
  if (slot < 0 || slot >= kSheetCount) return;
  SpriteSheet& removed = g.SpriteSheets[slot];
  if (removed.name[0] == 0) return;

  removed.name[0] = 0;
  const uint32_t size = SheetSize(removed);
  const uint32_t start = removed.offset;
  // Everything behind the sheet moves down to its start; the top of the store keeps its old
  // bytes.
  const uint64_t from = static_cast<uint64_t>(start) + size;
  if (start < kGfxMemorySize && from < kGfxMemorySize) {
    std::memmove(g.GfxMemory.data() + start, g.GfxMemory.data() + from, kGfxMemorySize - from);
  }
  g.GfxMemoryUsed = g.GfxMemoryUsed >= size ? g.GfxMemoryUsed - size : 0;
  for (SpriteSheet& s : g.SpriteSheets) {
    if (s.offset > start) s.offset -= size;  // empty slots move too
  }
}

void ClearSpriteSheets(GraphicsState& g) {
  for (SpriteSheet& s : g.SpriteSheets) s.name[0] = 0;
  g.GfxMemoryUsed = 0;
}

// [SECTION] Loaders

bool LoadGifSheet(GraphicsState& g, data::DataPack& pack, platform::Ui* ui, const char* path,
                  uint8_t slot) {
  data::FileInfo info;
  SpriteSheet* sheet = OpenSheetFile(g, pack, path, slot, info);
  if (sheet == nullptr) return false;
  SpriteSheet& s = *sheet;
  data::Seek(pack, kGifSizeAt);
  const int32_t width = ReadU16LE(pack);
  const int32_t height = ReadU16LE(pack);
  if (BeginSheet(g, s, width, height)) {
    ReportStoreExhausted(ui);  // checked before decoding: the sheet stays undecoded
  } else {
    // Flags, background colour and aspect ratio, then a global colour table of 256 entries is
    // assumed to be there whatever the flags say.
    data::Seek(pack, kGifPictureSearchFrom);
    bool interlaced = false;
    if (SkipToImageDescriptor(pack, interlaced)) {
      DecodeGifImage(pack, width, height, interlaced, SheetPixels(g, s), SheetCapacity(g, s));
    }
  }
  data::CloseFile(pack);
  return true;
}

bool LoadBmpSheet(GraphicsState& g, data::DataPack& pack, platform::Ui* ui, const char* path,
                  uint8_t slot) {
  data::FileInfo info;
  SpriteSheet* sheet = OpenSheetFile(g, pack, path, slot, info);
  if (sheet == nullptr) return false;
  SpriteSheet& s = *sheet;
  data::Seek(pack, kBmpSizeAt);
  const int32_t width = ReadI32LE(pack);
  const int32_t height = ReadI32LE(pack);
  const bool exhausted = BeginSheet(g, s, width, height);

  const size_t capacity = SheetCapacity(g, s);
  if (capacity > 0) {
    // The pixels are the last width x height bytes of the file, bottom row first. Sheet rows
    // from the top down are written while they lie in the store: those are the last rows of the
    // file. When the file is shorter than the picture, the bytes that would lie before its start
    // read as 0.
    const int64_t w = width;
    const int64_t cap = static_cast<int64_t>(capacity);
    const int64_t rowsInside = std::min<int64_t>(height, (cap + w - 1) / w);
    const int64_t dataStart = static_cast<int64_t>(info.size) - w * height;
    int64_t readerAt = -1;  // file position the reader is at
    uint8_t* pixels = SheetPixels(g, s);
    for (int64_t k = height - rowsInside; k < height; ++k) {
      const int64_t rowStart = (height - 1 - k) * w;
      const int64_t count = std::min(w, cap - rowStart);
      const int64_t position = dataStart + k * w;
      for (int64_t i = 0; i < count; ++i) {
        uint8_t v = 0;
        if (position + i >= 0) {
          if (readerAt != position + i) {
            readerAt = position + i;
            data::Seek(pack, static_cast<uint32_t>(readerAt));
          }
          v = data::ReadByte(pack);
          ++readerAt;
        }
        pixels[rowStart + i] = v;
      }
    }
  }
  if (exhausted) ReportStoreExhausted(ui);  // checked after the pixels are written
  data::CloseFile(pack);
  return true;
}

bool LoadGfxSheet(GraphicsState& g, data::DataPack& pack, platform::Ui* ui, const char* path,
                  uint8_t slot) {
  data::FileInfo info;
  SpriteSheet* sheet = OpenSheetFile(g, pack, path, slot, info);
  if (sheet == nullptr) return false;
  SpriteSheet& s = *sheet;
  const int32_t width = ReadU16BE(pack);
  const int32_t height = ReadU16BE(pack);
  const bool exhausted = BeginSheet(g, s, width, height);

  uint8_t* pixels = SheetPixels(g, s);
  const size_t capacity = SheetCapacity(g, s);
  size_t at = 0;
  auto put = [&](uint8_t v, int count) {
    for (int i = 0; i < count; ++i, ++at) {
      if (at < capacity) pixels[at] = v;
    }
  };
  data::Seek(pack, kGfxStreamAt);  // 255 colour entries, not used
  // The stream stops at 0xFF 0xFF or at the end of the file, whichever comes first.
  while (!data::EndOfFile(pack)) {
    const uint8_t b = data::ReadByte(pack);
    if (b != 0xFF) {
      put(b, 1);
      continue;
    }
    if (data::EndOfFile(pack)) break;
    const uint8_t value = data::ReadByte(pack);
    if (value == 0xFF || data::EndOfFile(pack)) break;
    put(value, data::ReadByte(pack));
  }
  if (exhausted) ReportStoreExhausted(ui);
  data::CloseFile(pack);
  return true;
}

}  // namespace zephrin::graphics
