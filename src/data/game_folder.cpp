// The game folder report: what a folder holds instead of a playable game.
#include "data/game_folder.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "data/pack_writer.h"

namespace zephrin::data {

namespace {

// Inspects a game folder on disk and puts into words what keeps it from being playable.
// DescribeGameFolder decides first whether Data.bin or the loose tree counts, asks that one source
// for three files, and turns the answers into notes and a short title. PackProblem checks the pack
// alone and shares the wording of NotAPack with it, while LooseFilesNewerThanPack only compares
// file times. File system queries report through error codes, so a missing file becomes an answer,
// not an exception.
std::string NotAPack(const std::filesystem::path& root, const std::string& error) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(root / "Data.bin", ec);
  // An empty file gets its own reason in place of the checker's; when the size cannot be had, as
  // for a pipe, the checker's error is used.
  return "Data.bin is not a game pack (" + (!ec && size == 0 ? std::string("it is empty") : error) +
         ")";
}

}  // namespace

bool LooseFilesNewerThanPack(const std::string& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path root(dir);
  const auto packed = fs::last_write_time(root / "Data.bin", ec);
  // A missing Data.bin shows up here as an error from last_write_time.
  if (ec || !fs::is_directory(root / "Data", ec)) return false;
  for (fs::recursive_directory_iterator it(root / "Data", ec), end; !ec && it != end;
       it.increment(ec)) {
    // A separate code per file: an error on one entry passes over that file, whereas an error in
    // ec ends the whole loop.
    std::error_code ec2;
    // Equal times do not count as newer. Folders are not compared, so deleting a loose file goes
    // unnoticed.
    if (it->is_regular_file(ec2) && it->last_write_time(ec2) > packed && !ec2) return true;
  }
  return false;
}

std::string PackProblem(const std::string& dir) {
  namespace fs = std::filesystem;
  const fs::path pack = fs::path(dir) / "Data.bin";
  std::error_code ec;
  // Only an absent Data.bin or a folder of that name ends here; a pipe or device goes on to
  // CheckPack, which cannot open it and so reports it.
  if (!fs::exists(pack, ec) || fs::is_directory(pack, ec)) return "";
  std::string error;
  return CheckPack(pack.string(), error) ? "" : NotAPack(dir, error);
}

GameFolderReport DescribeGameFolder(const std::string& dir) {
  namespace fs = std::filesystem;
  const fs::path root(dir);
  GameFolderReport r;
  std::error_code ec;
  const bool packed = fs::exists(root / "Data.bin", ec) && !fs::is_directory(root / "Data.bin", ec);
  // Only the three files asked about below are kept: a pack of millions of records costs no
  // more memory than a small one.
  static constexpr const char* kAsked[] = {"Data/Game/GameConfig.bin", "Data/Game/SystemText.gif",
                                           "Data/Palettes/MasterPalette.act"};
  std::vector<std::string> packFiles;
  if (packed) {
    std::string error;
    const auto keep = [&](const std::string& path, uint32_t) {
      if (std::find(std::begin(kAsked), std::end(kAsked), path) != std::end(kAsked)) {
        packFiles.push_back(path);
      }
    };
    // The walk calls keep before it has seen the later records, so packFiles may be partly filled
    // when it fails. Returning at once keeps that partial list from being used.
    if (!VisitPack((root / "Data.bin").string(), keep, error)) {
      r.title = "Data.bin is not a game pack";
      r.notes.push_back(NotAPack(root, error) +
                        ": the engine finds no file in it, so the picture stays black");
      return r;
    }
  }
  auto has = [&](const char* path) {
    // With a pack present the loose tree is not consulted, even for a file that the pack lacks.
    if (packed) return std::find(packFiles.begin(), packFiles.end(), path) != packFiles.end();
    return fs::is_regular_file(root / path, ec);
  };
  const bool config = has("Data/Game/GameConfig.bin");
  // With Data.bin the engine starts the first presentation stage at once; without it, its
  // built-in menus, drawn with SystemText.gif.
  const bool font = packed || has("Data/Game/SystemText.gif");
  const bool palette = has("Data/Palettes/MasterPalette.act");
  if (!config) {
    r.notes.push_back(packed ? "Data.bin holds no Data/Game/GameConfig.bin: no game "
                               "configuration, so there is no stage to start and the picture "
                               "stays black"
                             : "'" + (dir.empty() ? std::string(".") : dir) +
                                   "' holds neither Data.bin nor Data/Game/GameConfig.bin: no "
                                   "game configuration, so the engine starts in its built-in "
                                   "menus with no stages");
  }
  if (!font) {
    // " too" refers back to the configuration note, which has been pushed just before when config
    // is false.
    r.notes.push_back(std::string("the built-in menus are drawn in Data/Game/SystemText.gif, which "
                                  "is missing") +
                      (config ? "" : " too") +
                      ": the picture will be black (see docs/starting.md)");
  } else if (!palette) {
    r.notes.push_back("Data/Palettes/MasterPalette.act is missing: every colour is black");
  }
  // One title for possibly several notes, with the configuration first. An empty folder gets two
  // notes, configuration and font, and the title "no game: no GameConfig.bin, no SystemText.gif".
  if (!config && packed) {
    r.title = "Data.bin holds no game configuration";
  } else if (!config) {
    r.title = font ? "no GameConfig.bin: built-in menus only"
                   : "no game: no GameConfig.bin, no SystemText.gif";
  } else if (!font) {
    r.title = "no SystemText.gif: black picture";
  } else if (!palette) {
    r.title = "no MasterPalette.act: black picture";
  }
  // The title is empty exactly when notes is empty: each missing file that adds a note also leads
  // to one of the titles above.
  return r;
}

}  // namespace zephrin::data
