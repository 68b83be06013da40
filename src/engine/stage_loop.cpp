// The stage loop: Load, Run and Paused, the stage timer, and the order of a frame's work:
// input, pause test, timer, objects, camera, drawing, present.
#include "engine/stage_loop.h"

#include "audio/audio.h"
#include "engine/engine.h"
#include "engine/object_cycle.h"
#include "engine/present.h"
#include "engine/stage_services.h"
#include "player/player_steps.h"

namespace zephrin::engine {
namespace {

void LoadStep(Engine& e) {
  StageLoopState& s = e.stageLoop;
  e.players.camera.CameraEnabled = 1;
  e.stage.XScrollOffset = 0;
  e.stage.YScrollOffset = 0;
  s.PauseEnabled = 0;
  s.TimeEnabled = 0;
  s.MilliSeconds = 0;
  s.Seconds = 0;
  s.Minutes = 0;  // the frame count carries on
  LoadStage(e);
  for (player::PlayerObject& p : e.players.players) {
    p.Visible = 1;
    p.State = 0;
    p.CollisionPlane = 0;
    p.CollisionMode = 0;
    p.Gravity = 1;
    p.YVelocity = 0;
    p.XVelocity = 0;
    p.Speed = 0;
    p.Direction = 0;
    p.TileCollisions = 1;
    p.ObjectInteraction = 1;
  }
  e.modes.StageMode = base::kStageRun;
}

void MarkScrollCachesStale(Engine& e) {
  e.stage.HScrollCacheWidth = -1;
  e.stage.VScrollCacheHeight = -1;
}

void MapControls(Engine& e) {
  input::MapHeldControls(e.input, e.input.KeyDown.data(), 0xFF);
  input::MapPressedControls(e.input, e.input.KeyPress.data(), 0xFF);
}

void AdvanceTimer(StageLoopState& s) {
  if (s.TimeEnabled != 1) return;
  if (++s.frameCount >= 60) {
    s.frameCount = 0;
    if (++s.Seconds > 59) {
      s.Seconds = 0;
      if (++s.Minutes > 59) s.Minutes = 0;
    }
  }
  s.MilliSeconds = static_cast<uint8_t>(s.frameCount * 100 / 60);
}

// A fade lasts only while scripts set it again every frame.
void CountDownFade(Engine& e) {
  if (e.gfx.FadeCounter != 0) --e.gfx.FadeCounter;
}

// Timer, objects, camera and drawing: with the fade, what Button C steps while paused.
void RunObjectsCameraDraw(Engine& e) {
  AdvanceTimer(e.stageLoop);
  engine::UpdateObjects(e);
  // The camera follows player 0 only while entity 0 is the player object.
  if (e.objects.entities[0].Type == 1) {
    if (e.players.camera.CameraEnabled == 1) {
      player::CameraFollow(PlayerOf(e), 0, e.players.camera.CameraStyle);
    } else {
      player::CameraDisabled(PlayerOf(e), 0);
    }
  }
  DrawStage(e);
}

}  // namespace

void StageStep(Engine& e) {
  StageLoopState& s = e.stageLoop;
  uint8_t& mode = e.modes.StageMode;
  switch (mode) {
    case base::kStageLoad:
      LoadStep(e);  // nothing is drawn or presented on this tick
      break;
    case base::kStageRun:
      CountDownFade(e);
      MarkScrollCachesStale(e);
      MapControls(e);
      // The frame in which the stage pauses is still advanced and shown.
      if (s.PauseEnabled == 1 && e.input.KeyPress[input::kStart] == 1) {
        mode = base::kStagePaused;
        audio::PauseAllOutput(AudioOf(e));
      }
      RunObjectsCameraDraw(e);
      Present(e);
      break;
    case base::kStagePaused:
      MarkScrollCachesStale(e);
      MapControls(e);
      if (e.input.KeyPress[input::kButtonC] == 1) {
        // One frame step; its scripts see Button C as not pressed.
        e.input.KeyPress[input::kButtonC] = 0;
        CountDownFade(e);
        RunObjectsCameraDraw(e);
      }
      if (e.input.KeyPress[input::kStart] == 1) {
        mode = base::kStageRun;
        audio::ResumeAllOutput(AudioOf(e));
      }
      Present(e);
      break;
    default:
      break;
  }
}

}  // namespace zephrin::engine
