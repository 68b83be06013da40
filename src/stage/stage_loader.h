// Loading a stage: the stage folder's shared files ("StageConfig.bin", "16x16Tiles.gif",
// "128x128Tiles.bin", "CollisionMasks.bin", "Backgrounds.bin") and the act's layout file
// ("Act" + act text + ".bin"), for the stage-list entry (Stage.ActiveList, Stage.ListPos).
//
// Every loader reads its file front to back through the data reader. A file that cannot be
// opened leaves the tables it would fill as they were; a file shorter than its counts reads
// whatever the reader gives past its end. Nothing is ever written outside a table: values past a
// limit (8 background layers, 32,768 line-scroll entries, 23 title characters, 1,152 placements,
// type numbers above 255) are read through and dropped. The file formats are described for game
// authors in docs/stage-format.md.
#pragma once

#include "stage/stage_context.h"
#include "stage/stage_services.h"

namespace zephrin::stage {

// Loads the stage and act of the active stage-list entry. When the entry's folder is the one
// loaded last, only the act is loaded again (music slots, entities, layout, startup subs, camera);
// otherwise everything. Called by the stage loop's load mode, with the engine's services.
void LoadStage(const StageContext& e, StageServices& services);

// The file loaders LoadStage runs, in its order. Each opens its file of the current stage folder.
// "16x16Tiles.gif": palette entries 128-255 from the upper half of the GIF's global colour
// table, the tile pictures with the top-left pixel's colour turned into 0.
void LoadStageTiles(const StageContext& e);
// "128x128Tiles.bin": the 32,768 chunk cells.
void LoadChunks(const StageContext& e);
// "CollisionMasks.bin": both planes' floor, roof and wall tables and angles of the 1,024 tiles.
void LoadCollisionMasks(const StageContext& e);
// "Backgrounds.bin": layers 1-8, the scroll entries and their line-scroll tables. Before opening
// the file every layer's kind becomes 0, so a missing file leaves no background to draw.
void LoadBackgrounds(const StageContext& e);
// The act file: title, draw slots, front slot, layer 0, the stage bounds and the object
// placements from entity 32 on, with player 0's start.
void LoadActLayout(const StageContext& e);

}  // namespace zephrin::stage
