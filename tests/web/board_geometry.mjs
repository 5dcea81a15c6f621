// SPDX-License-Identifier: MIT
// Where the board lies on the device screen, read from the game's own definitions (rules/board_geometry.h for
// the cells, platform/windows/window_system.h for the caption band above the game screen).
import fs from 'node:fs';

const root = new URL('../../', import.meta.url);

function constants(relative) {
  const text = fs.readFileSync(new URL(relative, root), 'utf8');
  return Object.fromEntries([...text.matchAll(/\bconstexpr int (k[A-Za-z]+) = (\d+);/g)].map((m) => [m[1], Number(m[2])]));
}

const board = constants('rules/board_geometry.h');
const clientTop = constants('platform/windows/window_system.h').kCaptionBottom;
for (const value of [board.kBoardLeft, board.kBoardTop, board.kCellPitch, clientTop])
  if (!Number.isInteger(value)) throw new Error('the board geometry could not be read from the headers');

// Top-left corner of the view of cell (row, col), in device pixels.
export const cellOrigin = (row, col) => [board.kBoardLeft + board.kCellPitch * col,
  clientTop + board.kBoardTop + board.kCellPitch * row];
