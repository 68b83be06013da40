// Player animations: the character loader against animation files made by the test builder (real
// GIF and BMP sheets from independent encoders), damaged and oversized files, the animation step's
// speed rules and frame advance, the height shift, and rotated frame drawing.
#include "player/animation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/trig.h"
#include "data/pack_writer.h"
#include "engine/engine.h"
#include "graphics/sprite_sheets.h"
#include "player/player_steps.h"
#include "support/animation_builder.h"
#include "support/image_files.h"

namespace zephrin::player {
namespace {

using testing::AnimationDesc;
using testing::AnimationFileDesc;
using testing::AnimationFrameDesc;
using testing::Bytes;
using testing::UniformHitbox;

// The sheet the drawing tests cut frames from: 64 x 40, made by PIL.
constexpr char kTilesFixture[] = "pil_tiles_64x40.gif";
constexpr int kTilesWidth = 64;

bool SameFrame(const AnimationFrame& a, const AnimationFrame& b) {
  return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height &&
         a.PivotX == b.PivotX && a.PivotY == b.PivotY && a.Sheet == b.Sheet && a.Hitbox == b.Hitbox;
}

bool SameHitbox(const Hitbox& a, const Hitbox& b) {
  return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

bool SameSlot(const CharacterSlot& a, const CharacterSlot& b) {
  for (int i = 0; i < kAnimationCount; ++i) {
    const AnimationEntry& x = a.Animations[i];
    const AnimationEntry& y = b.Animations[i];
    if (x.FrameCount != y.FrameCount || x.Speed != y.Speed || x.LoopFrame != y.LoopFrame ||
        x.Frames != y.Frames) {
      return false;
    }
  }
  for (int i = 0; i < kAnimationFrameCount; ++i) {
    if (!SameFrame(a.AnimationFrames[i], b.AnimationFrames[i])) return false;
  }
  return a.RunningSpeed == b.RunningSpeed && a.WalkingSpeed == b.WalkingSpeed &&
         a.JumpingSpeed == b.JumpingSpeed;
}

// Frame f of animation k in the files below: every field differs from frame to frame.
AnimationFrameDesc NumberedFrame(int k, int f) {
  return {static_cast<uint8_t>((k + f) % 4), static_cast<uint8_t>((k + f) % 8),
          static_cast<uint8_t>(k * 10 + f),  static_cast<uint8_t>(k + 2 * f),
          static_cast<uint8_t>(8 + f),       static_cast<uint8_t>(16 + k),
          static_cast<int8_t>(-4 - f),       static_cast<int8_t>(-1 - k)};
}

// `count` animations; animation k has (k % 3) + 1 numbered frames, speed 20 + k and loop frame
// k % 2.
std::vector<AnimationDesc> NumberedAnimations(int count) {
  std::vector<AnimationDesc> list;
  for (int k = 0; k < count; ++k) {
    AnimationDesc a{static_cast<uint8_t>(20 + k), static_cast<uint8_t>(k % 2), {}};
    for (int f = 0; f <= k % 3; ++f) a.frames.push_back(NumberedFrame(k, f));
    list.push_back(a);
  }
  return list;
}

class AnimationTest : public ::testing::Test {
 protected:
  AnimationTest() { base::BuildTrigTables(e.trig); }

  void PutFixture(const std::string& fixture, const std::string& asName) {
    game.Put("Data/Sprites/" + asName, testing::ReadFile(testing::ImageFixture(fixture)));
  }
  void PutAnimation(const std::string& name, const AnimationFileDesc& desc) {
    testing::WriteAnimationFile(game.dir.path(), name, desc);
  }
  void PutAnimationBytes(const std::string& name, const Bytes& bytes) {
    game.Put("Data/Animations/" + name, bytes);
  }
  PlayerObject& P(int p) { return e.players.players[p]; }
  CharacterSlot& Slot(int s) { return e.players.characters[s]; }

  testing::GfxGame game;
  Engine& e = game.e();
};

// [SECTION] Loading

TEST_F(AnimationTest, LoaderFillsItsSlotSheetsFramesHitboxesAndBaseSpeeds) {
  PutFixture(kTilesFixture, "Tiles.gif");
  PutFixture("pil_64x20.bmp", "Block.bmp");
  PutFixture("pil_one_pixel.gif", "Keep.gif");
  PutFixture("pil_one_pixel.gif", "Old.gif");
  // Sheet 22 must survive the empty name, sheet 23 is emptied by the name no loader takes.
  ASSERT_TRUE(graphics::LoadGifSheet(e.gfx, e.pack, e.platform.ui, "Data/Sprites/Keep.gif", 22));
  ASSERT_TRUE(graphics::LoadGifSheet(e.gfx, e.pack, e.platform.ui, "Data/Sprites/Old.gif", 23));

  AnimationFileDesc desc;
  desc.sheets = {"Tiles.gif", "Block.bmp", "", "Nothing.xyz"};
  desc.animations = NumberedAnimations(11);
  desc.animations[5].speed = 10;  // walking base 10 - 20 wraps to 246
  desc.animations[6].speed = 77;
  desc.animations[10].speed = 100;
  desc.hitboxes = {UniformHitbox(-8, -20, 8, 20), UniformHitbox(-7, -15, 7, 15)};
  for (int v = 0; v < 8; ++v) desc.hitboxes[1].bottom[v] = static_cast<int8_t>(10 + v);
  PutAnimation("Hero.ani", desc);

  ASSERT_TRUE(LoadAnimationFile(PlayerOf(e), "Hero.ani", 1));

  const auto& sheets = e.gfx.SpriteSheets;
  EXPECT_STREQ(sheets[20].name, "Data/Sprites/Tiles.gif");
  EXPECT_STREQ(sheets[21].name, "Data/Sprites/Block.bmp");
  EXPECT_STREQ(sheets[22].name, "Data/Sprites/Keep.gif");
  EXPECT_STREQ(sheets[23].name, "");
  for (int s = 16; s < 20; ++s) EXPECT_STREQ(sheets[s].name, "") << s;
  // The removal of sheet 23 compacted the store under the new sheets; their pixels followed.
  EXPECT_EQ(game.SheetPixels(20),
            testing::ReadFile(testing::ImageFixture("pil_tiles_64x40.gif.idx")));
  EXPECT_EQ(game.SheetPixels(21), testing::ReadFile(testing::ImageFixture("pil_64x20.bmp.idx")));

  const CharacterSlot& slot = Slot(1);
  int32_t next = 0;
  for (int k = 0; k < 11; ++k) {
    SCOPED_TRACE(k);
    const AnimationEntry& a = slot.Animations[k];
    ASSERT_EQ(a.FrameCount, k % 3 + 1);
    EXPECT_EQ(a.Speed, desc.animations[k].speed);
    EXPECT_EQ(a.LoopFrame, k % 2);
    EXPECT_EQ(a.Frames, next);  // each animation's frames follow the previous one's
    for (int f = 0; f < a.FrameCount; ++f) {
      const AnimationFrameDesc s = NumberedFrame(k, f);
      const AnimationFrame& fr = slot.AnimationFrames[a.Frames + f];
      EXPECT_EQ(fr.Sheet, s.sheet + 20);
      EXPECT_EQ(fr.Hitbox, s.hitbox + 8);
      EXPECT_EQ(fr.X, s.x);
      EXPECT_EQ(fr.Y, s.y);
      EXPECT_EQ(fr.Width, s.width);
      EXPECT_EQ(fr.Height, s.height);
      EXPECT_EQ(fr.PivotX, s.pivotX);  // signed
      EXPECT_EQ(fr.PivotY, s.pivotY);
    }
    next += a.FrameCount;
  }
  EXPECT_EQ(slot.WalkingSpeed, 246);
  EXPECT_EQ(slot.RunningSpeed, 77);
  EXPECT_EQ(slot.JumpingSpeed, 52);

  const auto& boxes = e.players.Hitboxes;
  EXPECT_EQ(boxes[8].Left[3], -8);
  EXPECT_EQ(boxes[8].Top[7], -20);
  EXPECT_EQ(boxes[9].Right[0], 7);
  EXPECT_EQ(boxes[9].Bottom[0], 10);
  EXPECT_EQ(boxes[9].Bottom[7], 17);
  // Slot 0 and the rest of slot 1's hitboxes are untouched.
  EXPECT_TRUE(SameSlot(Slot(0), CharacterSlot{}));
  for (int h = 0; h < kHitboxCount; ++h) {
    if (h != 8 && h != 9) {
      EXPECT_TRUE(SameHitbox(boxes[h], Hitbox{})) << h;
    }
  }
}

TEST_F(AnimationTest, MissingFileLeavesTheSlotAsItWas) {
  Slot(0).Animations[3].Speed = 9;
  Slot(0).RunningSpeed = 4;
  EXPECT_FALSE(LoadAnimationFile(PlayerOf(e), "Absent.ani", 0));
  EXPECT_EQ(Slot(0).Animations[3].Speed, 9);
  EXPECT_EQ(Slot(0).RunningSpeed, 4);
  EXPECT_FALSE(LoadAnimationFile(PlayerOf(e), "Absent.ani", 2));  // no third slot
}

// LoadPlayerCharacter takes one entry of the game configuration: its animation file into the
// slot and its script name into the player script record, from loose files and from Data.bin.
TEST_F(AnimationTest, PlayerCharacterComesFromItsGameConfigurationEntry) {
  PutFixture(kTilesFixture, "Second.gif");
  testing::GameConfigDesc config;
  config.scripts = {"Unused.txt"};
  config.globals = {{"Lives", 3}};
  config.sounds = {"Jump.wav"};
  config.players = {{"First.ani", "First.txt", "ONE"}, {"Second.ani", "Second.txt", "TWO"}};
  testing::WriteGameConfig(game.dir.path(), config);
  AnimationFileDesc second;
  second.sheets = {"Second.gif", "", "", ""};
  second.animations = NumberedAnimations(7);
  second.animations[6].speed = 99;
  second.hitboxes = {UniformHitbox(-9, -19, 9, 19)};
  PutAnimation("Second.ani", second);

  // Packed: the loader's reads of the configuration, the animation file and the sheet all come
  // from the one pack, each restored around the next.
  testing::TempDir packed;
  std::string error;
  ASSERT_TRUE(data::WritePack(game.dir.str(), (packed.path() / "Data.bin").string(), error))
      << error;

  for (bool usePack : {false, true}) {
    SCOPED_TRACE(usePack ? "Data.bin" : "loose files");
    auto fresh = MakeEngine();
    Engine& f = *fresh;
    f.platform = game.backend.Devices();
    f.pack.root = usePack ? packed.str() : game.dir.str();
    if (usePack) {
      ASSERT_TRUE(data::DetectPack(f.pack, "Data.bin"));
    }

    LoadPlayerCharacter(PlayerOf(f), 1, 0);
    EXPECT_STREQ(f.players.characters[0].scriptName, "Second.txt");
    EXPECT_EQ(f.players.characters[0].RunningSpeed, 99);
    EXPECT_EQ(f.players.characters[0].Animations[4].Frames, 0 + 1 + 2 + 3 + 1);
    EXPECT_EQ(f.players.Hitboxes[0].Left[0], -9);
    EXPECT_STREQ(f.gfx.SpriteSheets[16].name, "Data/Sprites/Second.gif");
    EXPECT_EQ(f.gfx.SpriteSheets[16].width, 64);

    // Entry 0's animation file is missing: only its script name is taken.
    LoadPlayerCharacter(PlayerOf(f), 0, 0);
    EXPECT_STREQ(f.players.characters[0].scriptName, "First.txt");
    EXPECT_EQ(f.players.characters[0].RunningSpeed, 99);

    // No such entry, or no such slot: nothing changes.
    LoadPlayerCharacter(PlayerOf(f), 2, 0);
    LoadPlayerCharacter(PlayerOf(f), -1, 0);
    LoadPlayerCharacter(PlayerOf(f), 1, 2);
    EXPECT_STREQ(f.players.characters[0].scriptName, "First.txt");
    EXPECT_STREQ(f.players.characters[1].scriptName, "");
  }
}

// [SECTION] Bad animation files

TEST_F(AnimationTest, AnimationsPastSixtyFourAreReadThroughAndDropped) {
  AnimationFileDesc desc;
  desc.animations = NumberedAnimations(70);
  desc.hitboxes = {UniformHitbox(-3, -4, 5, 6)};
  PutAnimation("Many.ani", desc);
  ASSERT_TRUE(LoadAnimationFile(PlayerOf(e), "Many.ani", 0));
  int32_t frames = 0;
  for (int k = 0; k < 63; ++k) frames += k % 3 + 1;
  EXPECT_EQ(Slot(0).Animations[63].Frames, frames);
  EXPECT_EQ(Slot(0).Animations[63].Speed, 20 + 63);
  // The hitbox after the dropped animations is read from the right place.
  EXPECT_EQ(e.players.Hitboxes[0].Left[7], -3);
  EXPECT_EQ(e.players.Hitboxes[0].Bottom[0], 6);
  EXPECT_TRUE(SameSlot(Slot(1), CharacterSlot{}));
}

TEST_F(AnimationTest, FramesPastTheTableAreDroppedAndReadAsNothing) {
  PutFixture(kTilesFixture, "Tiles.gif");
  AnimationFileDesc desc;
  desc.sheets = {"Tiles.gif", "", "", ""};
  for (int k = 0; k < 5; ++k) {  // 5 x 255 = 1,275 frames
    AnimationDesc a{240, 0, {}};
    for (int f = 0; f < 255; ++f) a.frames.push_back({0, 0, 1, 1, 8, 8, -4, -4});
    desc.animations.push_back(a);
  }
  desc.hitboxes = {UniformHitbox(-10, -20, 10, 20), UniformHitbox(-1, -2, 3, 4)};
  PutAnimation("Long.ani", desc);
  ASSERT_TRUE(LoadAnimationFile(PlayerOf(e), "Long.ani", 1));

  EXPECT_EQ(Slot(1).Animations[4].Frames, 1020);
  EXPECT_EQ(AnimationFrameOf(e.players, 1, 4, 3).Width, 8);  // record 1023, the last one
  EXPECT_EQ(AnimationFrameOf(e.players, 1, 4, 4).Width, 0);  // record 1024 does not exist
  EXPECT_EQ(e.players.Hitboxes[9].Right[0], 3);              // read from after all 1,275 frames

  // A player showing a frame past the table has no hitbox and draws nothing.
  PlayerObject& p = P(1);
  p.Type = 1;
  p.Animation = p.PreviousAnimation = 4;
  p.Frame = 200;
  p.ScreenXPos = 100;
  p.ScreenYPos = 100;
  EXPECT_TRUE(SameHitbox(*FrameHitbox(e.players, 1), Hitbox{}));
  e.gfx.FrameBuffer.fill(0);
  DrawPlayerFrame(PlayerOf(e), 1);
  EXPECT_EQ(std::count(e.gfx.FrameBuffer.begin(), e.gfx.FrameBuffer.end(), 0), 320 * 240);
  p.Frame = 3;
  EXPECT_EQ(FrameHitbox(e.players, 1)->Right[0], 10);
  DrawPlayerFrame(PlayerOf(e), 1);
  EXPECT_LT(std::count(e.gfx.FrameBuffer.begin(), e.gfx.FrameBuffer.end(), 0), 320 * 240);
}

TEST_F(AnimationTest, HitboxesPastEightPerSlotAreDropped) {
  AnimationFileDesc desc;
  for (int h = 0; h < 12; ++h) {
    desc.hitboxes.push_back(UniformHitbox(static_cast<int8_t>(-h), 0, static_cast<int8_t>(h), 0));
  }
  PutAnimation("Boxes.ani", desc);
  ASSERT_TRUE(LoadAnimationFile(PlayerOf(e), "Boxes.ani", 0));
  for (int h = 0; h < 8; ++h) EXPECT_EQ(e.players.Hitboxes[h].Right[5], h);
  // Slot 1's hitboxes are not overwritten by slot 0's extra ones.
  for (int h = 8; h < kHitboxCount; ++h) EXPECT_TRUE(SameHitbox(e.players.Hitboxes[h], Hitbox{}));
}

// Indexes in a frame that reach past the sheets and hitboxes of the slot.
TEST_F(AnimationTest, FrameIndexesPastTheTablesReadAsNothing) {
  AnimationFileDesc desc;
  desc.animations = {{240, 0, {{7, 9, 0, 0, 8, 8, 0, 0}}}};
  PutAnimation("Wild.ani", desc);
  ASSERT_TRUE(LoadAnimationFile(PlayerOf(e), "Wild.ani", 1));
  EXPECT_EQ(Slot(1).AnimationFrames[0].Sheet, 27);
  EXPECT_EQ(Slot(1).AnimationFrames[0].Hitbox, 17);
  e.players.Hitboxes[15].Left[0] = -5;
  P(1).Type = 1;
  EXPECT_TRUE(SameHitbox(*FrameHitbox(e.players, 1), Hitbox{}));
  e.gfx.FrameBuffer.fill(0);
  DrawPlayerFrame(PlayerOf(e), 1);  // sheet 27 does not exist
  EXPECT_EQ(std::count(e.gfx.FrameBuffer.begin(), e.gfx.FrameBuffer.end(), 0), 320 * 240);
  // A Type that names no slot: no frame, no hitbox, nothing written by the step.
  P(1).Type = 7;
  P(1).Gravity = 0;
  P(1).Speed = 0x60000;
  PlayerAnimationStep(PlayerOf(e), 1);
  EXPECT_TRUE(SameHitbox(*FrameHitbox(e.players, 1), Hitbox{}));
  EXPECT_TRUE(SameHitbox(*FrameHitbox(e.players, 5), Hitbox{}));
}

// Names are refused rather than cut when their path does not fit 63 characters: a sheet name of
// up to 50 characters, an animation file name of up to 47, a script name of up to 63.
TEST_F(AnimationTest, NamesPastTheirBuffersAreRefused) {
  const std::string sheet50 = std::string(46, 's') + ".gif";
  const std::string sheet51 = std::string(47, 's') + ".gif";
  PutFixture("pil_one_pixel.gif", sheet50);
  PutFixture("pil_one_pixel.gif", sheet51);
  PutFixture("pil_one_pixel.gif", "Held.gif");
  ASSERT_TRUE(graphics::LoadGifSheet(e.gfx, e.pack, e.platform.ui, "Data/Sprites/Held.gif", 17));

  AnimationFileDesc desc;
  desc.sheets = {sheet50, sheet51, "", ""};
  const std::string anim47 = std::string(43, 'a') + ".ani";
  const std::string anim48 = std::string(44, 'a') + ".ani";
  PutAnimation(anim47, desc);
  PutAnimation(anim48, desc);
  EXPECT_FALSE(LoadAnimationFile(PlayerOf(e), anim48.c_str(), 0));
  EXPECT_STREQ(e.gfx.SpriteSheets[17].name, "Data/Sprites/Held.gif");
  ASSERT_TRUE(LoadAnimationFile(PlayerOf(e), anim47.c_str(), 0));
  EXPECT_EQ(std::string(e.gfx.SpriteSheets[16].name), "Data/Sprites/" + sheet50);
  EXPECT_STREQ(e.gfx.SpriteSheets[17].name, "");  // emptied, and the long name loaded nothing
  EXPECT_EQ(e.gfx.GfxMemoryUsed, 1u);

  testing::GameConfigDesc config;
  config.players = {{anim47, std::string(63, 'x'), "FITS"}, {anim47, std::string(64, 'x'), "LONG"}};
  testing::WriteGameConfig(game.dir.path(), config);
  LoadPlayerCharacter(PlayerOf(e), 0, 0);
  EXPECT_EQ(std::string(e.players.characters[0].scriptName), std::string(63, 'x'));
  LoadPlayerCharacter(PlayerOf(e), 1, 1);
  EXPECT_STREQ(e.players.characters[1].scriptName, "");
}

// A file cut short anywhere reads as if zeros followed its end: the same tables result as from
// the cut file padded with zeros, and nothing outside the tables is touched.
TEST_F(AnimationTest, TruncatedFilesReadAsZerosFromTheirEnd) {
  PutFixture("pil_one_pixel.gif", "P.gif");
  AnimationFileDesc desc;
  desc.sheets = {"P.gif", "", "", ""};
  desc.animations = NumberedAnimations(12);
  desc.hitboxes = {UniformHitbox(-8, -20, 8, 20), UniformHitbox(-7, -15, 7, 15)};
  const Bytes full = testing::BuildAnimationFile(desc);

  auto other = MakeEngine();
  Engine& padded = *other;
  padded.platform = game.backend.Devices();
  padded.pack.root = game.dir.str();
  for (size_t cut = 0; cut <= full.size(); ++cut) {
    SCOPED_TRACE(cut);
    // New names each time: rewriting one file in place makes the file system flush it.
    const std::string cutName = "Cut" + std::to_string(cut) + ".ani";
    const std::string paddedName = "Padded" + std::to_string(cut) + ".ani";
    Bytes part(full.begin(), full.begin() + cut);
    PutAnimationBytes(cutName, part);
    part.resize(full.size() + 64, 0);
    PutAnimationBytes(paddedName, part);
    for (Engine* x : {&e, &padded}) {
      x->players.characters = {};
      x->players.Hitboxes = {};
      graphics::ClearSpriteSheets(x->gfx);
    }
    ASSERT_TRUE(LoadAnimationFile(PlayerOf(e), cutName.c_str(), 1));
    ASSERT_TRUE(LoadAnimationFile(PlayerOf(padded), paddedName.c_str(), 1));
    ASSERT_TRUE(SameSlot(e.players.characters[1], padded.players.characters[1]));
    ASSERT_TRUE(SameSlot(e.players.characters[0], CharacterSlot{}));
    for (int h = 0; h < kHitboxCount; ++h) {
      ASSERT_TRUE(SameHitbox(e.players.Hitboxes[h], padded.players.Hitboxes[h])) << h;
    }
    ASSERT_STREQ(e.gfx.SpriteSheets[20].name, padded.gfx.SpriteSheets[20].name);
  }
}

// [SECTION] Animation step

struct SpeedCase {
  const char* name;
  uint8_t animation;
  int32_t speed;
  uint8_t gravity;
  uint8_t walking, running, jumping;  // the player's own base values
  uint8_t a5, a6, a8, a10;            // speeds after the step (7 = untouched)
};

TEST_F(AnimationTest, GroundSpeedDrivesTheWalkingRunningAndJumpingSpeeds) {
  const SpeedCase cases[] = {
      {"jumping base 0 runs at 48", 3, 0x60000, 0, 0, 0, 0, 7, 7, 7, 48},
      {"jumping speed follows", 3, 0x30000, 0, 0, 0, 50, 7, 7, 7, 48 + 25},
      {"jumping speed capped", 3, 0x100000, 0, 0, 0, 255, 7, 7, 7, 240},
      {"running 60 at 6.0", 6, 0x60000, 0, 0, 60, 0, 7, 60, 7, 48},
      {"running left", 6, -0x60000, 0, 0, 60, 0, 7, 60, 7, 48},
      {"fast running capped", 8, 0x100000, 0, 0, 255, 0, 7, 7, 240, 48},
      {"walking wraps past 255", 5, 0x100000, 0, 255, 0, 0, (680 + 20) & 255, 7, 7, 48},
      {"walking slow", 5, 0x18000, 0, 40, 0, 0, 20 + 10, 7, 7, 48},
      {"airborne keeps them all", 6, 0x60000, 1, 40, 60, 50, 7, 7, 7, 7},
  };
  for (const SpeedCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto& a : Slot(0).Animations) a.Speed = 7;
    Slot(0).WalkingSpeed = Slot(0).RunningSpeed = Slot(0).JumpingSpeed = 99;  // not used
    PlayerObject& p = P(0);
    p = PlayerObject{};
    p.Animation = p.PreviousAnimation = c.animation;
    p.Speed = c.speed;
    p.Gravity = c.gravity;
    p.WalkingSpeed = c.walking;
    p.RunningSpeed = c.running;
    p.JumpingSpeed = c.jumping;
    PlayerAnimationStep(PlayerOf(e), 0);
    EXPECT_EQ(Slot(0).Animations[5].Speed, c.a5);
    EXPECT_EQ(Slot(0).Animations[6].Speed, c.a6);
    EXPECT_EQ(Slot(0).Animations[8].Speed, c.a8);
    EXPECT_EQ(Slot(0).Animations[10].Speed, c.a10);
  }
}

class FrameAdvanceTest : public AnimationTest {
 protected:
  FrameAdvanceTest() {
    Slot(0).Animations[1] = {4, 240, 2, 0};
    Slot(0).Animations[2] = {3, 48, 0, 4};
    Slot(0).Animations[3] = {5, 255, 0, 7};
    Slot(0).Animations[4] = {6, 0, 0, 12};
    P(0).Gravity = 1;  // keep the ground speed rules out of the way
  }
  std::vector<int> Frames(uint8_t animation, int steps, uint8_t speedOverride = 0) {
    PlayerObject& p = P(0);
    p.Animation = p.PreviousAnimation = animation;
    p.Frame = 0;
    p.AnimationTimer = 0;
    std::vector<int> seen;
    for (int i = 0; i < steps; ++i) {
      p.AnimationSpeed = speedOverride;
      PlayerAnimationStep(PlayerOf(e), 0);
      seen.push_back(p.Frame);
    }
    return seen;
  }
};

TEST_F(FrameAdvanceTest, FramesAdvanceByTheTimerAndLoop) {
  // FrameCount 4, LoopFrame 2: 0, 1, 2, 3, 2, 3, ...
  EXPECT_EQ(Frames(1, 7), (std::vector<int>{1, 2, 3, 2, 3, 2, 3}));
  // Speed 48: a new frame every fifth game frame.
  EXPECT_EQ(Frames(2, 10), (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 1, 2}));
  // Speed 255 still advances at most one frame per game frame; the surplus builds up.
  EXPECT_EQ(Frames(3, 6), (std::vector<int>{1, 2, 3, 4, 0, 1}));
  EXPECT_EQ(P(0).AnimationTimer, 6 * 15);
  // An override of 240 advances one frame per game frame while it is set.
  EXPECT_EQ(Frames(4, 3, 240), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Frames(4, 3, 0), (std::vector<int>{0, 0, 0}));
  std::vector<int> once = Frames(4, 1, 240);
  P(0).AnimationSpeed = 0;
  PlayerAnimationStep(PlayerOf(e), 0);
  EXPECT_EQ(once, std::vector<int>{1});
  EXPECT_EQ(P(0).Frame, 1);
}

TEST_F(FrameAdvanceTest, ANewAnimationStartsAtFrameZeroWithAnEmptyTimer) {
  PlayerObject& p = P(0);
  p.Animation = p.PreviousAnimation = 1;
  p.Frame = 3;
  p.AnimationTimer = 200;
  p.Animation = 4;
  p.AnimationSpeed = 240;  // added before the change step empties the timer
  PlayerAnimationStep(PlayerOf(e), 0);
  EXPECT_EQ(p.PreviousAnimation, 4);
  EXPECT_EQ(p.Frame, 0);
  EXPECT_EQ(p.AnimationTimer, 0);
  PlayerAnimationStep(PlayerOf(e), 0);
  EXPECT_EQ(p.Frame, 1);
}

// A Frame set past the count by a script runs on: only an exact match loops.
TEST_F(FrameAdvanceTest, OnlyTheExactFrameCountLoops) {
  PlayerObject& p = P(0);
  p.Animation = p.PreviousAnimation = 1;
  p.Frame = 9;
  PlayerAnimationStep(PlayerOf(e), 0);
  EXPECT_EQ(p.Frame, 10);
}

TEST_F(AnimationTest, CurlingUpAndUncurlingKeepsTheFeetInPlace) {
  e.players.Hitboxes[0].Bottom[0] = 20;  // standing, slot 0
  e.players.Hitboxes[1].Bottom[0] = 15;  // rolling, slot 0
  e.players.Hitboxes[8].Bottom[0] = 30;  // slot 1's boxes play no part
  e.players.Hitboxes[9].Bottom[0] = 5;
  for (uint8_t type : {0, 1}) {
    SCOPED_TRACE(type);
    PlayerObject& p = P(0);
    p = PlayerObject{};
    p.Type = type;
    p.YPos = 100 << 16;
    p.Animation = p.PreviousAnimation = 10;
    p.Frame = 2;
    p.AnimationTimer = 100;
    p.Animation = 5;
    PlayerAnimationChangeStep(PlayerOf(e), 0);
    EXPECT_EQ(p.YPos, 95 << 16);  // up by 5 pixels
    EXPECT_EQ(p.Frame, 0);
    EXPECT_EQ(p.AnimationTimer, 0);
    EXPECT_EQ(p.PreviousAnimation, 5);
    PlayerAnimationChangeStep(PlayerOf(e), 0);  // no change, no shift
    EXPECT_EQ(p.YPos, 95 << 16);
    p.Animation = 10;
    PlayerAnimationChangeStep(PlayerOf(e), 0);
    EXPECT_EQ(p.YPos, 100 << 16);
    p.Animation = 6;
    p.PreviousAnimation = 5;
    PlayerAnimationChangeStep(PlayerOf(e), 0);
    EXPECT_EQ(p.YPos, 100 << 16);
  }
}

// [SECTION] Drawing

TEST(PlayerDrawRotation, TurnsInEighthsTenUnitsEarly) {
  const std::pair<int32_t, int32_t> cases[] = {
      {0, 0},     {21, 0},    {22, 64},   {53, 64},   {54, 128},  {127, 256},   {128, 256},
      {192, 384}, {234, 448}, {235, 512}, {255, 512}, {-11, -64}, {1000, 1984},
  };
  for (const auto& [rotation, expected] : cases) {
    EXPECT_EQ(PlayerDrawRotation(rotation), expected) << rotation;
  }
}

// The frame of a real sheet drawn at the player's screen position: unrotated, or turned by whole
// quarter turns for the animations that rotate, where every pixel lands exactly.
TEST_F(AnimationTest, PlayerFrameDrawsRotatedOnlyForTheRotatingAnimations) {
  PutFixture(kTilesFixture, "Tiles.gif");
  const Bytes sheet = testing::ReadFile(testing::ImageFixture("pil_tiles_64x40.gif.idx"));
  const AnimationFrameDesc frame{0, 0, 8, 4, 24, 16, -12, -16};
  AnimationFileDesc desc;
  desc.sheets = {"Tiles.gif", "", "", ""};
  for (int k = 0; k < 35; ++k) desc.animations.push_back({240, 0, {frame}});
  PutAnimation("Hero.ani", desc);
  ASSERT_TRUE(LoadAnimationFile(PlayerOf(e), "Hero.ani", 0));

  struct Case {
    uint8_t animation;
    int32_t rotation;
    int quarterTurns;  // clockwise
  } cases[] = {{3, 64, 0},   {5, 21, 0},  {5, 54, 1},  {6, 128, 2},
               {34, 192, 3}, {8, 235, 0}, {10, 128, 0}};
  const int x = 150, y = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.animation) + " at " + std::to_string(c.rotation));
    PlayerObject& p = P(0);
    p.Animation = c.animation;
    p.Rotation = c.rotation;
    p.ScreenXPos = x;
    p.ScreenYPos = y;
    e.gfx.FrameBuffer.fill(0);
    DrawPlayerFrame(PlayerOf(e), 0);

    std::vector<uint8_t> expected(320 * 240, 0);
    for (int j = 0; j < frame.height; ++j) {
      for (int i = 0; i < frame.width; ++i) {
        const uint8_t s = sheet[(frame.y + j) * kTilesWidth + frame.x + i];
        if (s == 0) continue;
        // Offset from the player's origin, turned clockwise (y grows downward).
        int a = i + frame.pivotX, b = j + frame.pivotY;
        for (int t = 0; t < c.quarterTurns; ++t) {
          const int na = -b, nb = a;
          a = na;
          b = nb;
        }
        expected[(y + b) * 320 + x + a] = s;
      }
    }
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), e.gfx.FrameBuffer.begin()));
  }
}

}  // namespace
}  // namespace zephrin::player
