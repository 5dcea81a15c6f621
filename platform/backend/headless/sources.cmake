# The headless backend (virtual clock, script, screenshots, silent sound) and the driver around it.
add_library(zellik_backend_headless STATIC
  ${CMAKE_CURRENT_LIST_DIR}/script.cpp
  ${CMAKE_CURRENT_LIST_DIR}/headless_backend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trace_file.cpp)
target_link_libraries(zellik_backend_headless PUBLIC zellik_sound zellik_base PRIVATE PkgConfig::SDL2)

# The driver: needs the window layer (trace sink) and the system layer (module path, resources).
if(TARGET zellik_windows AND TARGET zellik_system)
  add_library(zellik_headless_main STATIC
    ${CMAKE_CURRENT_LIST_DIR}/headless_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sound_ids.cpp)
  target_link_libraries(zellik_headless_main PUBLIC zellik_backend_headless zellik_windows zellik_system)
endif()
