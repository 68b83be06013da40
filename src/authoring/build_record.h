// The record a build leaves in the game folder (".zephrin-build.json"): per step, the stamps of its
// inputs and the outputs it wrote. `build` keeps it; `check` and the author's mode read it to name
// a problem in the author's source instead of the built copy.
#pragma once

#include <filesystem>
#include <string>

namespace zephrin::authoring {

inline constexpr const char* kBuildRecordName = ".zephrin-build.json";

// Beside the record, one file per stage folder whose maps say they have no player on purpose
// (their bool property noPlayer), listing those acts ("Act1.bin"), one a line: a title or an end
// screen in the REGULAR list is then no finding of `check`.
inline constexpr const char* kNoPlayerFolder = ".zephrin-no-player";

// Whether the last build in `gameDir` noted the act file `actFile` (a game path,
// "Data/Stages/End/Act1.bin") as meant without a player.
bool ActMeantWithoutPlayer(const std::filesystem::path& gameDir, const std::string& actFile);

// How the record names a file: absolute, so that a build run from another working folder finds
// its steps up to date.
std::string RecordKey(const std::filesystem::path& p);

// The source a build step copied to `output` (a file below `gameDir`), from the record the last
// build left in `gameDir`; empty when no step copied it from a single source.
std::filesystem::path SourceOfOutput(const std::filesystem::path& gameDir,
                                     const std::filesystem::path& output);

}  // namespace zephrin::authoring
