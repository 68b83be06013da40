// Object entities: the 1184 entity slots, the shared sprite frame table and the seven draw
// lists. Slots 0-1 are the player objects, 32 up the act's objects, 1056-1183 temporary objects.
#pragma once

#include <array>
#include <cstdint>

namespace zephrin::objects {

inline constexpr int kEntityCount = 1184;
inline constexpr int kFirstActSlot = 32;
inline constexpr int kFirstTempSlot = 1056;
inline constexpr int kSpriteFrameCount = 4096;
inline constexpr int kDrawListCount = 7;

// Fields in the engine's order; the Object variables of the scripts read and write them.
struct ObjectEntity {
  int32_t XPos = 0;  // 16.16 pixels
  int32_t YPos = 0;
  std::array<int32_t, 8> Values = {};  // Value0 ... Value7
  int32_t Scale = 512;                 // 512 = full size
  int32_t Rotation = 0;                // 512 steps per turn
  uint8_t Type = 0;                    // 0 empty, 1 player object, 2-255 script types
  uint8_t PropertyValue = 0;
  uint8_t State = 0;
  uint8_t Priority = 0;  // 0: runs only inside the ActiveRegion
  uint8_t DrawOrder = 3;
  uint8_t Direction = 0;
  uint8_t InkEffect = 0;
  uint8_t Frame = 0;
};

// A sprite frame: sheet position, size and pivot; `Hitbox` is used only by animation frames.
struct SpriteFrameRecord {
  int32_t SheetX = 0;
  int32_t SheetY = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t PivotX = 0;
  int32_t PivotY = 0;
  int32_t Hitbox = 0;
};

struct DrawList {
  int32_t count = 0;
  std::array<uint16_t, kEntityCount> entities = {};
};

struct ObjectState {
  std::array<ObjectEntity, kEntityCount> entities = {};
  std::array<SpriteFrameRecord, kSpriteFrameCount> spriteFrames = {};
  int32_t spriteFrameCount = 0;  // write position of SpriteFrame calls
  std::array<DrawList, kDrawListCount> drawLists = {};
  int32_t runningEntity = 0;      // the entity whose subs run now (Object.EntityNo)
  int32_t activePlayerCount = 1;  // nothing in the engine changes it
};

}  // namespace zephrin::objects
