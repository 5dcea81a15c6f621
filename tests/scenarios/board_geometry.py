# SPDX-License-Identifier: MIT
"""Where the board lies on the screen, read from the game's own definitions: the cells from
rules/board_geometry.h, the caption band above the game screen from platform/windows/window_system.h.

cell_home(cell) is a cell view's top-left corner in the game screen's client coordinates (those of "main.jpg"),
cell_origin(cell) the same on the device screen, where the headless driver taps and its shots are taken.
"""

import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
_CONSTANT = re.compile(r"\bconstexpr int (k[A-Za-z]+) = (\d+);")


def _constants(relative):
    with open(os.path.join(ROOT, relative), encoding="utf-8") as f:
        return {m.group(1): int(m.group(2)) for m in _CONSTANT.finditer(f.read())}


_board = _constants("rules/board_geometry.h")
BOARD_LEFT = _board["kBoardLeft"]
BOARD_TOP = _board["kBoardTop"]
CELL_PITCH = _board["kCellPitch"]
CELL_SIZE = _board["kCellSize"]
CLIENT_TOP = _constants("platform/windows/window_system.h")["kCaptionBottom"]


def cell_home(cell):
    return BOARD_LEFT + CELL_PITCH * (cell % 6), BOARD_TOP + CELL_PITCH * (cell // 6)


def cell_origin(cell):
    x, y = cell_home(cell)
    return x, y + CLIENT_TOP
