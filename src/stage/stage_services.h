// The operations of other subsystems that the stage loader and the stage drawer call: sound,
// palette, sprite sheets, the GIF decoder, the script store and compiler, the object cycle, the
// camera and the player character data.
//
// `StageServices` forwards each call to the engine's own operation. The loader and the drawer
// take it by reference so that a caller can substitute a subclass that watches or replaces calls
// (tests check the order of the loading steps and of the draw lists this way); the plain
// `LoadStage(Engine&)` and `DrawStage(Engine&)` use the engine's own.
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/data_pack.h"
#include "graphics/graphics_state.h"

namespace zephrin {
struct Engine;
}

namespace zephrin::player {
struct PlayerObject;
}

namespace zephrin::stage {

class StageServices {
 public:
  virtual ~StageServices() = default;

  virtual void StopAllSounds(Engine& e);
  virtual void FreeStageSounds(Engine& e);
  virtual void LoadSound(Engine& e, const char* name, int slot);
  virtual void SetMusicTrack(Engine& e, const char* name, int slot, uint8_t loop);

  virtual void LoadPalette(graphics::GraphicsState& g, data::DataPack& pack, const char* path,
                           int first, int end);
  virtual void SetPaletteEntry(graphics::GraphicsState& g, int index, uint8_t red, uint8_t green,
                               uint8_t blue);
  virtual void RemoveSpriteSheet(graphics::GraphicsState& g, const char* name, int slot);
  virtual void DecodeGifImage(data::DataPack& pack, int width, int height, bool interlaced,
                              uint8_t* destination, size_t capacity);

  virtual void ResetScriptStore(Engine& e);
  virtual void CompileScript(Engine& e, const char* fileName, int typeNumber);

  virtual void RunStartupSubs(Engine& e);
  virtual void DrawObjectList(Engine& e, int list);
  virtual void CameraReset(Engine& e);

  // The script file name held for character slot `slot` (0 or 1); empty when none.
  virtual const char* PlayerScriptName(const Engine& e, int slot);
  // Copies RunningSpeed, WalkingSpeed and JumpingSpeed of character slot `slot` into `player`.
  virtual void CopyCharacterSpeeds(const Engine& e, int slot, player::PlayerObject& player);
};

}  // namespace zephrin::stage
