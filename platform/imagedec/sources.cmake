# The image decoder (zellik_imagedec) with its SDL2_image glue under backend/image.
add_library(zellik_imagedec STATIC
  ${CMAKE_CURRENT_LIST_DIR}/image_decoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/image_size.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gif_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../backend/image/image_codec.cpp
)
target_link_libraries(zellik_imagedec PUBLIC zellik_graphics PRIVATE PkgConfig::SDL2)
zellik_headers(zellik_imagedec PUBLIC platform/imagedec PRIVATE platform/backend/image)
