// SDL's own start and stop for the player program, and the checks and waits it needs outside
// the devices.
#pragma once

namespace zephrin::platform::sdl {

// Starts SDL's events, joysticks and game controllers. False (with a message on the error output)
// when SDL cannot start.
bool StartSdl();
void StopSdl();

// Whether a window with an OpenGL 3.3 context can open here.
bool CanOpenWindow();

// Sleeps for `ms` milliseconds.
void SleepMs(int ms);

}  // namespace zephrin::platform::sdl
