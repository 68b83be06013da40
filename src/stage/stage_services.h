// The operations of other subsystems that the stage loader and the stage drawer set off: sound,
// palette, sprite sheets, the GIF decoder, the script store and compiler, the object cycle, the
// camera and the player character data.
//
// Most of them belong to layers above the stage (the compiler, the object cycle, the camera), so
// the stage folder names them here and the engine supplies them (engine/stage_services.h), bound
// to its own state. Tests supply their own to see the order of the loading steps and of the draw
// lists.
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/data_pack.h"
#include "graphics/graphics_state.h"

namespace zephrin::player {
struct PlayerObject;
}

namespace zephrin::stage {

class StageServices {
 public:
  virtual ~StageServices() = default;

  virtual void StopAllSounds() = 0;
  virtual void FreeStageSounds() = 0;
  virtual void LoadSound(const char* name, int slot) = 0;
  virtual void SetMusicTrack(const char* name, int slot, uint8_t loop) = 0;

  virtual void LoadPalette(graphics::GraphicsState& g, data::DataPack& pack, const char* path,
                           int first, int end) = 0;
  virtual void SetPaletteEntry(graphics::GraphicsState& g, int index, uint8_t red, uint8_t green,
                               uint8_t blue) = 0;
  virtual void RemoveSpriteSheet(graphics::GraphicsState& g, const char* name, int slot) = 0;
  virtual void DecodeGifImage(data::DataPack& pack, int width, int height, bool interlaced,
                              uint8_t* destination, size_t capacity) = 0;

  virtual void ResetScriptStore() = 0;
  virtual void CompileScript(const char* fileName, int typeNumber) = 0;

  virtual void RunStartupSubs() = 0;
  virtual void DrawObjectList(int list) = 0;
  virtual void CameraReset() = 0;

  // The script file name held for character slot `slot` (0 or 1); empty when none.
  virtual const char* PlayerScriptName(int slot) = 0;
  // Copies RunningSpeed, WalkingSpeed and JumpingSpeed of character slot `slot` into `player`.
  virtual void CopyCharacterSpeeds(int slot, player::PlayerObject& player) = 0;
};

}  // namespace zephrin::stage
