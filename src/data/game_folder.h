// What a person starting a game should hear when its folder holds no playable game. The engine
// itself carries on without a word (its built-in menus with no stages, or a black picture); the
// player program and the headless runner print these notes, and the player shows the short form
// in its window title.
#pragma once

#include <string>
#include <vector>

namespace zephrin::data {

struct GameFolderReport {
  std::string title;               // short, for a window title; empty when nothing is wrong
  std::vector<std::string> notes;  // one full sentence per problem, most important first
};

// Looks at the game folder `dir` as the engine will read it: Data.bin when there is one (which
// must be a well-formed pack), else the loose Data/ tree. Reports a missing game configuration,
// a missing built-in menu font and a missing master palette.
GameFolderReport DescribeGameFolder(const std::string& dir);

// "Data.bin is not a game pack (why)" when the game folder `dir` holds a Data.bin that is not a
// well-formed pack (CheckPack: cut short, padded, its records at odds with the engine's lookup,
// or a pipe, device or link to one); empty when there is none (a folder of that name is none) or
// it is sound. Costs the records' headers, never the pack's size.
std::string PackProblem(const std::string& dir);

// True when the game folder `dir` holds both a Data.bin and a Data/ folder with a file changed
// after the pack was written: the loose files then differ from what the engine reads. False when
// the pack is newer than every loose file (as `zephrin-tool build` leaves them).
bool LooseFilesNewerThanPack(const std::string& dir);

}  // namespace zephrin::data
