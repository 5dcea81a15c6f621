# SPDX-License-Identifier: MIT
# Backends: each adds its sources in its own file; a web build has only the web backend.
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/web/sources.cmake)
else()
  include(${CMAKE_CURRENT_LIST_DIR}/headless/sources.cmake)
  include(${CMAKE_CURRENT_LIST_DIR}/sdl/sources.cmake)
endif()
