// The camera: boundary easing, the window camera (style 0), the leading camera (style 1), the
// vertical tracking with its lag, and the frozen camera.
//
// Positions are whole stage pixels. The arithmetic runs in 64 bits and is stored back wrapped to
// 32, so boundaries and offsets that scripts push to the ends of the range cannot overflow.
#include "player/camera.h"

#include <algorithm>

#include "base/wrap.h"
#include "player/animation.h"
#include "player/player_steps.h"

namespace zephrin::player {
namespace {

constexpr int64_t kViewWidth = 320;
constexpr int64_t kViewHeight = 240;
constexpr int64_t kReferenceX = 160;  // the window camera aims the player here
constexpr int64_t kReferenceY = 104;  // the vertical tracking aims the player here
constexpr int32_t kAirborneLag = 32;  // the lag while tracking an airborne player
constexpr int32_t kLeadRunSpeed = 0x5F5C2;

int64_t PixelX(const PlayerObject& pl) {
  return pl.XPos >> 16;
}

int64_t PixelY(const PlayerObject& pl) {
  return pl.YPos >> 16;
}

// A top or left boundary eased toward its target, with `view` the view's top or left edge at the
// start of the frame. Moving in (target beyond the boundary), it follows the view edge until the
// view has passed the target; moving out, it jumps once the view edge is clear of it and
// otherwise creeps one pixel per frame.
void EaseNearBoundary(int32_t& boundary, int32_t target, int64_t view) {
  if (target > boundary) boundary = view > target ? target : Wrap32(view);
  if (target < boundary) boundary = view > boundary ? target : Wrap32(int64_t{boundary} - 1);
}

// Both edges move toward their targets by the rules above for the top and left, and these for
// the bottom and right, each read against the scroll at the start of the frame.
void EaseBoundaries(const PlayerContext& e, int64_t xs, int64_t ys) {
  stage::StageState& st = e.stage;
  EaseNearBoundary(st.YBoundary1, st.NewYBoundary1, ys);

  const int64_t bottomEdge = ys + kViewHeight;
  int32_t& bottom = st.YBoundary2;
  if (st.NewYBoundary2 < bottom) {
    bottom = bottomEdge < bottom && bottomEdge > st.NewYBoundary2 ? Wrap32(bottomEdge)
                                                                  : Wrap32(int64_t{bottom} - 1);
  }
  if (st.NewYBoundary2 > bottom) {
    bottom = bottomEdge < bottom ? st.NewYBoundary2 : Wrap32(int64_t{bottom} + 1);
  }

  EaseNearBoundary(st.XBoundary1, st.NewXBoundary1, xs);

  // The right boundary does not creep: moving in, it is held at the view's right edge until the
  // view has left it, then jumps.
  const int64_t rightEdge = xs + kViewWidth;
  int32_t& right = st.XBoundary2;
  if (st.NewXBoundary2 < right) right = rightEdge < right ? st.NewXBoundary2 : Wrap32(rightEdge);
  if (st.NewXBoundary2 > right) {
    right = rightEdge < right ? st.NewXBoundary2 : Wrap32(int64_t{right} + 1);
  }
}

// Style 0: the player is held within screen x 152-168; further out the window moves 16 pixels a
// frame toward it. The window stays inside the boundaries.
void WindowCameraX(const PlayerContext& e, PlayerObject& pl) {
  CameraWindowRect& w = e.players.camera.CameraWindow;
  const stage::StageState& st = e.stage;
  const int64_t px = PixelX(pl);
  int64_t left = w.left;
  const int64_t dx = px - (left + kReferenceX);
  if (dx > -25 && dx < 25) {
    if (px > left + 168) {
      left = px - 168;
    } else if (px < left + 152) {
      left = px - 152;
    }
  } else {
    left += dx > 0 ? 16 : -16;
  }
  if (left < st.XBoundary1) left = st.XBoundary1;
  if (left + kViewWidth > st.XBoundary2) left = st.XBoundary2 - kViewWidth;
  w.left = Wrap32(left);
  w.right = Wrap32(left + kViewWidth);
  e.stage.XScrollOffset = Wrap32(left);
  pl.ScreenXPos = Wrap32(px - left);
}

// The leading camera's scroll for the current lead: the player sits at screen x 160 + lead, but
// the view stays inside the boundaries. The window is not used.
void LeadingScrollX(const PlayerContext& e, PlayerObject& pl) {
  const stage::StageState& st = e.stage;
  const int64_t px = PixelX(pl);
  const int64_t lead = e.players.camera.CameraLead;
  int64_t scroll = st.XBoundary1;
  if (px > st.XBoundary1 + kReferenceX + lead) {
    scroll = px - kReferenceX - lead;
    if (px - lead > st.XBoundary2 - kReferenceX) scroll = st.XBoundary2 - kViewWidth;
  }
  e.stage.XScrollOffset = Wrap32(scroll);
  pl.ScreenXPos = Wrap32(px - scroll);
}

// Moves the lead 2 toward 0: +2 when negative, then -2 when positive.
void LeadTowardZero(int32_t& lead) {
  if (lead < 0) lead += 2;
  if (lead > 0) lead -= 2;
}

// Style 1: on the ground, running fast (or in animation 8 or 9) pushes the lead by 2 a frame up
// to 64 pixels ahead of the facing; otherwise it returns to 0. In the air it stays put.
void LeadingCameraX(const PlayerContext& e, PlayerObject& pl) {
  int32_t& lead = e.players.camera.CameraLead;
  if (pl.Gravity == 0) {
    const bool running = pl.Animation == 8 || pl.Animation == 9;
    if (pl.Direction == 0) {
      if (pl.Speed > kLeadRunSpeed || running) {
        lead = std::max(lead - 2, -64);
      } else {
        LeadTowardZero(lead);
      }
    } else {
      if (pl.Speed < -kLeadRunSpeed || running) {
        lead = std::min(lead + 2, 64);
      } else {
        LeadTowardZero(lead);
      }
    }
  }
  LeadingScrollX(e, pl);
}

// Both live styles: aims the player's standing height plus LookPos at screen y 104. While the
// player is airborne the window only keeps it within screen y 72-136; on landing the lag takes
// the distance from the reference line and eases it away 6 pixels a frame. Far off, the window
// moves 16 pixels a frame.
void VerticalTracking(const PlayerContext& e, int p, PlayerObject& pl) {
  CameraState& cam = e.players.camera;
  CameraWindowRect& w = cam.CameraWindow;
  const stage::StageState& st = e.stage;
  const int64_t d = StandingHeightCorrection(e.players, p);
  const int64_t aim = PixelY(pl) - d + pl.LookPos;
  int64_t top = w.top;
  const int64_t o = aim - (top + kReferenceY);

  if (pl.TrackScroll == 1) {
    cam.CameraLag = kAirborneLag;
  } else {
    if (cam.CameraLag == kAirborneLag) {
      // Just landed: start from where the player shows now (last frame's ScreenYPos).
      const int64_t gap = (kReferenceY - pl.ScreenYPos + d - pl.LookPos) >> 1;
      cam.CameraLag = static_cast<int32_t>(std::clamp<int64_t>(gap * 2, -32, 32));
    }
    if (cam.CameraLag > 0) {
      cam.CameraLag = std::max(cam.CameraLag - 6, 0);
    } else if (cam.CameraLag < 0) {
      cam.CameraLag = std::min(cam.CameraLag + 6, 0);
    }
  }

  const int64_t lag = cam.CameraLag;
  if ((o < 0 ? -o : o) < (lag < 0 ? -lag : lag) + 17) {
    if (lag == kAirborneLag) {
      if (aim > top + 136) {
        top = aim - 136;
      } else if (aim < top + 72) {
        top = aim - 72;
      }
    } else {
      top = aim + lag - kReferenceY;
    }
  } else {
    top += o > 0 ? 16 : -16;
  }
  if (top < st.YBoundary1) top = st.YBoundary1;
  if (top + kViewHeight > st.YBoundary2) top = st.YBoundary2 - kViewHeight;
  w.top = Wrap32(top);
  w.bottom = Wrap32(top + kViewHeight);
  e.stage.YScrollOffset = Wrap32(top);
  pl.ScreenYPos = Wrap32(PixelY(pl) - top);
}

}  // namespace

void CameraReset(PlayerState& players) {
  const PlayerObject& pl = players.players[0];
  CameraWindowRect& w = players.camera.CameraWindow;
  w.left = Wrap32(PixelX(pl) - kReferenceX);
  w.right = Wrap32(int64_t{w.left} + kViewWidth);
  w.top = Wrap32(PixelY(pl) - kReferenceY);
  w.bottom = Wrap32(int64_t{w.top} + kViewHeight);
}

int32_t StandingHeightCorrection(const PlayerState& s, int p) {
  return s.Hitboxes[0].Bottom[0] - FrameHitbox(s, p)->Bottom[0];
}

void CameraFollow(const PlayerContext& e, int p, uint8_t style) {
  if (p < 0 || p > 1 || style > 1) return;  // other styles leave everything as scripts set it
  PlayerObject& pl = e.players.players[p];
  EaseBoundaries(e, e.stage.XScrollOffset, e.stage.YScrollOffset);
  if (style == 0) {
    WindowCameraX(e, pl);
  } else {
    LeadingCameraX(e, pl);
  }
  VerticalTracking(e, p, pl);
}

void CameraDisabled(const PlayerContext& e, int p) {
  if (p < 0 || p > 1) return;
  PlayerObject& pl = e.players.players[p];
  const CameraWindowRect& w = e.players.camera.CameraWindow;
  switch (e.players.camera.CameraStyle) {
    case 0:
      e.stage.XScrollOffset = w.left;
      pl.ScreenXPos = Wrap32(PixelX(pl) - w.left);
      break;
    case 1:
      LeadingScrollX(e, pl);
      break;
    default:
      break;
  }
  e.stage.YScrollOffset = w.top;
  pl.ScreenYPos = Wrap32(PixelY(pl) - w.top);
}

}  // namespace zephrin::player
