# SPDX-License-Identifier: MIT
# The backend interface (zellik_backend): what the window layer and the sound call ask of the one backend of
# the run. Each backend is a library of its own subfolder; a web build has only the web backend.
add_library(zellik_backend STATIC ${CMAKE_CURRENT_LIST_DIR}/backend.cpp)
target_link_libraries(zellik_backend PUBLIC zellik_surface)
zellik_headers(zellik_backend PUBLIC platform/backend/backend.h)

if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/web/sources.cmake)
else()
  include(${CMAKE_CURRENT_LIST_DIR}/headless/sources.cmake)
  include(${CMAKE_CURRENT_LIST_DIR}/sdl/sources.cmake)
endif()
