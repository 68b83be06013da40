// The engine's version number, one for the player program, the tool and the packages; the build
// takes it from the project's version in CMakeLists.txt.
#pragma once

namespace zephrin {

extern const char kVersion[];

}  // namespace zephrin
