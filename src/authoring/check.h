// Checking a whole game the way the engine will read it: the game configuration, every file it
// and the stages name, stage file sizes, every GIF's colour table, animation files, sound
// formats and the scripts. Each problem is one finding in plain words, naming the file (and the
// line, inside a script). `zephrin-tool check` prints them, `zephrin-tool build` runs the check
// after building, and the author's mode (`zephrin --dev`) shows them over the picture.
//
// Everything is read through the engine's own data reader, so a packed game is checked as it is
// packed and every name resolves exactly as the engine resolves it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace zephrin::authoring {

struct Finding {
  std::string file;  // as the engine names it, e.g. "Data/Scripts/Hero.txt"
  int line = 0;      // from 1 inside a script; 0 for the file as a whole
  std::string message;
  bool compiler = false;  // the script compiler's (the script will not run as written)
};

// "file: message", or "file:line: message"; bytes outside printable ASCII (a misread name, a
// path holding them) written as \xNN.
std::string FindingText(const Finding& finding);

struct CheckOptions {
  // Only what the script compiler reports when it compiles every script the game loads (the
  // author's mode); the other files are not looked at.
  bool scriptsOnly = false;
};

struct CheckReport {
  std::vector<Finding> findings;  // each text once, in the order found
  bool packInUse = false;         // the game was read from its Data.bin
  // The game configuration's layout broke (a count or a text length does not match the data):
  // the names read after that point are garbage, so the files it names were not checked.
  bool configMisread = false;
};

// Checks the game in `gameDir` (the folder that holds Data/ or Data.bin).
CheckReport CheckGame(const std::string& gameDir, const CheckOptions& options = {});

// A fresh engine reading the game in `gameDir` (its pack when there is one), with the game
// configuration read, so that global variable names are known to the compiler.
std::unique_ptr<Engine> OpenGame(const std::string& gameDir);

}  // namespace zephrin::authoring
