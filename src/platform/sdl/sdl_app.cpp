// SDL's own start and stop for the player program.
#include "platform/sdl/sdl_app.h"

#include <SDL.h>

#include <cstdio>

namespace zephrin::platform::sdl {

// Starts and stops SDL as a whole and probes for OpenGL support. CanOpenWindow ends with SDL_Quit,
// which would also close what StartSdl opened, so the two must not overlap.
bool StartSdl() {
  if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) == 0) return true;
  std::fprintf(stderr, "zephrin: SDL cannot start: %s\n", SDL_GetError());
  return false;
}

void StopSdl() {
  SDL_Quit();
}

bool CanOpenWindow() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
  bool ok = false;
  // Context attributes must be set before the window is created to take effect.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  if (SDL_Window* w =
          SDL_CreateWindow("zephrin", 0, 0, 32, 32, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN)) {
    if (SDL_GLContext c = SDL_GL_CreateContext(w)) {
      SDL_GL_DeleteContext(c);
      // The context itself is the test: a window alone does not prove that OpenGL 3.3 is
      // available.
      ok = true;
    }
    SDL_DestroyWindow(w);
  }
  SDL_Quit();
  return ok;
}

void SleepMs(int ms) {
  SDL_Delay(static_cast<uint32_t>(ms));
}

}  // namespace zephrin::platform::sdl
