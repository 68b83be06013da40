// The camera: the window camera's small and large moves, the boundaries that hold the view, the
// easing of boundaries toward new targets, the leading camera's look-ahead, the vertical lag after
// a landing, the standing-height correction, and the frozen camera.
#include "player/camera.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/wrap.h"
#include "engine/engine.h"
#include "player/animation.h"
#include "player/player_steps.h"

namespace zephrin::player {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  CameraTest() {
    SetBoundaries(0, 4096, 0, 2048);
    p.Gravity = 0;
  }
  void SetBoundaries(int32_t x1, int32_t x2, int32_t y1, int32_t y2) {
    stage::StageState& st = e.stage;
    st.XBoundary1 = st.NewXBoundary1 = x1;
    st.XBoundary2 = st.NewXBoundary2 = x2;
    st.YBoundary1 = st.NewYBoundary1 = y1;
    st.YBoundary2 = st.NewYBoundary2 = y2;
  }
  void Place(int32_t x, int32_t y) {
    p.XPos = x << 16;
    p.YPos = y << 16;
  }
  // Places the player and resets the camera around it, as a stage load does.
  void Start(int32_t x, int32_t y) {
    Place(x, y);
    CameraReset(e.players);
  }
  void Follow(uint8_t style = 0) { CameraFollow(PlayerOf(e), 0, style); }
  const CameraWindowRect& Window() const { return e.players.camera.CameraWindow; }
  int32_t ScrollX() const { return e.stage.XScrollOffset; }
  int32_t ScrollY() const { return e.stage.YScrollOffset; }

  std::unique_ptr<Engine> engine = MakeEngine();
  Engine& e = *engine;
  PlayerObject& p = e.players.players[0];
};

TEST_F(CameraTest, ResetCentresTheWindowOnPlayerZero) {
  e.players.camera.CameraLead = -30;
  e.players.camera.CameraLag = 12;
  Start(1160, 1000);
  EXPECT_EQ(Window().left, 1000);
  EXPECT_EQ(Window().right, 1320);
  EXPECT_EQ(Window().top, 896);
  EXPECT_EQ(Window().bottom, 1136);
  EXPECT_EQ(e.players.camera.CameraLead, -30);  // lead and lag survive a stage load
  EXPECT_EQ(e.players.camera.CameraLag, 12);
}

// The window follows a player inside its 16-pixel band exactly; further out it moves 16 pixels a
// frame.
TEST_F(CameraTest, WindowCameraMovesAsFarAsNeededOrSixteenPixels) {
  struct Case {
    int32_t offset;  // player's x in the window before the frame
    int32_t move;    // how far the window moves
  } cases[] = {{160, 0},  {168, 0},  {152, 0},  {175, 7},   {184, 16},
               {190, 16}, {250, 16}, {145, -7}, {136, -16}, {130, -16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    Start(1160, 1000);
    Place(1000 + c.offset, 1000);
    Follow();
    EXPECT_EQ(Window().left, 1000 + c.move);
    EXPECT_EQ(Window().right, 1320 + c.move);
    EXPECT_EQ(ScrollX(), 1000 + c.move);
    EXPECT_EQ(p.ScreenXPos, c.offset - c.move);
  }
}

TEST_F(CameraTest, BoundariesHoldTheWindowWhileThePlayerWalksOn) {
  // Loaded with the player at x 100: the first frame clamps the window to the left boundary.
  Start(100, 1000);
  EXPECT_EQ(Window().left, -60);
  Follow();
  EXPECT_EQ(ScrollX(), 0);
  EXPECT_EQ(p.ScreenXPos, 100);
  for (int x = 90; x >= 10; x -= 10) {
    Place(x, 1000);
    Follow();
    EXPECT_EQ(ScrollX(), 0);
    EXPECT_EQ(p.ScreenXPos, x);  // below 152: the player walks toward the screen's edge
  }
  // At the right and the bottom the window stops at the boundaries too.
  Start(4090, 2040);
  for (int i = 0; i < 3; ++i) Follow();
  EXPECT_EQ(ScrollX(), 4096 - 320);
  EXPECT_EQ(ScrollY(), 2048 - 240);
  EXPECT_EQ(p.ScreenXPos, 4090 - 3776);
  EXPECT_EQ(p.ScreenYPos, 2040 - 1808);
}

// [SECTION] Vertical tracking

// Landing 20 pixels below the reference line: the lag takes -20 and eases it away at once.
TEST_F(CameraTest, LandingLagEasesSixPixelsAFrame) {
  Start(1160, 1000);
  p.TrackScroll = 1;  // airborne: held within screen y 72-136
  Follow();
  EXPECT_EQ(e.players.camera.CameraLag, 32);
  Place(1160, 1020);
  Follow();
  EXPECT_EQ(p.ScreenYPos, 124);
  EXPECT_EQ(ScrollY(), 896);

  p.TrackScroll = 0;  // landed
  std::vector<int32_t> lags, screen;
  for (int i = 0; i < 5; ++i) {
    Follow();
    lags.push_back(e.players.camera.CameraLag);
    screen.push_back(p.ScreenYPos);
  }
  EXPECT_EQ(lags, (std::vector<int32_t>{-14, -8, -2, 0, 0}));
  EXPECT_EQ(screen, (std::vector<int32_t>{118, 112, 106, 104, 104}));
}

TEST_F(CameraTest, LandingLagIsEvenAndLimited) {
  struct Case {
    int32_t screenY, lookPos, lag;
  } cases[] = {
      {125, 0, -22 + 6}, {83, 0, 20 - 6}, {200, 0, -32 + 6}, {10, 0, 32 - 6}, {124, 10, -30 + 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screenY);
    Start(1160, 1000);
    e.players.camera.CameraLag = 32;  // was airborne
    p.TrackScroll = 0;
    p.ScreenYPos = c.screenY;
    p.LookPos = c.lookPos;
    Follow();
    EXPECT_EQ(e.players.camera.CameraLag, c.lag);
  }
}

TEST_F(CameraTest, AirborneWindowKeepsThePlayerBetweenSeventyTwoAndOneThirtySix) {
  Start(1160, 1000);
  p.TrackScroll = 1;
  const std::pair<int32_t, int32_t> steps[] = {
      {1030, 896},            // screen y 134: inside, no move
      {1045, 909},            // 149 > 136: the window follows to 136
      {1000, 909},            // 91: inside
      {975, 903},             // 72 - 6: follows to 72
      {903 + 104 + 60, 919},  // more than 48 below the reference line: 16 pixels
  };
  for (const auto& [y, top] : steps) {
    SCOPED_TRACE(y);
    Place(1160, y);
    Follow();
    EXPECT_EQ(ScrollY(), top);
    EXPECT_EQ(Window().bottom, top + 240);
  }
}

// A rolling player (whose frame's hitbox is 5 pixels shorter) is tracked as if standing: curling
// up moves the origin down 5 pixels, and the view stays where it was.
TEST_F(CameraTest, RollingPlayerIsTrackedAtStandingHeight) {
  e.players.Hitboxes[0].Bottom[0] = 20;
  e.players.Hitboxes[1].Bottom[0] = 15;
  CharacterSlot& slot = e.players.characters[0];
  slot.Animations[0] = {1, 0, 0, 0};
  slot.Animations[10] = {1, 0, 0, 1};
  slot.AnimationFrames[0].Hitbox = 0;
  slot.AnimationFrames[1].Hitbox = 1;

  Start(1160, 1000);
  Follow();
  EXPECT_EQ(StandingHeightCorrection(e.players, 0), 0);
  EXPECT_EQ(p.ScreenYPos, 104);
  p.Animation = 10;
  PlayerAnimationChangeStep(PlayerOf(e), 0);
  EXPECT_EQ(p.YPos, 1005 << 16);
  EXPECT_EQ(StandingHeightCorrection(e.players, 0), 5);
  Follow();
  EXPECT_EQ(ScrollY(), 896);
  EXPECT_EQ(p.ScreenYPos, 109);
}

// [SECTION] Boundary easing

TEST_F(CameraTest, RightBoundaryMovingInWaitsForTheViewThenJumps) {
  Start(3936, 1000);  // window 3776-4096, touching the right boundary
  Follow();
  e.stage.NewXBoundary2 = 3996;
  for (int i = 0; i < 3; ++i) {
    Follow();
    EXPECT_EQ(e.stage.XBoundary2, 4096);  // held at the view's right edge
  }
  Place(3896, 1000);
  Follow();  // the window leaves the boundary: 16 pixels left
  EXPECT_EQ(ScrollX(), 3760);
  EXPECT_EQ(e.stage.XBoundary2, 4096);
  Follow();  // the boundary jumps and pushes the view with it
  EXPECT_EQ(e.stage.XBoundary2, 3996);
  EXPECT_EQ(ScrollX(), 3996 - 320);
}

TEST_F(CameraTest, BottomBoundaryMovingInRaisesTheViewAPixelAFrame) {
  Start(1160, 2000);
  Follow();
  ASSERT_EQ(ScrollY(), 1808);  // touching the bottom boundary
  e.stage.NewYBoundary2 = 1948;
  for (int i = 1; i <= 3; ++i) {
    Follow();
    EXPECT_EQ(e.stage.YBoundary2, 2048 - i);
    EXPECT_EQ(ScrollY(), 1808 - i);
  }
  for (int i = 0; i < 200; ++i) Follow();
  EXPECT_EQ(e.stage.YBoundary2, 1948);
  EXPECT_EQ(ScrollY(), 1708);
}

TEST_F(CameraTest, LeftBoundaryMovingInFollowsTheViewUntilItPassesTheTarget) {
  Start(360, 1000);
  Follow();
  ASSERT_EQ(ScrollX(), 200);
  e.stage.NewXBoundary1 = 500;
  std::vector<int32_t> boundaries;
  for (int x = 360; x <= 760; x += 100) {
    Place(x, 1000);
    Follow();
    boundaries.push_back(e.stage.XBoundary1);
  }
  // Each frame the boundary takes the view's left edge of the frame before, until that lies
  // past the target.
  EXPECT_EQ(boundaries, (std::vector<int32_t>{200, 200, 216, 232, 248}));
  for (int i = 0; i < 40; ++i) Follow();
  EXPECT_EQ(e.stage.XBoundary1, 500);
  Place(100, 1000);  // walking back left, the view stops at the new boundary
  for (int i = 0; i < 60; ++i) Follow();
  EXPECT_EQ(ScrollX(), 500);
}

TEST_F(CameraTest, TopBoundaryMovingOutCreepsWhileSeenAndJumpsWhenNot) {
  SetBoundaries(0, 4096, 500, 2048);
  Start(1160, 560);
  Follow();
  ASSERT_EQ(ScrollY(), 500);  // the view touches the top boundary
  e.stage.NewYBoundary1 = 300;
  Follow();
  EXPECT_EQ(e.stage.YBoundary1, 499);
  Follow();
  EXPECT_EQ(e.stage.YBoundary1, 498);

  SetBoundaries(0, 4096, 500, 2048);
  Start(1160, 1000);
  Follow();
  ASSERT_GT(ScrollY(), 500);  // the boundary is out of view
  e.stage.NewYBoundary1 = 300;
  Follow();
  EXPECT_EQ(e.stage.YBoundary1, 300);
}

// [SECTION] Leading camera

TEST_F(CameraTest, LeadingCameraLooksAheadOfARunningPlayer) {
  Start(2000, 1000);
  p.Speed = 0x60000;
  for (int i = 1; i <= 32; ++i) {
    Follow(1);
    ASSERT_EQ(e.players.camera.CameraLead, -2 * i);
  }
  Follow(1);
  EXPECT_EQ(e.players.camera.CameraLead, -64);
  EXPECT_EQ(p.ScreenXPos, 96);
  EXPECT_EQ(ScrollX(), 2000 - 96);

  p.Gravity = 1;  // a jump freezes the lead
  p.Speed = 0;
  Follow(1);
  EXPECT_EQ(e.players.camera.CameraLead, -64);
  p.Gravity = 0;  // slow on the ground: back toward 0
  p.Speed = 0x5F5C2;
  Follow(1);
  EXPECT_EQ(e.players.camera.CameraLead, -62);
  p.Animation = 9;  // animations 8 and 9 count as running whatever the speed
  Follow(1);
  EXPECT_EQ(e.players.camera.CameraLead, -64);

  p.Animation = 0;
  p.Direction = 1;  // facing left: the lead grows the other way
  p.Speed = -0x60000;
  for (int i = 0; i < 100; ++i) Follow(1);
  EXPECT_EQ(e.players.camera.CameraLead, 64);
  EXPECT_EQ(p.ScreenXPos, 224);
  EXPECT_EQ(Window().left, 1840);  // the window is not used by this style
}

TEST_F(CameraTest, LeadingCameraStaysInsideTheBoundaries) {
  Start(100, 1000);
  Follow(1);
  EXPECT_EQ(ScrollX(), 0);
  EXPECT_EQ(p.ScreenXPos, 100);
  Place(4000, 1000);
  Follow(1);
  EXPECT_EQ(ScrollX(), 4096 - 320);
  EXPECT_EQ(p.ScreenXPos, 4000 - 3776);
}

// [SECTION] Frozen camera and other styles

TEST_F(CameraTest, FrozenCameraKeepsItsWindowAndRecomputesThePositions) {
  Start(1160, 1000);
  Follow();
  e.stage.NewXBoundary1 = 700;
  e.players.camera.CameraLead = -20;
  e.players.camera.CameraLag = 10;
  p.TrackScroll = 1;
  p.Speed = 0x60000;
  Place(1500, 1300);

  e.players.camera.CameraStyle = 0;
  CameraDisabled(PlayerOf(e), 0);
  EXPECT_EQ(ScrollX(), 1000);
  EXPECT_EQ(p.ScreenXPos, 500);
  EXPECT_EQ(ScrollY(), 896);
  EXPECT_EQ(p.ScreenYPos, 404);

  e.players.camera.CameraStyle = 1;
  CameraDisabled(PlayerOf(e), 0);
  EXPECT_EQ(ScrollX(), 1500 - 160 + 20);  // the lead as it was
  EXPECT_EQ(p.ScreenXPos, 140);

  e.players.camera.CameraStyle = 2;
  e.stage.XScrollOffset = 7;
  e.stage.YScrollOffset = 8;
  CameraDisabled(PlayerOf(e), 0);
  EXPECT_EQ(ScrollX(), 7);  // no horizontal change
  EXPECT_EQ(ScrollY(), 896);

  EXPECT_EQ(Window().left, 1000);
  EXPECT_EQ(Window().top, 896);
  EXPECT_EQ(e.stage.XBoundary1, 0);  // no easing
  EXPECT_EQ(e.players.camera.CameraLead, -20);
  EXPECT_EQ(e.players.camera.CameraLag, 10);
}

TEST_F(CameraTest, LiveCameraOfAnotherStyleLeavesEverythingAsScriptsSetIt) {
  Start(1160, 1000);
  e.stage.NewXBoundary1 = 700;
  e.stage.XScrollOffset = 7;
  e.stage.YScrollOffset = 8;
  p.ScreenXPos = 9;
  p.ScreenYPos = 10;
  Follow(2);
  EXPECT_EQ(ScrollX(), 7);
  EXPECT_EQ(ScrollY(), 8);
  EXPECT_EQ(p.ScreenXPos, 9);
  EXPECT_EQ(p.ScreenYPos, 10);
  EXPECT_EQ(e.stage.XBoundary1, 0);
  EXPECT_EQ(Window().left, 1000);
}

// Boundaries and positions at the ends of the 32-bit range wrap instead of overflowing.
TEST_F(CameraTest, ExtremeBoundariesDoNotOverflow) {
  SetBoundaries(INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX);
  e.stage.NewXBoundary1 = INT32_MAX;
  e.stage.NewYBoundary2 = INT32_MIN;
  Start(-32768, 32767);
  p.LookPos = INT32_MAX;
  // Whatever the wrapped values, the player stays where the scroll puts it on the screen.
  auto screenMatchesScroll = [&] {
    EXPECT_EQ(p.ScreenXPos, Wrap32(int64_t{p.XPos >> 16} - e.stage.XScrollOffset));
    EXPECT_EQ(p.ScreenYPos, Wrap32(int64_t{p.YPos >> 16} - e.stage.YScrollOffset));
  };
  for (uint8_t style : {0, 1}) {
    SCOPED_TRACE(style);
    Follow(style);
    screenMatchesScroll();
    e.players.camera.CameraStyle = style;
    CameraDisabled(PlayerOf(e), 0);
    screenMatchesScroll();
  }
}

}  // namespace
}  // namespace zephrin::player
