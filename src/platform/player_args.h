// The player program's command line:
//   zephrin [--record FILE | --replay FILE] [GAME_DIR]
//   zephrin --help | --version
// plus options for tests and measurements, left out of --help:
//   --exit-after N      quit after N ticks
//   --freeze-at N       after N ticks run no more ticks; say "frozen at tick N" on standard output
//                       and keep showing the window until it is closed
//   --open-dialog KIND  after start-up open the About, Video/Audio Setup or Set Controls dialog
//                       (KIND about, video or controls) as its hot key would
//   --close-dialog-after MS  close every dialog after MS milliseconds, as its close box would
//   --window-size N     after start-up choose window size N (0 320x240, 1 640x480) as the
//                       Video/Audio Setup dialog would
//   --stats             print the time spent presenting frames when the program ends
//   --check-display     only check that a window with OpenGL can open (exit status 0) or not (1)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/input_script.h"

namespace zephrin::platform {

struct PlayerOptions {
  std::string gameDir = ".";
  std::string record, replay;
  bool help = false, version = false;
  int64_t exitAfter = -1;  // ticks; -1 never
  int64_t freezeAt = -1;   // ticks; -1 never
  std::string openDialog;  // "", "about", "video" or "controls"
  int64_t closeDialogAfterMs = -1;
  int64_t windowSize = -1;
  bool stats = false;
  bool checkDisplay = false;
  InputScript replayScript;  // parsed from `replay`
};

inline constexpr const char* kPlayerUsage =
    "usage: zephrin [--record FILE | --replay FILE] [GAME_DIR]\n"
    "Plays the game in GAME_DIR (the folder that holds Data/ or Data.bin; default: the\n"
    "current folder).\n"
    "  --record FILE  write the controls held at each tick to FILE (an input script)\n"
    "  --replay FILE  play the controls of FILE instead of the keyboard and controller\n"
    "  --help         show this text\n"
    "  --version      show the version\n";

inline constexpr const char* kPlayerVersion = "zephrin 0.1";

// Parses the arguments after the program name, checks that the game folder exists and reads and
// parses the replay file. False with a one-line `error` ("zephrin: ...") when anything is wrong;
// the program then exits with status 2 before opening a window.
bool ParsePlayerArgs(const std::vector<std::string>& args, PlayerOptions& options,
                     std::string& error);

}  // namespace zephrin::platform
