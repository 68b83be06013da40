// Player animations: the character loader, the animation and animation-change steps, player frame
// drawing and the frame lookups behind the hitbox queries.
//
// [SECTION] Lookups
// [SECTION] Loading
// [SECTION] Per-frame steps
// [SECTION] Drawing
#include "player/animation.h"

#include <algorithm>

#include "base/wrap.h"
#include "data/byte_source.h"
#include "data/data_pack.h"
#include "data/game_config.h"
#include "data/text.h"
#include "graphics/draw.h"
#include "graphics/sprite_sheets.h"
#include "player/animation_layout.h"
#include "player/player_steps.h"

namespace zephrin::player {
namespace {

// What reads outside the tables give.
constexpr AnimationEntry kNoAnimation{};
constexpr AnimationFrame kNoFrame{};
constexpr Hitbox kNoHitbox{};

// The frame record of (type, animation, frame), or null when any step leaves its table.
const AnimationFrame* FindFrame(const PlayerState& s, int type, int animation, int frame) {
  const CharacterSlot* slot = Character(s, type);
  if (slot == nullptr || animation < 0 || animation >= kAnimationCount) return nullptr;
  const int64_t index = int64_t{slot->Animations[animation].Frames} + frame;
  if (index < 0 || index >= kAnimationFrameCount) return nullptr;
  return &slot->AnimationFrames[index];
}

}  // namespace

// [SECTION] Lookups

const CharacterSlot* Character(const PlayerState& s, int type) {
  return type >= 0 && type < kCharacterSlots ? &s.characters[type] : nullptr;
}

CharacterSlot* Character(PlayerState& s, int type) {
  return type >= 0 && type < kCharacterSlots ? &s.characters[type] : nullptr;
}

const AnimationEntry& Animation(const PlayerState& s, int type, int animation) {
  const CharacterSlot* slot = Character(s, type);
  if (slot == nullptr || animation < 0 || animation >= kAnimationCount) return kNoAnimation;
  return slot->Animations[animation];
}

const AnimationFrame& AnimationFrameOf(const PlayerState& s, int type, int animation, int frame) {
  const AnimationFrame* f = FindFrame(s, type, animation, frame);
  return f != nullptr ? *f : kNoFrame;
}

const AnimationFrame& CurrentFrame(const PlayerState& s, int p) {
  if (p < 0 || p > 1) return kNoFrame;
  const PlayerObject& pl = s.players[p];
  return AnimationFrameOf(s, pl.Type, pl.Animation, pl.Frame);
}

const Hitbox& HitboxAt(const PlayerState& s, int number) {
  return number >= 0 && number < kHitboxCount ? s.Hitboxes[number] : kNoHitbox;
}

const Hitbox* FrameHitbox(const PlayerState& s, int p) {
  if (p < 0 || p > 1) return &kNoHitbox;
  const PlayerObject& pl = s.players[p];
  const AnimationFrame* f = FindFrame(s, pl.Type, pl.Animation, pl.Frame);
  return f != nullptr ? &HitboxAt(s, f->Hitbox) : &kNoHitbox;
}

int32_t RollingHeightShift(const PlayerState& s) {
  return s.Hitboxes[0].Bottom[0] - s.Hitboxes[1].Bottom[0];
}

int32_t PlayerDrawRotation(int32_t rotation) {
  // 64-bit so that any value a script stores in Player.Rotation gives a result; the drawing takes
  // it modulo 512.
  const int64_t r = rotation;
  if (r < 128) return static_cast<int32_t>(((r + 10) >> 5) * 64);
  return static_cast<int32_t>(512 - ((266 - r) >> 5) * 64);
}

// [SECTION] Loading

namespace {

// prefix + name into out; false when the whole path does not fit (paths hold 63 characters).
bool JoinPath(char (&out)[data::kPathSize], const char* prefix, const char* name) {
  int n = 0;
  for (const char* part : {prefix, name}) {
    for (const char* c = part; *c != 0; ++c) {
      if (n >= data::kPathSize - 1) return false;
      out[n++] = *c;
    }
  }
  out[n] = 0;
  return true;
}

// Empties the sheet slot, then loads `name` below the sprite folder into it with the loader its
// last character picks: 'f' GIF, 'p' BMP, 'x' .gfx; any other character, or a name whose path
// does not fit, loads nothing. The caller has closed its own file.
void ReplaceCharacterSheet(const PlayerContext& e, const char* name, uint8_t sheet) {
  graphics::RemoveSpriteSheet(e.gfx, "", sheet);
  char path[data::kPathSize];
  if (!JoinPath(path, kSpriteFolder, name)) return;
  switch (path[data::TextLength(path) - 1]) {
    case 'f':
      graphics::LoadGifSheet(e.gfx, e.pack, e.ui, path, sheet);
      break;
    case 'p':
      graphics::LoadBmpSheet(e.gfx, e.pack, e.ui, path, sheet);
      break;
    case 'x':
      graphics::LoadGfxSheet(e.gfx, e.pack, e.ui, path, sheet);
      break;
    default:
      break;
  }
}

// Takes an animation file's parts into character slot `slotNo`. Each animation's frames follow
// the previous one's in the slot's frame table. Animations past the 64 entries, frames past the
// 1,024 records and hitboxes past the slot's eight (rather than written over the other slot's)
// are read through and dropped.
struct AnimationSink {
  const PlayerContext& e;
  CharacterSlot& slot;
  data::FileInfo& info;
  int slotNo;
  int32_t nextFrame = 0;

  int FirstSheet() const { return kFirstCharacterSheet + 4 * slotNo; }

  void Sheet(data::PackBytes& in, int j) {
    char sheetName[256];  // a length byte never asks for more
    data::ReadText(in.pack, sheetName);
    if (sheetName[0] == 0) return;  // no sheet: the slot keeps what it held
    data::SavePosition(in.pack, info);
    data::CloseFile(in.pack);
    ReplaceCharacterSheet(e, sheetName, static_cast<uint8_t>(FirstSheet() + j));
    data::RestorePosition(in.pack, info);
  }
  void AnimationCount(int) {}
  void Animation(int a, uint8_t frameCount, uint8_t speed, uint8_t loopFrame) {
    AnimationEntry entry;
    entry.FrameCount = frameCount;
    entry.Speed = speed;
    entry.LoopFrame = loopFrame;
    entry.Frames = nextFrame;
    if (a < kAnimationCount) slot.Animations[a] = entry;
  }
  void Frame(int, int, const uint8_t (&b)[kFrameRecordBytes]) {
    const int32_t at = nextFrame++;
    if (at >= kAnimationFrameCount) return;
    AnimationFrame& frame = slot.AnimationFrames[at];
    frame.Sheet = static_cast<uint8_t>(b[0] + FirstSheet());
    frame.Hitbox = static_cast<uint8_t>(b[1] + kHitboxesPerSlot * slotNo);
    frame.X = b[2];
    frame.Y = b[3];
    frame.Width = b[4];
    frame.Height = b[5];
    frame.PivotX = static_cast<int8_t>(b[6]);
    frame.PivotY = static_cast<int8_t>(b[7]);
  }
  void HitboxCount(int) {}
  void Hitbox(int h, const int8_t (&v)[kHitboxFileVariants][4]) {
    if (h >= kHitboxesPerSlot) return;
    player::Hitbox& box = e.players.Hitboxes[kHitboxesPerSlot * slotNo + h];
    for (int k = 0; k < kHitboxVariants; ++k) {
      box.Left[k] = v[k][0];
      box.Top[k] = v[k][1];
      box.Right[k] = v[k][2];
      box.Bottom[k] = v[k][3];
    }
  }
};

}  // namespace

bool LoadAnimationFile(const PlayerContext& e, const char* name, int slotNo) {
  CharacterSlot* slot = Character(e.players, slotNo);
  if (slot == nullptr || name == nullptr) return false;
  char path[data::kPathSize];
  if (!JoinPath(path, kAnimationFolder, name)) return false;
  data::DataPack& pack = e.pack;
  data::FileInfo info;
  if (!data::OpenFile(pack, path, info)) return false;

  data::PackBytes in{pack};
  AnimationSink sink{e, *slot, info, slotNo};
  WalkAnimationFile(in, sink);

  // Base speeds, in 8-bit arithmetic, from whatever the three entries hold now (entries the file
  // did not reach keep the previous character's values).
  slot->WalkingSpeed = static_cast<uint8_t>(slot->Animations[kWalkingAnimation].Speed - 20);
  slot->RunningSpeed = slot->Animations[kRunningAnimation].Speed;
  slot->JumpingSpeed = static_cast<uint8_t>(slot->Animations[kJumpingAnimation].Speed - 48);
  data::CloseFile(pack);
  return true;
}

void LoadPlayerCharacter(const PlayerContext& e, int entry, int slot) {
  if (Character(e.players, slot) == nullptr) return;
  data::DataPack& pack = e.pack;
  data::FileInfo info;
  if (!data::OpenFile(pack, data::kGameConfigPath, info)) return;
  data::SkipToPlayers(pack);
  const uint8_t count = data::ReadByte(pack);
  for (int i = 0; i < count; ++i) {
    char text[256];  // a length byte never asks for more
    data::ReadText(pack, text);
    if (i == entry) {
      data::SavePosition(pack, info);
      data::CloseFile(pack);
      LoadAnimationFile(e, text, slot);
      data::RestorePosition(pack, info);
    }
    data::ReadText(pack, text);
    if (i == entry) {
      // A name that does not fit the record's 63 characters names no script at all.
      char* held = e.players.characters[slot].scriptName;
      held[0] = 0;
      if (data::TextLength(text) < data::kPathSize) data::TextCopy(held, data::kPathSize, text);
    }
    data::SkipText(pack);  // display name
  }
  data::CloseFile(pack);
}

// [SECTION] Per-frame steps

void PlayerAnimationStep(const PlayerContext& e, int p) {
  if (p < 0 || p > 1) return;
  PlayerObject& pl = e.players.players[p];
  CharacterSlot* slot = Character(e.players, pl.Type);

  // On the ground the walking, running and jumping speeds follow the ground speed, scaled by the
  // player's own base values. They are written into the slot, so two players of one Type share
  // them. 64-bit: the products of a large speed and a base value do not fit 32 bits.
  if (pl.Gravity == 0 && slot != nullptr) {
    const int64_t v = pl.Speed < 0 ? -int64_t{pl.Speed} : int64_t{pl.Speed};
    auto& a = slot->Animations;
    const int64_t jumping = ((v * pl.JumpingSpeed) / 6 >> 16) + 48;
    a[kJumpingAnimation].Speed = static_cast<uint8_t>(std::min<int64_t>(jumping, kFrameStep));
    if (pl.Animation == kWalkingAnimation) {
      // No cap here: a fast enough walk wraps the 8-bit speed, as it always has.
      a[kWalkingAnimation].Speed = static_cast<uint8_t>(((v * pl.WalkingSpeed) / 6 >> 16) + 20);
    }
    if (pl.Animation == kRunningAnimation || pl.Animation == kFastRunningAnimation) {
      const int64_t running = (v * pl.RunningSpeed) / 6 >> 16;
      a[pl.Animation].Speed = static_cast<uint8_t>(std::min<int64_t>(running, kFrameStep));
    }
  }

  const uint8_t speed =
      pl.AnimationSpeed > 0 ? pl.AnimationSpeed : Animation(e.players, pl.Type, pl.Animation).Speed;
  pl.AnimationTimer = AddWrap(pl.AnimationTimer, speed);
  PlayerAnimationChangeStep(e, p);
  if (pl.AnimationTimer >= kFrameStep) {
    pl.AnimationTimer -= kFrameStep;
    ++pl.Frame;  // at most one frame per game frame, however large the speed
  }
  // Only an exact match loops: a Frame set past the count by a script runs on until it wraps.
  const AnimationEntry& current = Animation(e.players, pl.Type, pl.Animation);
  if (pl.Frame == current.FrameCount) pl.Frame = current.LoopFrame;
}

void PlayerAnimationChangeStep(const PlayerContext& e, int p) {
  if (p < 0 || p > 1) return;
  PlayerObject& pl = e.players.players[p];
  if (pl.Animation == pl.PreviousAnimation) return;
  // Curling up into the jumping animation (or out of it) moves the origin by the difference of
  // the standing and rolling boxes, so the feet stay where they were.
  const int64_t shift = int64_t{RollingHeightShift(e.players)} * 65536;
  if (pl.Animation == kJumpingAnimation) pl.YPos = AddWrap(pl.YPos, Wrap32(shift));
  if (pl.PreviousAnimation == kJumpingAnimation) pl.YPos = AddWrap(pl.YPos, Wrap32(-shift));
  pl.PreviousAnimation = pl.Animation;
  pl.Frame = 0;
  pl.AnimationTimer = 0;
}

// [SECTION] Drawing

void DrawPlayerFrame(const PlayerContext& e, int p) {
  if (p < 0 || p > 1) return;
  const PlayerObject& pl = e.players.players[p];
  const AnimationFrame* f = FindFrame(e.players, pl.Type, pl.Animation, pl.Frame);
  if (f == nullptr) return;
  const bool rotated = pl.Animation == kWalkingAnimation || pl.Animation == kRunningAnimation ||
                       pl.Animation == kFastRunningAnimation || pl.Animation == kRotatedAnimation;
  const int32_t rotation = rotated ? PlayerDrawRotation(pl.Rotation) : 0;
  // The frame's pivot runs from the origin to its top-left corner, so the rotation centre inside
  // the frame is its negation.
  graphics::DrawSpriteRotated(e.gfx, e.trig,
                              {.direction = pl.Direction,
                               .x = pl.ScreenXPos,
                               .y = pl.ScreenYPos,
                               .pivotX = -f->PivotX,
                               .pivotY = -f->PivotY,
                               .sheetX = f->X,
                               .sheetY = f->Y,
                               .width = f->Width,
                               .height = f->Height,
                               .rotation = rotation,
                               .sheet = f->Sheet});
}

}  // namespace zephrin::player
