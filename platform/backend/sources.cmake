# Backends: each adds its sources in its own file.
include(${CMAKE_CURRENT_LIST_DIR}/headless/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/sdl/sources.cmake)
