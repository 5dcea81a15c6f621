# SPDX-License-Identifier: MIT
"""What the game must show, worked out independently: the device generator, the opening board, save files."""

import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from board_geometry import CELL_SIZE, CLIENT_TOP, cell_origin  # noqa: E402,F401  (the board's place is the game's own)


class DeviceRand:
    """The device runtime's rand: state 1, state * 214013 + 2531011, bits 16 to 30."""

    def __init__(self):
        self.state = 1

    def __call__(self):
        self.state = (self.state * 214013 + 2531011) & 0xFFFFFFFF
        return (self.state >> 16) & 0x7FFF


def neighbours(i):
    out = []
    if i >= 6:
        out.append(i - 6)
    if i <= 29:
        out.append(i + 6)
    if i % 6 != 0:
        out.append(i - 1)
    if i % 6 != 5:
        out.append(i + 1)
    return out


def spawn(board, rand):
    """One new tile on a random empty cell, never equal to a neighbour; the cell, or -1 on a full board."""
    if 0 not in board:
        return -1
    while True:
        c = rand() % 36
        if board[c] == 0:
            break
    while True:
        v = (rand() & 7) + 1
        if all(board[n] != v for n in neighbours(c)):
            break
    board[c] = v
    return c


def opening_board(rand=None):
    """The board of a new game: 25 spawns on an empty board."""
    rand = rand or DeviceRand()
    board = [0] * 36
    for _ in range(25):
        spawn(board, rand)
    return board


def save_bytes(cells, score=0, removed=0, moves=0):
    """A "lastg.sav": 36 cells, score, removed, moves, int32 little-endian."""
    assert len(cells) == 36
    return struct.pack("<39i", *cells, score, removed, moves)


def board_with(tiles):
    """A board from {cell: value}."""
    cells = [0] * 36
    for cell, value in tiles.items():
        cells[cell] = value
    return cells


def cell_box(cell, dx=0, dy=0):
    x, y = cell_origin(cell)
    return x + dx, y + dy, x + dx + CELL_SIZE, y + dy + CELL_SIZE


def cell_centre(cell):
    x, y = cell_origin(cell)
    return x + 15, y + 15
