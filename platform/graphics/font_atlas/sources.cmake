# SPDX-License-Identifier: MIT
# The web build's text: the device font from a glyph atlas that zellik-glyph-atlas drew on the host.
target_sources(zellik_graphics PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/atlas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font_atlas.cpp
  ${ZELLIK_GLYPH_ATLAS})
