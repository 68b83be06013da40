// Helpers shared by the sheet loaders and the video player.
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/data_pack.h"
#include "graphics/graphics_state.h"
#include "platform/platform.h"

namespace zephrin::graphics {

// width x height of a sheet, 0 when either is 0 or negative, at most 0xFFFFFFFF.
uint32_t SheetSize(const SpriteSheet& s);

// Bytes of the sheet that lie inside GfxMemory.
size_t SheetCapacity(const GraphicsState& g, const SpriteSheet& s);

// The sheet's first pixel (the end of the store when its offset lies beyond it).
uint8_t* SheetPixels(GraphicsState& g, const SpriteSheet& s);

// Sets the sheet's size, places it at GfxMemoryUsed and reserves its bytes. True when the store
// is now exhausted (GfxMemoryUsed at 4 MiB or more).
bool BeginSheet(GraphicsState& g, SpriteSheet& s, int32_t width, int32_t height);

// The "Gfx Memory" message box, when there is a Ui to show it.
void ReportStoreExhausted(platform::Ui* ui);

// The loaders' common start: the slot checked, the file opened and the slot named after the
// path. The slot's sheet, or null when the slot is past the table or the file cannot be opened
// (then nothing has changed).
SpriteSheet* OpenSheetFile(GraphicsState& g, data::DataPack& pack, const char* path, uint8_t slot,
                           data::FileInfo& info);

// Passes over bytes up to and including the first 0x2C (stopping at the end of the file) and
// reads the image descriptor after it: the interlace flag, and a local colour table skipped as
// 384 bytes. False when the file ends first.
bool SkipToImageDescriptor(data::DataPack& pack, bool& interlaced);

}  // namespace zephrin::graphics
