# SPDX-License-Identifier: MIT
# The image decoder (zellik_imagedec): our GIF reader, PNG through libpng and JPEG through libjpeg-turbo.
add_library(zellik_imagedec STATIC
  ${CMAKE_CURRENT_LIST_DIR}/image_decoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/image_size.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gif_reader.cpp
)
target_link_libraries(zellik_imagedec PUBLIC zellik_graphics)
zellik_headers(zellik_imagedec PUBLIC platform/imagedec)
# PNG and JPEG: libpng and libjpeg-turbo on the desktop; in the web build stb_image (libstb-dev) and the browser's decoder.
if(EMSCRIPTEN)
  # The header-only library from the host's libstb-dev: its folder holds nothing but stb headers.
  find_path(ZELLIK_STB_IMAGE_DIR stb_image.h PATHS /usr/include/stb NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  target_sources(zellik_imagedec PRIVATE ${CMAKE_CURRENT_LIST_DIR}/codecs_web.cpp)
  set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/codecs_web.cpp PROPERTIES
    INCLUDE_DIRECTORIES ${ZELLIK_STB_IMAGE_DIR} COMPILE_OPTIONS -Wno-unused-function)
else()
  target_sources(zellik_imagedec PRIVATE ${CMAKE_CURRENT_LIST_DIR}/codecs.cpp)
  target_link_libraries(zellik_imagedec PRIVATE PkgConfig::ZELLIK_PNG PkgConfig::ZELLIK_JPEG)
endif()
