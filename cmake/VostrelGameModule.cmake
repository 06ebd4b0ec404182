# vostrel_add_game_module(<target> <source>...)
#
# Builds a game module, lib<target>.so, from sources that define init() and
# tick() with GAME_EXPORT (include "Game.h"). The bridge endpoint and the
# client API (Vostrel::client) are compiled in; only init, tick, define_func,
# define_op, the optional reload and the client's extra_entries are exported
# (exports.map beside this file), and the link
# fails on any reference outside the standard library. Set VOSTREL_SANITIZE
# to skip that check in a sanitizer build, whose runtime resolves at load time.
# A project that picks no build type gets an optimised module with debug
# information (-O2 -g, as RelWithDebInfo but keeping assert): vostrel-dev
# then names the file and line an error came from.
function(vostrel_add_game_module target)
  if(NOT ARGN)
    message(FATAL_ERROR "vostrel_add_game_module(${target}): no sources given")
  endif()
  set(exports "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/exports.map")
  add_library(${target} SHARED ${ARGN})
  target_link_libraries(${target} PRIVATE Vostrel::client)
  set_target_properties(${target} PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LINK_DEPENDS "${exports}")
  target_link_options(${target} PRIVATE "LINKER:--version-script=${exports}")
  if(NOT VOSTREL_SANITIZE)
    target_link_options(${target} PRIVATE "LINKER:--no-undefined")
  endif()
  get_property(multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
  if(NOT CMAKE_BUILD_TYPE AND NOT multi_config)
    target_compile_options(${target} PRIVATE -O2 -g)
  endif()
endfunction()
