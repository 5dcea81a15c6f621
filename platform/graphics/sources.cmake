# SPDX-License-Identifier: MIT
# Graphics objects, copies, fills and text (zellik_graphics), with its text rasteriser from a subfolder: the
# FreeType one under font/ on the desktop, the glyph atlas under font_atlas/ in the web build.
add_library(zellik_graphics STATIC
  ${CMAKE_CURRENT_LIST_DIR}/object_table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/blit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text.cpp
)
target_link_libraries(zellik_graphics PUBLIC zellik_base zellik_surface)
# The web build draws text from a glyph atlas made at build time by the desktop's rasteriser.
set(_zellik_font_headers platform/graphics/font)
if(EMSCRIPTEN)
  list(APPEND _zellik_font_headers platform/graphics/font_atlas)
endif()
zellik_headers(zellik_graphics PUBLIC platform/graphics PRIVATE ${_zellik_font_headers})
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/font_atlas/sources.cmake)
else()
  target_sources(zellik_graphics PRIVATE ${CMAKE_CURRENT_LIST_DIR}/font/font_raster.cpp ${CMAKE_CURRENT_LIST_DIR}/font/layout_tables.cpp)
  target_link_libraries(zellik_graphics PRIVATE PkgConfig::ZELLIK_FONT)
endif()
