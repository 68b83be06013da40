// The player program's command line:
//   zephrin [--record FILE | --replay FILE] [--stage LIST:POS [--player N]] [--scale N]
//           [GAME_DIR]
//   zephrin --dev [--stage LIST:POS [--player N]] [--debug-port N] [PROJECT]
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

namespace zephrin::app {

struct PlayerOptions {
  std::string gameDir = ".";
  bool gameDirGiven = false;  // false: `gameDir` is the default, "."
  std::string record, replay;
  // --stage LIST:POS [--player N]: start in that stage with that character, skipping the
  // built-in menus; stageList -1 when not given.
  std::string stage;
  int stageList = -1, stagePos = 0, character = 0;
  bool help = false, version = false;
  int64_t exitAfter = -1;  // ticks; -1 never
  int64_t freezeAt = -1;   // ticks; -1 never
  std::string openDialog;  // "", "about", "video" or "controls"
  int64_t closeDialogAfterMs = -1;
  int64_t windowSize = -1;
  // --scale N: the window N times the size the engine asks for; 0 the largest whole multiple
  // that fits the desktop; 1 (the default) the engine's own size.
  int scale = 1;
  bool stats = false;
  bool checkDisplay = false;
  // --defaults: start from the engine's own settings, neither reading nor writing the player's
  // kept settings (zephrin/settings.h).
  bool defaults = false;
  // The author's mode: `gameDir` names a project (its folder or its manifest) to build, play
  // and rebuild as its sources change.
  bool dev = false;
  // --debug-port N (with --dev): the script debugger listens on 127.0.0.1 port N for a debug
  // adapter (zephrin-tool dap) to attach; -1 none.
  int debugPort = -1;
  platform::InputScript replayScript;  // parsed from `replay`
};

// The text of zephrin --help: the usage, then every option a player or author uses (the options
// for tests and measurements are left out).
std::string PlayerHelp();

// Parses the arguments after the program name, checks that the game folder exists and reads and
// parses the replay file. False with a one-line `error` ("zephrin: ...") when anything is wrong;
// the program then exits with status 2 before opening a window.
bool ParsePlayerArgs(const std::vector<std::string>& args, PlayerOptions& options,
                     std::string& error);

}  // namespace zephrin::app
