# The SDL2 desktop backend, its sound output, the desktop start and a probe program.
find_package(Threads REQUIRED)

set(_sdl_dir ${CMAKE_CURRENT_LIST_DIR})
add_library(zellik_backend_sdl STATIC
  ${_sdl_dir}/screen_layout.cpp
  ${_sdl_dir}/input_map.cpp
  ${_sdl_dir}/frame_scale.cpp
  ${_sdl_dir}/close_signals.cpp
  ${_sdl_dir}/sdl_sound.cpp
  ${_sdl_dir}/sdl_backend.cpp
  ${_sdl_dir}/desktop_main.cpp)
target_link_libraries(zellik_backend_sdl PUBLIC zellik_sound zellik_base PkgConfig::SDL2 Threads::Threads)

# Shows a test pattern and logs input: a hand check of the window, never installed.
add_executable(zellik-sdl-probe ${_sdl_dir}/probe_main.cpp)
target_link_libraries(zellik-sdl-probe PRIVATE zellik_backend_sdl)
