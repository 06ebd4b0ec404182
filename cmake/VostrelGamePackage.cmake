# vostrel_package_game(<module target>
#                      ASSETS <dir>         the game's asset directory
#                      [NAME <name>]        the folder's, archive's and program's name (default: the project's)
#                      [VERSION <version>]  (default: the project's)
#                      [TITLE <title>]      the window's title (default: the name)
#                      [ICON <file.png>]    the window's icon (default: the desktop's own)
#                      [LICENCES <file>...]) the game's own licence texts
#
# Gives the top-level project a `package` step:
#   cmake --build <build> --target package
# writes <build>/<name>-<version>-linux-x86_64.tar.gz, one folder a player
# unpacks anywhere and starts from anywhere:
#   <name>            the host built for packages (vostrel-player), renamed
#   libgame.so        the module, found through the host's run path ($ORIGIN)
#   assets/           the asset directory, found beside the host
#   title.txt         the window's title; icon.png, its icon (with ICON)
#   README.txt        how to start it, and the Debian packages it needs
#   licences/         licence texts of what the folder holds
# `cmake --install <build> --prefix <dir>` lays out the same folder in <dir>.
#
# The folder bundles no system library: the host and the module use
# Debian 12's (the packages below, which the README lists), as
# docs/shipping.md explains. Both are stripped of their debugging data.

# What a player's Debian 12 needs to run a packaged game: the libraries the
# host and the module link; those loaded at run time, OpenGL's dispatch
# (SDL loads libGL), the EGL one libepoxy looks for, and Mesa's drivers; the
# default font; and the X core fonts the error box draws with.
set(VOSTREL_PLAYER_PACKAGES
  libstdc++6 libsdl2-2.0-0 libepoxy0 libassimp5 libfmt9 libstb0 libfreetype6 libx11-6 libbullet3.24
  libgl1 libegl1 libgl1-mesa-dri fonts-dejavu-core xfonts-base)

function(vostrel_package_game target)
  cmake_parse_arguments(PARSE_ARGV 1 GAME "" "NAME;VERSION;TITLE;ICON;ASSETS" "LICENCES")
  set(self "vostrel_package_game(${target})")
  if(GAME_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "${self}: unknown arguments: ${GAME_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT TARGET ${target})
    message(FATAL_ERROR "${self}: no target ${target}; make it with vostrel_add_game_module first")
  endif()
  # The package step is the build's one `package` target, made by CPack for
  # the whole build: a project inside another one cannot have its own.
  if(NOT PROJECT_IS_TOP_LEVEL)
    message(FATAL_ERROR "${self}: only the top-level project can be packaged")
  endif()
  get_property(packaged GLOBAL PROPERTY VOSTREL_PACKAGED_GAME)
  if(packaged)
    message(FATAL_ERROR "${self}: this build already packages ${packaged}; one game per build")
  endif()
  set_property(GLOBAL PROPERTY VOSTREL_PACKAGED_GAME ${target})

  if(NOT DEFINED GAME_NAME)
    set(GAME_NAME "${PROJECT_NAME}")
  endif()
  # The name becomes a file name, and the program's name a player types.
  if(NOT GAME_NAME MATCHES "^[A-Za-z0-9][A-Za-z0-9._+-]*$")
    message(FATAL_ERROR "${self}: NAME \"${GAME_NAME}\": letters, digits and . _ + - only, "
                        "beginning with a letter or digit")
  endif()
  # Names the folder holds besides the program.
  set(entries libgame.so assets title.txt icon.png README.txt licences)
  if(GAME_NAME IN_LIST entries)
    message(FATAL_ERROR "${self}: NAME \"${GAME_NAME}\" is taken by a file of the folder")
  endif()
  if(NOT DEFINED GAME_VERSION)
    set(GAME_VERSION "${PROJECT_VERSION}")
  endif()
  if(GAME_VERSION STREQUAL "")
    message(FATAL_ERROR "${self}: no VERSION: give one, or give the project one "
                        "(project(${PROJECT_NAME} VERSION 1.0.0 ...))")
  endif()
  if(NOT GAME_VERSION MATCHES "^[A-Za-z0-9][A-Za-z0-9._+~-]*$")
    message(FATAL_ERROR "${self}: VERSION \"${GAME_VERSION}\": letters, digits and . _ + ~ - only")
  endif()
  if(NOT DEFINED GAME_TITLE)
    set(GAME_TITLE "${GAME_NAME}")
  endif()
  if(GAME_TITLE STREQUAL "" OR GAME_TITLE MATCHES "[\r\n]")
    message(FATAL_ERROR "${self}: TITLE must be one line of text")
  endif()
  if(NOT GAME_ASSETS)
    message(FATAL_ERROR "${self}: no ASSETS: the game's asset directory")
  endif()
  get_filename_component(GAME_ASSETS "${GAME_ASSETS}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  if(DEFINED GAME_ICON)
    get_filename_component(GAME_ICON "${GAME_ICON}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    if(NOT GAME_ICON MATCHES "\\.[Pp][Nn][Gg]$" OR NOT EXISTS "${GAME_ICON}")
      message(FATAL_ERROR "${self}: ICON \"${GAME_ICON}\": no such PNG file")
    endif()
  endif()

  # The host and the module. The host's run path is $ORIGIN, so it finds the
  # module beside it wherever the folder lies.
  install(PROGRAMS $<TARGET_FILE:Vostrel::vostrel-player> DESTINATION . RENAME "${GAME_NAME}")
  install(FILES $<TARGET_FILE:${target}> DESTINATION . RENAME libgame.so)
  # The debugging data is the author's: a player's copy goes without it,
  # keeping the symbols a backtrace names.
  if(CMAKE_STRIP)
    foreach(file "${GAME_NAME}" libgame.so)
      install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-debug
                                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${file}\"
                                    COMMAND_ERROR_IS_FATAL ANY)")
    endforeach()
  endif()
  install(DIRECTORY "${GAME_ASSETS}/" DESTINATION assets)

  # What the host reads beside itself, and the player's README.
  set(files "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/game-package")
  set(staged "${CMAKE_CURRENT_BINARY_DIR}/vostrel-package")
  file(WRITE "${staged}/title.txt" "${GAME_TITLE}\n")
  install(FILES "${staged}/title.txt" DESTINATION .)
  set(GAME_ICON_LINE "")
  if(DEFINED GAME_ICON)
    install(FILES "${GAME_ICON}" DESTINATION . RENAME icon.png)
    set(GAME_ICON_LINE "\n  icon.png - the window's icon")
  endif()
  list(JOIN VOSTREL_PLAYER_PACKAGES " " GAME_PACKAGES)
  configure_file("${files}/README.txt.in" "${staged}/README.txt" @ONLY)
  install(FILES "${staged}/README.txt" DESTINATION .)
  install(DIRECTORY "${files}/licences/" DESTINATION licences)
  if(GAME_LICENCES)
    install(FILES ${GAME_LICENCES} DESTINATION licences)
  endif()

  # The archive: one folder of the package's name.
  string(TOLOWER "${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}" platform)
  set(CPACK_GENERATOR TGZ)
  set(CPACK_PACKAGE_NAME "${GAME_NAME}")
  set(CPACK_PACKAGE_VERSION "${GAME_VERSION}")
  set(CPACK_PACKAGE_FILE_NAME "${GAME_NAME}-${GAME_VERSION}-${platform}")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
  set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}")
  include(CPack)
endfunction()
