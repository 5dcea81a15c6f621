# Graphics objects, copies, fills and text (zellik_graphics), with the SDL2_ttf font glue under backend/font.
add_library(zellik_graphics STATIC
  ${CMAKE_CURRENT_LIST_DIR}/object_table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/blit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../backend/font/font_raster.cpp
)
target_link_libraries(zellik_graphics PUBLIC zellik_base zellik_surface PRIVATE PkgConfig::SDL2)
zellik_headers(zellik_graphics PUBLIC platform/graphics PRIVATE platform/backend/font)

# The image decoder builds on these objects; platform/CMakeLists.txt lists no file of its own for it.
include(${CMAKE_CURRENT_LIST_DIR}/../imagedec/sources.cmake)
