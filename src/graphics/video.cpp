// The video player: a file of frame records, each with 128 palette entries and a GIF picture,
// decoded one frame per NextVideoFrame call into one sheet.
#include <cstring>

#include "base/wrap.h"
#include "data/text.h"
#include "graphics/palette.h"
#include "graphics/sheet_store.h"
#include "graphics/sprite_sheets.h"

namespace zephrin::graphics {
namespace {

uint16_t ReadU16LE(data::DataPack& pack) {
  const uint16_t lo = data::ReadByte(pack);
  return static_cast<uint16_t>(lo | data::ReadByte(pack) << 8);
}

uint32_t ReadU32LE(data::DataPack& pack) {
  uint32_t v = data::ReadByte(pack);
  v |= static_cast<uint32_t>(data::ReadByte(pack)) << 8;
  v |= static_cast<uint32_t>(data::ReadByte(pack)) << 16;
  v |= static_cast<uint32_t>(data::ReadByte(pack)) << 24;
  return v;
}

}  // namespace

bool OpenVideo(GraphicsState& g, const data::DataPack& pack, platform::Ui* ui, const char* path,
               uint8_t slot) {
  if (slot >= kSheetCount) return false;
  VideoPlayback& v = g.VideoState;
  data::ShareSource(v.reader, pack);
  if (!data::OpenFile(v.reader, path, v.file)) {
    // Opening closed the video that played before; it cannot go on.
    v.playing = 0;
    return false;
  }
  SpriteSheet& s = g.SpriteSheets[slot];
  data::TextCopy(s.name, path);
  v.slot = slot;
  v.frameIndex = 0;
  v.frameCount = ReadU16LE(v.reader);
  const int32_t width = ReadU16LE(v.reader);
  const int32_t height = ReadU16LE(v.reader);
  v.nextFramePosition = 6;
  v.playing = 1;
  if (BeginSheet(g, s, width, height)) ReportStoreExhausted(ui);
  return true;
}

void NextVideoFrame(GraphicsState& g) {
  VideoPlayback& v = g.VideoState;
  if (v.playing != 1) return;
  if (v.frameIndex >= v.frameCount) {
    v.playing = 0;
    data::CloseFile(v.reader);  // the sheet keeps the last frame
    return;
  }
  data::DataPack& pack = v.reader;
  const uint32_t recordLength = ReadU32LE(pack);
  v.nextFramePosition = AddWrap(v.nextFramePosition, static_cast<int32_t>(recordLength));
  for (int i = 0; i < 128; ++i) {
    const uint8_t red = data::ReadByte(pack);
    const uint8_t green = data::ReadByte(pack);
    const uint8_t blue = data::ReadByte(pack);
    SetPaletteEntry(g, i, red, green, blue);
  }
  SetPaletteEntry(g, 0, 0, 0, 0);  // entry 0 is black whatever the record says

  bool interlaced = false;
  if (SkipToImageDescriptor(pack, interlaced)) {
    SpriteSheet& s = g.SpriteSheets[v.slot];
    // Frames go only into the video's own sheet: once that sheet has been removed (or its slot
    // reused) the pictures are dropped instead of overwriting what now lies there.
    if (std::strcmp(s.name, v.file.path) == 0) {
      DecodeGifImage(pack, s.width, s.height, interlaced, SheetPixels(g, s), SheetCapacity(g, s));
    }
  }
  data::Seek(pack, static_cast<uint32_t>(v.nextFramePosition));
  ++v.frameIndex;
}

}  // namespace zephrin::graphics
