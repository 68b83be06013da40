// Layer rendering: the stage's four draw slots interleaved with the seven object draw lists, and
// the three layer drawers (horizontal with line scroll, vertical with column scroll, perspective
// floor). Everything is drawn into the FrameBuffer; tile index 0 is never copied.
//
// Positions are pixels of the layer's picture, which is width x 128 by height x 128 pixels and
// wraps around. The camera position (XScrollOffset, YScrollOffset) is read from the stage state.
// Background layers and scroll entries advance their scrollPosition as they are drawn; the
// entries' linePositions are computed once per frame per layer width (height), guarded by
// HScrollCacheWidth (VScrollCacheHeight), which the stage loop sets to -1 every frame.
#pragma once

#include "stage/stage_context.h"
#include "stage/stage_services.h"

namespace zephrin::stage {

// Draws one frame: list 0, slot 0, list 1, slot 1, list 2, slot 2, lists 3 and 4, slot 3,
// lists 5 and 6. The lists are drawn through services.DrawObjectList (the engine's object cycle).
void DrawStage(const StageContext& e, StageServices& services);

// Draw the layer ActiveLayers[slot] of draw slot 0-3. Slots from FrontLayerSlot up draw the cells
// of VisualPlane 1, the slots below it those of VisualPlane 0; the perspective layer draws every
// cell. A layer with no width or height draws nothing.
void DrawHScrollLayer(const StageContext& e, int slot);
void DrawVScrollLayer(const StageContext& e, int slot);
// Rows 0-95 only: a floor receding toward a horizon; the camera does not move it.
void DrawPerspectiveLayer(const StageContext& e, int slot);

}  // namespace zephrin::stage
