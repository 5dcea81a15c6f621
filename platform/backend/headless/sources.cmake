# SPDX-License-Identifier: MIT
# The headless backend: virtual clock, script, screenshots, silent sound.
add_library(zellik_backend_headless STATIC
  ${CMAKE_CURRENT_LIST_DIR}/script.cpp
  ${CMAKE_CURRENT_LIST_DIR}/headless_backend.cpp)
target_link_libraries(zellik_backend_headless PUBLIC zellik_backend zellik_sound zellik_base PRIVATE PkgConfig::ZELLIK_PNG)
zellik_headers(zellik_backend_headless PUBLIC platform/backend/headless)
