# SPDX-License-Identifier: MIT
# The command bar and its drop-down menus, part of the window layer's library.
target_sources(zellik_windows PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/bar_look.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_resources.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dropdown_menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/commandbar.cpp)
