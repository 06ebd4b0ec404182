# The Vostrel package: find_package(Vostrel CONFIG REQUIRED) works against
# this build tree and against an install (cmake --install <build> --prefix P).
#
# Install layout:
#   bin/vostrel, bin/vostrel-dev   the hosts (run path $ORIGIN)
#   bin/vostrel-player             the host a packaged game ships
#   bin/libgame.so                 the sample module, the hosts' default
#   include/vostrel/               the client API headers
#   share/vostrel/client/          the client API sources
#   share/vostrel/assets/          the sample's assets
#   lib/cmake/Vostrel/             the package files and exports.map; game-package/,
#                                  what a game's package step adds beside its files
#
# The client API travels as sources rather than as a compiled library: a
# module compiles them with its own flags (a sanitizer or debug build of a
# module stays whole), and the endpoint's define_func and define_op, which
# nothing in a module calls, cannot be dropped the way an archive member no
# one refers to would be.
include(CMakePackageConfigHelpers)

set(vostrel_config_dir lib/cmake/Vostrel)
set(vostrel_client_dir share/vostrel/client)

# The client's sources are those of the two object libraries the in-tree
# modules use; its headers are listed here, one by one, so nothing of the
# host or the sample slips into the install.
set(client_sources)
foreach(part vostrel_game_api vostrel_game_client)
  get_target_property(part_sources ${part} SOURCES)
  get_target_property(part_dir ${part} SOURCE_DIR)
  foreach(source ${part_sources})
    list(APPEND client_sources ${part_dir}/${source})
  endforeach()
endforeach()
set(client_headers)
foreach(header Game.h Keys.h bridge.h)
  list(APPEND client_headers ${PROJECT_SOURCE_DIR}/game/client/${header})
endforeach()

add_library(vostrel_client INTERFACE)
set_target_properties(vostrel_client PROPERTIES EXPORT_NAME client)
target_compile_features(vostrel_client INTERFACE cxx_std_20)
target_include_directories(vostrel_client INTERFACE
  $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/game/client>
  $<INSTALL_INTERFACE:include/vostrel>)
foreach(source ${client_sources})
  get_filename_component(name ${source} NAME)
  target_sources(vostrel_client INTERFACE
    $<BUILD_INTERFACE:${source}>
    $<INSTALL_INTERFACE:$<INSTALL_PREFIX>/${vostrel_client_dir}/${name}>)
endforeach()

install(TARGETS vostrel vostrel-dev vostrel_client EXPORT VostrelTargets RUNTIME DESTINATION bin)
install(TARGETS game LIBRARY DESTINATION bin)
install(FILES ${client_headers} DESTINATION include/vostrel)
install(FILES ${client_sources} DESTINATION ${vostrel_client_dir})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION share/vostrel/assets)
install(EXPORT VostrelTargets NAMESPACE Vostrel:: DESTINATION ${vostrel_config_dir})
install(FILES cmake/VostrelGameModule.cmake cmake/exports.map DESTINATION ${vostrel_config_dir})

write_basic_package_version_file(${CMAKE_BINARY_DIR}/VostrelConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY ExactVersion)
install(FILES ${CMAKE_BINARY_DIR}/VostrelConfigVersion.cmake DESTINATION ${vostrel_config_dir})

# For an install: paths relative to the prefix.
set(VOSTREL_CONFIG_CMAKE_DIR ${vostrel_config_dir})
set(VOSTREL_CONFIG_ASSETS_DIR share/vostrel/assets)
configure_package_config_file(cmake/VostrelConfig.cmake.in
  ${CMAKE_BINARY_DIR}/package/VostrelConfig.cmake
  INSTALL_DESTINATION ${vostrel_config_dir}
  PATH_VARS VOSTREL_CONFIG_CMAKE_DIR VOSTREL_CONFIG_ASSETS_DIR)
install(FILES ${CMAKE_BINARY_DIR}/package/VostrelConfig.cmake DESTINATION ${vostrel_config_dir})

# For this build tree: the package files in its root, pointing into the
# sources and at the hosts built here.
export(EXPORT VostrelTargets NAMESPACE Vostrel:: FILE ${CMAKE_BINARY_DIR}/VostrelTargets.cmake)
set(VOSTREL_CONFIG_CMAKE_DIR ${PROJECT_SOURCE_DIR}/cmake)
set(VOSTREL_CONFIG_ASSETS_DIR ${PROJECT_SOURCE_DIR}/assets)
configure_package_config_file(cmake/VostrelConfig.cmake.in
  ${CMAKE_BINARY_DIR}/VostrelConfig.cmake
  INSTALL_DESTINATION ${CMAKE_BINARY_DIR}
  INSTALL_PREFIX ${CMAKE_BINARY_DIR}
  PATH_VARS VOSTREL_CONFIG_CMAKE_DIR VOSTREL_CONFIG_ASSETS_DIR)

# Shipping a game: the host built for packages (a packaged game's program,
# renamed), and what vostrel_package_game puts beside it (the player's
# README and the licence texts of what the host compiles in).
install(TARGETS vostrel-player EXPORT VostrelTargets RUNTIME DESTINATION bin)
install(FILES cmake/VostrelGamePackage.cmake DESTINATION ${vostrel_config_dir})
install(DIRECTORY cmake/game-package DESTINATION ${vostrel_config_dir})
