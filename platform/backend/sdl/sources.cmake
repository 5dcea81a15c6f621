# The SDL2 desktop backend and its sound output.
find_package(Threads REQUIRED)

set(_sdl_dir ${CMAKE_CURRENT_LIST_DIR})
add_library(zellik_backend_sdl STATIC
  ${_sdl_dir}/screen_layout.cpp
  ${_sdl_dir}/input_map.cpp
  ${_sdl_dir}/frame_scale.cpp
  ${_sdl_dir}/close_signals.cpp
  ${_sdl_dir}/sdl_sound.cpp
  ${_sdl_dir}/sdl_backend.cpp)
target_link_libraries(zellik_backend_sdl PUBLIC zellik_sound zellik_base PkgConfig::SDL2 Threads::Threads)
zellik_headers(zellik_backend_sdl PUBLIC platform/backend/sdl)
