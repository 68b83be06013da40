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

inline constexpr const char* kPlayerUsage =
    "usage: zephrin [--record FILE | --replay FILE] [--stage LIST:POS [--player N]]\n"
    "               [--scale N] [--defaults] [GAME_DIR]\n"
    "       zephrin --dev [--stage LIST:POS [--player N]] [--scale N] [--debug-port N]\n"
    "                     [PROJECT_DIR]\n"
    "Plays the game in GAME_DIR (the folder that holds Data/ or Data.bin; default: the\n"
    "current folder).\n"
    "  --record FILE  write the controls held at each tick to FILE (an input script)\n"
    "  --replay FILE  play the controls of FILE instead of the keyboard and controller\n"
    "  --stage LIST:POS  start in entry POS (from 0) of stage list LIST (0-3 or PRESENTATION,\n"
    "                 REGULAR, BONUS, SPECIAL) instead of the built-in menus or the first stage\n"
    "  --player N     with --stage: play character N (from 0) of the game\n"
    "  --scale N      open the window N times as large (1-16; 0: as large as the desktop\n"
    "                 holds in whole multiples); without it the game's own size\n"
    "  --defaults     start from the engine's own settings: the controls, window and Music\n"
    "                 switch that the dialogs chose before are neither read nor written\n"
    "  --dev          author's mode: the folder is a project (see zephrin-tool new); build it,\n"
    "                 play it, and when a source changes rebuild what changed and restart the\n"
    "                 current stage; errors show over the picture (and on stderr), a script\n"
    "                 looping without end is stopped and named; F3 shows collision masks,\n"
    "                 hitboxes, object types and the stage bounds; F7 the watch panel\n"
    "                 beside the picture (click an object to watch it); F11 the profiler;\n"
    "                 F8 pauses, F9 runs one tick while paused\n"
    "  --debug-port N with --dev: the script debugger waits on 127.0.0.1 port N for\n"
    "                 zephrin-tool dap to attach (breakpoints, steps, variables)\n"
    "  --help         show this text\n"
    "  --version      show the version\n";

// Parses the arguments after the program name, checks that the game folder exists and reads and
// parses the replay file. False with a one-line `error` ("zephrin: ...") when anything is wrong;
// the program then exits with status 2 before opening a window.
bool ParsePlayerArgs(const std::vector<std::string>& args, PlayerOptions& options,
                     std::string& error);

}  // namespace zephrin::app
