// The stamp of the programs that build games, kept in a build's record: a build made by other
// programs than the last one is made anew, since they may write the formats differently.
#pragma once

#include <string>

namespace zephrin::authoring {

// The same for zephrin-tool and the player's author's mode when they come from one build: the
// newest modification time of the two programs in the folder of the running one (the running
// program's own when the other is not there). Empty when it cannot be read.
std::string ToolsStamp();

}  // namespace zephrin::authoring
