// The script functions, in opcode order: the one list that the Opcode enum, the function table
// (spelling and operand count) and the built-in handler table are made from.
//
// X(Name, spelling, operands, kind): the opcode is kOp<Name>; kind kBuiltin means the handler
// Builtin<Name> (builtins.cpp, builtin_calls.h) carries it out; kNone means no handler: the
// control-flow words, which the interpreter carries out itself, and the functions that have no
// effect (ATan2, DrawSprite3D, SetDebugIcon, SetWaterColor), whose operands are written back
// unchanged.
#pragma once

// clang-format off
#define ZEPHRIN_SCRIPT_FUNCTIONS(X) \
  X(End, "End", 0, kNone) \
  X(Equal, "Equal", 2, kBuiltin) \
  X(Add, "Add", 2, kBuiltin) \
  X(Sub, "Sub", 2, kBuiltin) \
  X(Inc, "Inc", 1, kBuiltin) \
  X(Dec, "Dec", 1, kBuiltin) \
  X(Mul, "Mul", 2, kBuiltin) \
  X(Div, "Div", 2, kBuiltin) \
  X(ShR, "ShR", 2, kBuiltin) \
  X(ShL, "ShL", 2, kBuiltin) \
  X(And, "And", 2, kBuiltin) \
  X(Or, "Or", 2, kBuiltin) \
  X(Xor, "Xor", 2, kBuiltin) \
  X(Not, "Not", 1, kBuiltin) \
  X(FlipSign, "FlipSign", 1, kBuiltin) \
  X(CheckEqual, "CheckEqual", 2, kBuiltin) \
  X(CheckGreater, "CheckGreater", 2, kBuiltin) \
  X(CheckLower, "CheckLower", 2, kBuiltin) \
  X(CheckNotEqual, "CheckNotEqual", 2, kBuiltin) \
  X(IfEqual, "IfEqual", 3, kNone) \
  X(IfGreater, "IfGreater", 3, kNone) \
  X(IfGreaterOrEqual, "IfGreaterOrEqual", 3, kNone) \
  X(IfLower, "IfLower", 3, kNone) \
  X(IfLowerOrEqual, "IfLowerOrEqual", 3, kNone) \
  X(IfNotEqual, "IfNotEqual", 3, kNone) \
  X(Else, "else", 0, kNone) \
  X(EndIf, "endif", 0, kNone) \
  X(WEqual, "WEqual", 3, kNone) \
  X(WGreater, "WGreater", 3, kNone) \
  X(WGreaterOrEqual, "WGreaterOrEqual", 3, kNone) \
  X(WLower, "WLower", 3, kNone) \
  X(WLowerOrEqual, "WLowerOrEqual", 3, kNone) \
  X(WNotEqual, "WNotEqual", 3, kNone) \
  X(Loop, "loop", 0, kNone) \
  X(Switch, "switch", 2, kNone) \
  X(Break, "break", 0, kNone) \
  X(EndSwitch, "endswitch", 0, kNone) \
  X(Rand, "Rand", 2, kBuiltin) \
  X(Sin, "Sin", 2, kBuiltin) \
  X(Cos, "Cos", 2, kBuiltin) \
  X(Sin256, "Sin256", 2, kBuiltin) \
  X(Cos256, "Cos256", 2, kBuiltin) \
  X(SinChange, "SinChange", 5, kBuiltin) \
  X(CosChange, "CosChange", 5, kBuiltin) \
  X(ATan2, "ATan2", 3, kNone) \
  X(Interpolate, "Interpolate", 4, kBuiltin) \
  X(InterpolateXY, "InterpolateXY", 7, kBuiltin) \
  X(LoadSpriteSheet, "LoadSpriteSheet", 1, kBuiltin) \
  X(RemoveSpriteSheet, "RemoveSpriteSheet", 1, kBuiltin) \
  X(DrawSprite, "DrawSprite", 1, kBuiltin) \
  X(DrawSpriteXY, "DrawSpriteXY", 3, kBuiltin) \
  X(DrawSpriteScreenXY, "DrawSpriteScreenXY", 3, kBuiltin) \
  X(DrawSprite3D, "DrawSprite3D", 1, kNone) \
  X(DrawNumbers, "DrawNumbers", 7, kBuiltin) \
  X(DrawActName, "DrawActName", 7, kBuiltin) \
  X(DrawMenu, "DrawMenu", 3, kBuiltin) \
  X(SpriteFrame, "SpriteFrame", 6, kBuiltin) \
  X(SetDebugIcon, "SetDebugIcon", 6, kNone) \
  X(LoadPalette, "LoadPalette", 3, kBuiltin) \
  X(RotatePalette, "RotatePalette", 3, kBuiltin) \
  X(SetFade, "SetFade", 6, kBuiltin) \
  X(SetWaterColor, "SetWaterColor", 4, kNone) \
  X(SetBlendTable, "SetBlendTable", 4, kBuiltin) \
  X(SetTintTable, "SetTintTable", 6, kBuiltin) \
  X(ClearScreen, "ClearScreen", 1, kBuiltin) \
  X(DrawSpriteFX, "DrawSpriteFX", 4, kBuiltin) \
  X(DrawSpriteScreenFX, "DrawSpriteScreenFX", 4, kBuiltin) \
  X(DrawLifeIcon, "DrawLifeIcon", 2, kBuiltin) \
  X(SetupMenu, "SetupMenu", 4, kBuiltin) \
  X(AddMenuEntry, "AddMenuEntry", 3, kBuiltin) \
  X(EditMenuEntry, "EditMenuEntry", 4, kBuiltin) \
  X(LoadStage, "LoadStage", 0, kBuiltin) \
  X(DrawTintRect, "DrawTintRect", 5, kBuiltin) \
  X(ResetObjectEntity, "ResetObjectEntity", 5, kBuiltin) \
  X(PlayerObjectCollision, "PlayerObjectCollision", 5, kBuiltin) \
  X(CreateTempObject, "CreateTempObject", 4, kBuiltin) \
  X(DefaultGroundMovement, "DefaultGroundMovement", 0, kBuiltin) \
  X(DefaultAirMovement, "DefaultAirMovement", 0, kBuiltin) \
  X(DefaultRollingMovement, "DefaultRollingMovement", 0, kBuiltin) \
  X(DefaultGravityTrue, "DefaultGravityTrue", 0, kBuiltin) \
  X(DefaultGravityFalse, "DefaultGravityFalse", 0, kBuiltin) \
  X(DefaultJumpAction, "DefaultJumpAction", 0, kBuiltin) \
  X(SetMusicTrack, "SetMusicTrack", 3, kBuiltin) \
  X(PlayMusic, "PlayMusic", 1, kBuiltin) \
  X(StopMusic, "StopMusic", 0, kBuiltin) \
  X(PlaySfx, "PlaySfx", 2, kBuiltin) \
  X(StopSfx, "StopSfx", 1, kBuiltin) \
  X(SetSfxAttributes, "SetSfxAttributes", 3, kBuiltin) \
  X(ObjectTileCollision, "ObjectTileCollision", 4, kBuiltin) \
  X(ObjectTileGrip, "ObjectTileGrip", 4, kBuiltin) \
  X(LoadVideo, "LoadVideo", 1, kBuiltin) \
  X(NextVideoFrame, "NextVideoFrame", 0, kBuiltin) \
  X(PlayStageSfx, "PlayStageSfx", 2, kBuiltin) \
  X(StopStageSfx, "StopStageSfx", 1, kBuiltin)
// clang-format on
