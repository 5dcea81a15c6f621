# SPDX-License-Identifier: MIT
# The window layer (zellik_windows): windows, dialogs, controls, message boxes, timers, loops and the compositor.
add_library(zellik_windows STATIC
  ${CMAKE_CURRENT_LIST_DIR}/window_system.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_registry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/timers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/input_router.cpp
  ${CMAKE_CURRENT_LIST_DIR}/modal_run.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keyboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/compositor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wnd_geometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wnd_paint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wnd_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wnd_messages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_templates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/static.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/button.cpp
  ${CMAKE_CURRENT_LIST_DIR}/icons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bitmap_resource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/msgbox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gdi_wrappers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/app.cpp
)
target_link_libraries(zellik_windows PUBLIC zellik_graphics zellik_system zellik_sound zellik_backend)
zellik_headers(zellik_windows PUBLIC platform/windows platform/windows/commandbar PRIVATE platform/windows/internal)

# The command bar lives in its own folder.
include(${CMAKE_CURRENT_LIST_DIR}/commandbar/sources.cmake)
