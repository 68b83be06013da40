// Player animations: loading a character (its animation file, sheets, frames and hitboxes) into
// one of the two character slots, the per-frame animation step with its speed rules, the
// animation-change step that keeps the feet in place when the player curls up, the drawing of
// the current frame, and the current frame's hitbox for the collision code and the camera.
//
// The per-frame entry points the object cycle calls (PlayerAnimationStep,
// PlayerAnimationChangeStep, DrawPlayerFrame) are declared in player/player_steps.h.
//
// Every lookup here is bounded: a player Type past the two slots, an animation past 64, a frame
// record past 1,024 or a hitbox number past 16 reads as an all-zero record, and writes to such
// places are dropped.
#pragma once

#include <cstdint>

#include "player/animation_state.h"
#include "player/player_context.h"

namespace zephrin::player {

inline constexpr char kAnimationFolder[] = "Data/Animations/";
inline constexpr char kSpriteFolder[] = "Data/Sprites/";

// Loads player entry `entry` of the game configuration into character slot `slot` (0 or 1): its
// animation file (below) and its script file name, which goes into script::PlayerScript `slot`
// for the stage loader to compile. Does nothing when the configuration cannot be opened, when
// the entry does not exist or when the slot is not 0 or 1. A script name longer than 63
// characters leaves the slot without a script.
// Called by the start-up selection with (0, 0) and by the player select with (choice, 0).
void LoadPlayerCharacter(const PlayerContext& e, int entry, int slot);

// Reads "Data/Animations/" + `name` into character slot `slot`: up to four sheets into sheet
// slots 16 + 4 x slot to 19 + 4 x slot, the animations with their frames, the hitboxes 8 x slot
// onward, and the slot's base speeds. False (slot unchanged) when the file cannot be opened or
// its path does not fit 63 characters. Animations past 64, frames past 1,024 and hitboxes past
// eight are read through and dropped; a truncated file reads as zeros from its end.
bool LoadAnimationFile(const PlayerContext& e, const char* name, int slot);

// The character slot of a player Type, or null when the Type names no slot.
const CharacterSlot* Character(const PlayerState& s, int type);
CharacterSlot* Character(PlayerState& s, int type);

// Animation `animation` of character slot `type`; an all-zero entry when either is out of range.
const AnimationEntry& Animation(const PlayerState& s, int type, int animation);

// Frame `frame` of animation `animation` of slot `type`; an all-zero frame when the record lies
// outside the slot's frame table.
const AnimationFrame& AnimationFrameOf(const PlayerState& s, int type, int animation, int frame);

// The frame player `p` shows now: Frame of Animation of the slot named by its Type.
const AnimationFrame& CurrentFrame(const PlayerState& s, int p);

// Hitbox `number` of the shared table of 16; an all-zero hitbox past the table.
const Hitbox& HitboxAt(const PlayerState& s, int number);

// The hitbox of player `p`'s current frame (never null; an all-zero hitbox when the frame names
// none that exists, or when p is not 0 or 1). This is what the airborne sweep, the ground walk,
// the object collisions, the camera and the Player.Collision* variables measure the player with.
const Hitbox* FrameHitbox(const PlayerState& s, int p);

// Bottom[0] of hitbox 0 (the standing box) minus Bottom[0] of hitbox 1 (the rolling box), both
// of character slot 0: how far YPos moves when the player curls up into the jumping animation.
int32_t RollingHeightShift(const PlayerState& s);

// The drawing rotation (512 steps per turn) of a player Rotation (256 steps per turn) for the
// animations drawn rotated (5, 6, 8 and 34): whole eighth-turns, each step taken 10 units early.
int32_t PlayerDrawRotation(int32_t rotation);

}  // namespace zephrin::player
