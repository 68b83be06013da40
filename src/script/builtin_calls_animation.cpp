// Built-ins and variables reaching the player animations: DrawLifeIcon and the
// Player.CollisionLeft ... Player.CollisionBottom variables.
#include "graphics/draw.h"
#include "player/animation.h"
#include "script/builtin_calls.h"
#include "state/engine_state.h"

namespace zephrin::script {

// The first frame of animation 15 (the life icon) of the character that player 0's Type names,
// at screen x, y plus the frame's pivot, from the frame's own sheet. The frame is drawn whatever
// the animation's frame count says.
void BuiltinDrawLifeIcon(Engine& e) {
  const int type = e.players.players[0].Type;
  if (player::Character(e.players, type) == nullptr) return;
  const player::AnimationFrame& f =
      player::AnimationFrameOf(e.players, type, player::kLifeIconAnimation, 0);
  const auto& v = e.script.OperandSlots;
  const int32_t x = static_cast<int32_t>(int64_t{v[0]} + f.PivotX);
  const int32_t y = static_cast<int32_t>(int64_t{v[1]} + f.PivotY);
  graphics::DrawSpriteRect(e.gfx, x, y, f.Width, f.Height, f.X, f.Y, f.Sheet);
}

int8_t PlayerHitboxEdge(const Engine& e, int player, int edge) {
  const player::Hitbox* box = player::FrameHitbox(e.players, player);
  switch (edge) {
    case 0:
      return box->Left[0];
    case 1:
      return box->Top[0];
    case 2:
      return box->Right[0];
    case 3:
      return box->Bottom[0];
    default:
      return 0;
  }
}

}  // namespace zephrin::script
