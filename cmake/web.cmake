# The web build, configured with `emcmake cmake` (scripts/build web): the engine core, the web
# backend (src/platform/web/) and the web player (apps/zephrin-web/), and nothing of the desktop
# (no SDL, tests, authoring tools or zephrin-tool). The page lands in build/web/page/:
# index.html, page.js, page.css, sw.js, constants.js (made from the engine's headers), zephrin.js,
# zephrin.wasm and the module player's files.
#
# The module player is the npm package chiptune3 (libopenmpt in an audio worklet), pinned in
# apps/zephrin-web/package-lock.json; scripts/build web installs it into ZEPHRIN_NPM_DIR.

set(ZEPHRIN_NPM_DIR "${CMAKE_BINARY_DIR}/npm" CACHE PATH "Where npm installed the page's packages")
set(CHIPTUNE_DIR "${ZEPHRIN_NPM_DIR}/node_modules/chiptune3")
set(CHIPTUNE_FILES chiptune3.js chiptune3.worklet.js libopenmpt.worklet.js)
foreach(f ${CHIPTUNE_FILES})
  if(NOT EXISTS "${CHIPTUNE_DIR}/${f}")
    message(FATAL_ERROR "${CHIPTUNE_DIR}/${f} is missing: run scripts/build web (it installs the "
                        "page's npm packages)")
  endif()
endforeach()

# WebAssembly SIMD (every current browser has it): the layer renderer's SSE2 paths then compile
# to it through emscripten's SSE2 header; without it they fall back to byte loops and the
# renderer takes most of a tick.
add_compile_options(-msimd128 -msse2)
add_link_options(-msimd128)

# The core and the web backend in one library; the headless backend comes along for the
# benchmark. stb_vorbis is Debian's source (libstb-dev), compiled once without our warnings.
file(GLOB_RECURSE WEB_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp)
list(FILTER WEB_SOURCES EXCLUDE REGEX "/src/(platform/sdl|authoring)/")
set_source_files_properties(${PROJECT_SOURCE_DIR}/src/base/version.cpp PROPERTIES
                            COMPILE_DEFINITIONS ZEPHRIN_VERSION="${PROJECT_VERSION}")
add_library(zephrin_web STATIC ${WEB_SOURCES})
target_include_directories(zephrin_web PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_include_directories(zephrin_web PRIVATE /usr/include/stb)
set_source_files_properties(${PROJECT_SOURCE_DIR}/src/platform/web/stb_vorbis_impl.cpp
                            PROPERTIES COMPILE_OPTIONS "-w")

set(PAGE_DIR ${CMAKE_BINARY_DIR}/page)
# The player's kept settings are the desktop's (apps/common/player_settings.cpp), read with the
# JSON library's headers, taken from the host (headers only).
find_file(ZEPHRIN_HOST_JSON nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
get_filename_component(json_dir ${ZEPHRIN_HOST_JSON} DIRECTORY)
file(COPY ${json_dir} DESTINATION ${CMAKE_BINARY_DIR}/host-headers)
add_executable(zephrin_page ${PROJECT_SOURCE_DIR}/apps/zephrin-web/main.cpp
                            ${PROJECT_SOURCE_DIR}/apps/common/player_settings.cpp)
target_include_directories(zephrin_page PRIVATE ${PROJECT_SOURCE_DIR}/apps
                                                ${CMAKE_BINARY_DIR}/host-headers)
target_link_libraries(zephrin_page PRIVATE zephrin_web)
# Built small: the settings are read once and written on a change.
set_source_files_properties(${PROJECT_SOURCE_DIR}/apps/common/player_settings.cpp PROPERTIES
                            COMPILE_OPTIONS "-Os" COMPILE_DEFINITIONS JSON_NOEXCEPTION)
set_target_properties(zephrin_page PROPERTIES OUTPUT_NAME zephrin SUFFIX ".js"
                                              RUNTIME_OUTPUT_DIRECTORY ${PAGE_DIR})
target_link_options(zephrin_page PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  "-sEXPORTED_FUNCTIONS=_zephrin_start,_zephrin_push_event,_zephrin_dialog_command,_zephrin_release_keys,_zephrin_touch_controls,_zephrin_step,_zephrin_control_keys,_zephrin_save_state,_zephrin_state_size,_zephrin_state_picture,_zephrin_state_ticks,_zephrin_load_state,_malloc,_free"
  "-sEXPORTED_RUNTIME_METHODS=ccall,FS")

# The page's own files and the module player, copied next to zephrin.js; index.html carries the
# version number (shown in the About box).
configure_file(${PROJECT_SOURCE_DIR}/apps/zephrin-web/index.html ${PAGE_DIR}/index.html @ONLY)
set(PAGE_SOURCES page.js page.css sw.js)
set(PAGE_OUTPUTS)
foreach(f ${PAGE_SOURCES})
  add_custom_command(OUTPUT ${PAGE_DIR}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/apps/zephrin-web/${f} ${PAGE_DIR}/${f}
    DEPENDS ${PROJECT_SOURCE_DIR}/apps/zephrin-web/${f})
  list(APPEND PAGE_OUTPUTS ${PAGE_DIR}/${f})
endforeach()
# The numbers the page shares with the engine, made from the engine's headers (constants.js).
set(PAGE_CONSTANT_HEADERS src/platform/platform.h src/platform/shell_state.h
                          src/platform/dialog_model.h src/input/input.h)
list(TRANSFORM PAGE_CONSTANT_HEADERS PREPEND ${PROJECT_SOURCE_DIR}/)
add_custom_command(OUTPUT ${PAGE_DIR}/constants.js
  COMMAND ${PROJECT_SOURCE_DIR}/scripts/page-constants ${PROJECT_SOURCE_DIR} ${PAGE_DIR}/constants.js
  DEPENDS ${PROJECT_SOURCE_DIR}/scripts/page-constants ${PAGE_CONSTANT_HEADERS})
list(APPEND PAGE_OUTPUTS ${PAGE_DIR}/constants.js)
foreach(f ${CHIPTUNE_FILES})
  add_custom_command(OUTPUT ${PAGE_DIR}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy ${CHIPTUNE_DIR}/${f} ${PAGE_DIR}/${f}
    DEPENDS ${CHIPTUNE_DIR}/${f})
  list(APPEND PAGE_OUTPUTS ${PAGE_DIR}/${f})
endforeach()
add_custom_command(OUTPUT ${PAGE_DIR}/LICENSE.chiptune3
  COMMAND ${CMAKE_COMMAND} -E copy ${CHIPTUNE_DIR}/LICENSE ${PAGE_DIR}/LICENSE.chiptune3
  DEPENDS ${CHIPTUNE_DIR}/LICENSE)
list(APPEND PAGE_OUTPUTS ${PAGE_DIR}/LICENSE.chiptune3)
add_custom_target(page_files ALL DEPENDS ${PAGE_OUTPUTS})

# The tick-rate benchmark under node, reading the game from the real file system.
if(EXISTS ${PROJECT_SOURCE_DIR}/bench/tick_rate.cpp)
  add_executable(bench_tick_rate ${PROJECT_SOURCE_DIR}/bench/tick_rate.cpp)
  target_link_libraries(bench_tick_rate PRIVATE zephrin_web)
  set_target_properties(bench_tick_rate PROPERTIES SUFFIX ".js")
  # Function names kept for profiles (node --cpu-prof); they do not change the code.
  target_link_options(bench_tick_rate PRIVATE --profiling-funcs -sENVIRONMENT=node -sNODERAWFS=1
                      -sWASM_ASYNC_COMPILATION=0 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB)
endif()
