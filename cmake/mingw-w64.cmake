# Cross build for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64), used by
# scripts/test-windows: the core, the headless tool and the core tests, run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
# The posix thread model: std::thread and std::mutex are there (the win32 model lacks them).
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
# The libraries built from Debian's sources by scripts/windows-deps (SDL2, SDL2_mixer, Dear ImGui,
# libpng, zlib, pugixml), once they are there.
get_filename_component(ZEPHRIN_WINDOWS_DEPS ${CMAKE_CURRENT_LIST_DIR}/../build/windows-deps/prefix
                       ABSOLUTE)
if(EXISTS ${ZEPHRIN_WINDOWS_DEPS})
  list(APPEND CMAKE_FIND_ROOT_PATH ${ZEPHRIN_WINDOWS_DEPS})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The C++ and threads runtimes linked in, so the programs need no MinGW DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# GCC 12's -Wrestrict warns about std::string's own copies inside libstdc++ (char_traits.h) when
# it inlines them at -O2, where no overlap can happen (a known false positive of that compiler);
# off for this build only, whose compiler is the one that reports it.
set(CMAKE_CXX_FLAGS_INIT "-Wno-restrict")
