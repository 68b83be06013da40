# What `cmake --install` puts under the prefix, and the CPack settings that scripts/package uses.
# Nothing installed refers back to the build or source tree: the programs carry no source paths,
# and the tool finds its web runtime relative to itself (<prefix>/share/zephrin/web).
include(GNUInstallDirs)

install(TARGETS zephrin-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET zephrin)
  install(TARGETS zephrin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# The programs without their symbols (a tenth of the size): the build tree keeps the unstripped
# ones for debugging.
if(CMAKE_STRIP AND NOT ZEPHRIN_SANITIZE)
  install(CODE "foreach(program zephrin zephrin-tool)
    set(file \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\")
    if(EXISTS \"\${file}\")
      execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-all \"\${file}\")
    endif()
  endforeach()")
endif()

# The licence and, where Debian looks for it, the list of what the package holds under which
# licence (the pieces built into the programs or shipped beside them).
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/CHANGELOG.md
              ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/cmake/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}
        FILES_MATCHING PATTERN "*.md")

# The demo game as one pack, so that an installed player has something to play:
#   zephrin /usr/share/zephrin/demo
install(FILES ${PROJECT_SOURCE_DIR}/games/demo/build/Data.bin
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zephrin/demo)
# A player starts it with `zephrin-demo` or from the desktop's menu: the launcher opens the window
# as large as the desktop holds (--scale 0, as scripts/play does); `zephrin` itself keeps the
# game's own window size unless told otherwise.
if(TARGET zephrin)
  install(PROGRAMS ${PROJECT_SOURCE_DIR}/cmake/zephrin-demo DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/cmake/zephrin-demo.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
endif()

# The web runtime, where `scripts/build web` has made it; the tool looks for it in
# <its folder>/../share/zephrin/web.
set(ZEPHRIN_WEB_PAGE_DIR ${PROJECT_SOURCE_DIR}/build/web/page CACHE PATH
    "The built web runtime to install (made by scripts/build web); left out when missing")
install(DIRECTORY ${ZEPHRIN_WEB_PAGE_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zephrin/web
        OPTIONAL)

# A manual page for each program, made from its --help and --version by help2man. Not in a cross
# build, whose programs cannot run here.
if(NOT CMAKE_CROSSCOMPILING)
  find_program(HELP2MAN help2man REQUIRED)
  set(ZEPHRIN_MAN_PAGES)
  set(tool_name "command-line tools for Zephrin Engine games: headless runs, packs, checks, builds")
  set(player_name "plays a Zephrin Engine game in a window")
  foreach(program zephrin-tool zephrin)
    if(NOT TARGET ${program})
      continue()
    endif()
    set(page ${CMAKE_BINARY_DIR}/man/${program}.1)
    if(program STREQUAL "zephrin")
      set(name ${player_name})
    else()
      set(name ${tool_name})
    endif()
    add_custom_command(
      OUTPUT ${page}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
      COMMAND ${HELP2MAN} --no-info --section=1 --name=${name} --output=${page}
              $<TARGET_FILE:${program}>
      DEPENDS ${program}
      COMMENT "Writing the manual page of ${program}"
      VERBATIM)
    list(APPEND ZEPHRIN_MAN_PAGES ${page})
  endforeach()
  add_custom_target(man_pages ALL DEPENDS ${ZEPHRIN_MAN_PAGES})
  install(FILES ${ZEPHRIN_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# Packages: a .deb for Debian and a .tar.gz of the same tree (scripts/package).
set(CPACK_PACKAGE_NAME zephrin)
set(CPACK_PACKAGE_VENDOR "Zephrin Engine")
set(CPACK_PACKAGE_CONTACT "Zephrin Engine developers <zephrin@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# One string: set() with several would join them with ";".
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Zephrin Engine plays 2D side-scrolling platform games made of data files (stages, tiles, "
    "sprites, palettes, object scripts, music and sound) in a window, with the player program "
    "zephrin, and gives their authors the command-line tool zephrin-tool (headless runs, packs, "
    "checks, and builds from PNG pictures, Tiled maps and JSON). The demo game is included.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME zephrin-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR})
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR "DEB;TGZ")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The library packages the programs link against, found by dpkg-shlibdeps (SDL2, SDL2_mixer,
# libpng, pugixml, zlib, stb, libsndfile, libsamplerate, the C++ runtime).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL opens OpenGL only when the window is made, so no link names it: declared by hand.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1")
include(CPack)

# The packages installed into a temporary root and run from there (tests/ship/package_test.sh):
# only for an optimised native build, where dpkg-deb is at hand.
find_program(DPKG_DEB dpkg-deb)
if(DPKG_DEB AND NOT CMAKE_CROSSCOMPILING AND NOT ZEPHRIN_SANITIZE AND NOT ZEPHRIN_FUZZ)
  add_test(NAME Packages.DebAndTarGzInstallAndRunFromATemporaryRoot
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/ship/package_test.sh ${CMAKE_BINARY_DIR}
                   ${PROJECT_SOURCE_DIR})
endif()
