# SPDX-License-Identifier: MIT
# The SDL2 desktop backend, its sound output and its game controllers.
find_package(Threads REQUIRED)

set(_sdl_dir ${CMAKE_CURRENT_LIST_DIR})
add_library(zellik_backend_sdl STATIC
  ${_sdl_dir}/sdl_library.cpp
  ${_sdl_dir}/screen_layout.cpp
  ${_sdl_dir}/input_map.cpp
  ${_sdl_dir}/frame_scale.cpp
  ${_sdl_dir}/close_signals.cpp
  ${_sdl_dir}/display_lost.cpp
  ${_sdl_dir}/sdl_sound.cpp
  ${_sdl_dir}/gamepad.cpp
  ${_sdl_dir}/sdl_backend.cpp
  ${_sdl_dir}/window_manager.cpp
  ${_sdl_dir}/connection_watch.cpp
  ${_sdl_dir}/first_frame_window.cpp
  ${_sdl_dir}/desktop_backend.cpp)
target_link_libraries(zellik_backend_sdl PUBLIC zellik_backend zellik_sound zellik_base Threads::Threads PRIVATE ${CMAKE_DL_LIBS})
# SDL's headers only: libSDL2 is loaded when first used (sdl_library.h), so the program's start waits for none
# of its libraries. What calls SDL itself (tests, benchmarks) links zellik_sdl_linked.
target_include_directories(zellik_backend_sdl SYSTEM PUBLIC ${SDL2_INCLUDE_DIRS})
target_compile_options(zellik_backend_sdl PUBLIC ${SDL2_CFLAGS_OTHER})
add_library(zellik_sdl_linked INTERFACE)
target_link_libraries(zellik_sdl_linked INTERFACE PkgConfig::SDL2)
zellik_headers(zellik_backend_sdl PUBLIC platform/backend/sdl)
# Xlib (with RandR for the displays' places) shows the first frame, asks what the window manager does, and
# watches for a lost display.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11 xrandr)
target_link_libraries(zellik_backend_sdl PRIVATE PkgConfig::X11)
target_compile_definitions(zellik_backend_sdl PRIVATE ZELLIK_HAVE_X11)
