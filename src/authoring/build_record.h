// The record a build leaves in the game folder (".zephrin-build.json"): per step, the stamps of its
// inputs and the outputs it wrote. `build` keeps it; `check` and the author's mode read it to name
// a problem in the author's source instead of the built copy.
#pragma once

#include <filesystem>
#include <string>

namespace zephrin::authoring {

inline constexpr const char* kBuildRecordName = ".zephrin-build.json";

// How the record names a file: absolute, so that a build run from another working folder finds
// its steps up to date.
std::string RecordKey(const std::filesystem::path& p);

// The source a build step copied to `output` (a file below `gameDir`), from the record the last
// build left in `gameDir`; empty when no step copied it from a single source.
std::filesystem::path SourceOfOutput(const std::filesystem::path& gameDir,
                                     const std::filesystem::path& output);

}  // namespace zephrin::authoring
