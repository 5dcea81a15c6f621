# SPDX-License-Identifier: MIT
# The web backend (Emscripten only): the canvas, input, Web Audio and the wait, with its JS side.
add_library(zellik_backend_web STATIC ${CMAKE_CURRENT_LIST_DIR}/web_backend.cpp)
target_link_libraries(zellik_backend_web PUBLIC zellik_backend zellik_sound zellik_base)
zellik_headers(zellik_backend_web PUBLIC platform/backend/web)
# Whoever links the backend gets its JS side and the one import that sleeps.
target_link_options(zellik_backend_web INTERFACE
  "--js-library=${CMAKE_CURRENT_LIST_DIR}/web_library.js"
  "-sASYNCIFY" "-sASYNCIFY_IMPORTS=['zellik_web_wait','zellik_web_decode_jpeg']")
set_property(TARGET zellik_backend_web APPEND PROPERTY INTERFACE_LINK_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/web_library.js)
