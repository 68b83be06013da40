// Building a whole game folder from a project: the manifest "zephrin.json" names the sources
// (palette, game configuration, sprites, animations, stages made in Tiled, folders copied as
// they are), and each output is made by one step. A record of each step's inputs (their sizes and
// modification times) kept in the output folder lets a later build skip the steps whose inputs
// did not change. The manifest format is described in docs/tools.md.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "authoring/files.h"

namespace zephrin::authoring {

// The version of what the build steps write. Raise it whenever a writer or a step changes its
// output: the record of a build made under another format version is dropped, so the next build
// makes everything again.
inline constexpr int kFormatVersion = 3;

struct BuildOptions {
  bool all = false;  // rebuild every step
  // One line per step, and one per sound effect converted.
  std::function<void(const std::string&)> progress;
};

struct BuildResult {
  std::filesystem::path gameDir;  // the folder holding Data/
  bool pack = false;              // the manifest asks for Data.bin
  std::filesystem::path web;      // the folder the manifest exports the web page to, or empty
  bool webTouchControls = true;   // that page shows on-screen controls on touch screens
  int built = 0, skipped = 0;
};

// `project` is the manifest or the folder that holds "zephrin.json". Throws AuthoringError
// naming the file and position of the first problem; steps done before it stay done (each
// output is complete), and the record keeps only the steps that finished.
BuildResult BuildProject(const std::filesystem::path& project, const BuildOptions& options,
                         Warnings& warnings);

// What WriteGamePack did with the game folder's "Data.bin".
enum class PackWrite { kPacked, kRemovedStale, kNone };

// Packs `gameDir`/Data into `gameDir`/Data.bin when `pack` (complete or not at all: written
// beside it, then renamed over it); otherwise removes an old Data.bin, which the engine reads
// before the loose files and which would so hide what was just built. Throws AuthoringError
// naming the pack when it cannot be written.
PackWrite WriteGamePack(const std::filesystem::path& gameDir, bool pack);

// The object types a project's maps may place, as the maps name them: "Player", then the name
// (without folder and extension) of every script the game configuration and the stages list, in
// that order, each once (letter case ignored). Throws AuthoringError as BuildProject does for a
// manifest or configuration it cannot read.
std::vector<std::string> ProjectObjectTypes(const std::filesystem::path& project);

// `written` (a path relative to the project's folder, from the command line) joined to that
// folder; throws AuthoringError when it leads out of it, as a manifest path would.
std::filesystem::path PathInProject(const std::filesystem::path& project,
                                    const std::string& written);

// Writes a starter project into `dir` (which must not exist or be empty): a manifest, a palette,
// a tileset with its collision picture, a Tiled tileset and map, a player character and its
// script, and the game configuration; `build` turns it into a game that starts at once.
void WriteStarterProject(const std::filesystem::path& dir);

}  // namespace zephrin::authoring
