# SPDX-License-Identifier: MIT
"""The game by keyboard through zellik-headless: the cell cursor, the menus, the shortcuts and Russian names."""

import os
import struct
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from game_model import CLIENT_TOP, board_with, cell_origin, opening_board, save_bytes  # noqa: E402
from test_game import (BACKGROUND, COMMAND_BAND, FULL_BOARD, SWAP_CELL, TILES, GameCase,  # noqa: E402
                       difference, picture, program_files, tap, what_is_at)

CURSOR = (128, 255, 0)
BOARD_AREA = (20, 40, 222, 240)
HINT = 32789
# Where the menus' items stand (device pixels) once a menu is open: "Игра" opens above x 0.
GAME_BUTTON = (15, 307)
HELP_BUTTON = (70, 307)
RULES_ITEM = (70, 263)  # the first item of "Помощь", which opens above its button
NEW_ITEM = (30, 237)
EXIT_ITEM = (30, 283)


def frame_pixels(img, cell):
    """The 2-pixel ring of a cell's 30x30 square."""
    x0, y0 = cell_origin(cell)
    return [img.getpixel((x0 + x, y0 + y)) for y in range(30) for x in range(30)
            if x < 2 or y < 2 or x >= 28 or y >= 28]


def framed(img, cell):
    return all(p == CURSOR for p in frame_pixels(img, cell))


def cursor_cells(img):
    return [cell for cell in range(36) if framed(img, cell)]


def has_cursor_colour(img, box=BOARD_AREA):
    x0, y0, x1, y1 = box
    return any(img.getpixel((x, y)) == CURSOR for y in range(y0, y1) for x in range(x0, x1))


def read_board(img):
    """The 36 cells as shown inside the ring the cursor may cover: tile values, 0 for background, None else."""
    board = []
    for cell in range(36):
        x, y = cell_origin(cell)
        candidates = [(difference(img, x + 2, y + 2, TILES[v], 2, 2, 26, 26), v) for v in TILES]
        candidates.append((difference(img, x + 2, y + 2, BACKGROUND, x + 2, y + 2 - CLIENT_TOP, 26, 26), 0))
        best = min(candidates)
        board.append(best[1] if best[0] < 4 else None)
    return board


def arrows(cell):
    """Keys that bring a cursor shown at cell 0 to `cell`."""
    return ["key Down"] * (cell // 6) + ["key Right"] * (cell % 6)


class Cursor(GameCase):

    def test_first_arrow_shows_the_cursor_on_the_top_left_cell_and_the_next_ones_move_it(self):
        lines = ["wait 200", "shot none", "key Down", "shot first", "key Right", "key Right", "shot moved",
                 "key Up", "key Up", "key Left", "key Left", "key Left", "shot corner"]
        lines += ["key Down"] * 7 + ["key Right"] * 7 + ["shot far"]
        result = self.play(lines)
        self.assertFalse(has_cursor_colour(result.shot("none")))
        self.assertEqual(cursor_cells(result.shot("first")), [0])
        self.assertEqual(cursor_cells(result.shot("moved")), [2])
        # Stopped at the edges, never wrapped round.
        self.assertEqual(cursor_cells(result.shot("corner")), [0])
        self.assertEqual(cursor_cells(result.shot("far")), [35])
        # The frame covers only the ring: the tile inside it and the board stay as they were.
        self.assertEqual(read_board(result.shot("far")), opening_board())
        self.assertEqual(result.events("sound "), [])

    def test_frame_stands_out_on_every_tile_and_on_the_empty_board(self):
        tiles = {c: v for c, v in zip((0, 2, 4, 13, 15, 17, 24, 26), range(1, 9))}
        lines = ["wait 100"]
        for cell in sorted(tiles) + [35]:
            lines += ["tap 230 100", "key Down"] + arrows(cell) + ["shot c%d" % cell]
        result = self.play(lines, save=save_bytes(board_with(tiles)))
        background = picture("main.jpg")
        for cell in sorted(tiles) + [35]:
            shot = result.shot("c%d" % cell)
            self.assertEqual(cursor_cells(shot), [cell])
            x0, y0 = cell_origin(cell)
            under = TILES[tiles[cell]] if cell in tiles else background
            ox, oy = (0, 0) if cell in tiles else (x0, y0 - CLIENT_TOP)
            ring = [under.getpixel((ox + x, oy + y)) for y in range(30) for x in range(30)
                    if x < 2 or y < 2 or x >= 28 or y >= 28]
            nearest = min(sum((a - b) ** 2 for a, b in zip(CURSOR, p)) ** 0.5 for p in ring)
            self.assertGreater(nearest, 100, "cell %d" % cell)

    def test_cursor_stays_during_a_turn_and_a_tap_hides_it(self):
        x0, y0 = cell_origin(14)
        # The last tap lands on the frame itself, which lets it through to the board.
        lines = ["wait 500", "key Down"] + arrows(14) + ["key Return", "wait 100", "shot moving", "wait 900",
                                                         "shot settled", "tap %d %d" % (x0 + 1, y0 + 15), "shot hidden"]
        result = self.play(lines, save=save_bytes(board_with({14: 2, 0: 1})))
        # The tile glides out from under the cursor, which stays on the cell the move came from.
        self.assertEqual(cursor_cells(result.shot("moving")), [14])
        self.assertEqual(cursor_cells(result.shot("settled")), [14])
        self.assertFalse(has_cursor_colour(result.shot("hidden")))

    def test_cursor_lies_above_the_hint_marker(self):
        save = save_bytes(board_with({14: 2, 16: 2, 0: 1}))
        result = self.play(["wait 10010", "key Down"] + arrows(14) + ["command %d" % HINT, "wait 300", "shot hint"],
                           save=save)
        shot = result.shot("hint")
        self.assertEqual(cursor_cells(shot), [14])
        # Inside the frame the highlight picture of the marker shows.
        hint = picture("arrow12.png")
        x0, y0 = cell_origin(14)
        self.assertEqual(shot.crop((x0 + 2, y0 + 2, x0 + 28, y0 + 28)).tobytes(), hint.crop((2, 2, 28, 28)).tobytes())


class KeyTap(GameCase):

    def test_return_and_space_start_the_same_move_as_a_tap_on_the_cell(self):
        save = save_bytes(board_with({14: 2, 16: 2, 0: 1}))
        tapped = self.play(["wait 500", tap(14), "wait 1500", "shot end", "command 1"], save=save)
        for key in ("Return", "Space"):
            with self.subTest(key):
                keyed = self.play(["wait 490", "key Down"] + arrows(14) + ["wait 10", "key " + key, "wait 1500",
                                                                         "key Escape", "tap 230 100", "shot end",
                                                                         "command 1"], save=save)
                self.assertEqual(keyed.trace, tapped.trace)
                self.assertEqual(read_board(keyed.shot("end")), read_board(tapped.shot("end")))
                self.assertEqual(keyed.file_bytes("lastg.sav"), tapped.file_bytes("lastg.sav"))

    def test_return_is_ignored_during_a_turn_and_on_an_empty_cell_the_hint_button_stays(self):
        save = save_bytes(board_with({14: 2, 0: 1}))
        lines = ["wait 500", "key Down"] + arrows(14) + ["key Return", "wait 100", "key Return", "wait 1000"]
        result = self.play(lines, save=save)
        self.assertEqual(result.events("sound "), ["sound 140", "sound 138"])

        result = self.play(["wait 9990", "key Right", "key Right", "wait 20", "shot offered", "key Return", "wait 10",
                            "shot kept"], save=save)
        self.assertEqual(result.shot("kept").crop(COMMAND_BAND).tobytes(),
                         result.shot("offered").crop(COMMAND_BAND).tobytes())
        self.assertEqual(result.events("sound "), [])


class MenuKeys(GameCase):

    def test_f10_and_alt_open_the_first_menu_with_its_first_item_highlighted(self):
        # The pointer over "Новая" highlights it exactly as the keys do.
        result = self.play(["wait 200", "shot closed", "key F10", "shot f10", "key Escape", "shot escaped",
                            "key Alt", "shot alt", "key Alt", "shot alt_closed",
                            "tap %d %d" % GAME_BUTTON, "move %d %d" % NEW_ITEM, "shot pointer"])
        f10 = result.shot("f10")
        self.assertNotEqual(f10.tobytes(), result.shot("closed").tobytes())
        self.assertEqual(result.shot("alt").tobytes(), f10.tobytes())
        self.assertEqual(result.shot("pointer").tobytes(), f10.tobytes())
        for name in ("escaped", "alt_closed"):
            self.assertEqual(result.shot(name).tobytes(), result.shot("closed").tobytes(), name)

    def test_arrows_move_the_highlight_and_return_picks_the_item(self):
        # Down twice: past the separator to "Выход", which saves the game and leaves.
        result = self.play(["wait 200", "key F10", "key Down", "key Down", "shot exit", "key Return"])
        self.assertEqual(result.events("dialog close"), ["dialog close 102 2"])
        self.assertEqual(result.file_bytes("lastg.sav"), save_bytes(opening_board()))
        pointed = self.play(["wait 200", "tap %d %d" % GAME_BUTTON, "move %d %d" % EXIT_ITEM, "shot exit",
                             "key Escape"])
        self.assertEqual(result.shot("exit").tobytes(), pointed.shot("exit").tobytes())

        # Right goes to "Помощь", Up wraps to its last item "О программе"; Left comes back round.
        result = self.play(["wait 200", "key F10", "key Right", "key Up", "key Return", "wait 100", "key Return",
                            "key F10", "key Left", "key Left", "shot back", "key Escape", "key F10", "shot first"])
        self.assertEqual(result.events("dialog open"), ["dialog open 102", "dialog open 151"])
        self.assertEqual(result.shot("back").tobytes(), result.shot("first").tobytes())

    def test_keys_while_a_menu_is_open_go_to_the_menu_only(self):
        result = self.play(["wait 200", "key F10", "key ctrl+N", "key F1", "key Space", "key H", "wait 200",
                            "key Escape", "shot after"])
        self.assertEqual(result.events("dialog open"), ["dialog open 102"])
        after = result.shot("after")
        self.assertEqual(read_board(after), opening_board())
        self.assertFalse(has_cursor_colour(after))

    def test_pointer_outside_the_items_takes_the_highlight_away(self):
        result = self.play(["wait 200", "tap %d %d" % GAME_BUTTON, "shot opened", "move %d %d" % NEW_ITEM,
                            "move 200 100", "shot away", "move %d %d" % NEW_ITEM, "tap %d %d" % NEW_ITEM,
                            "wait 200", "shot new"])
        self.assertEqual(result.shot("away").tobytes(), result.shot("opened").tobytes())
        # A tap on the item under the pointer still picks it: a new game's board, filled again.
        self.assertEqual(sum(1 for v in read_board(result.shot("new")) if v), 25)


class MenuSwitching(GameCase):
    """With one menu open, the other menu's title takes over at a tap or under the pointer, looking exactly as
    if it had been opened on its own."""

    def test_tap_or_pointer_on_the_other_title_opens_that_menu(self):
        game, help_ = "tap %d %d" % GAME_BUTTON, "tap %d %d" % HELP_BUTTON
        alone = self.play(["wait 200", "shot closed", game, "shot game", "key Escape", help_, "shot help"])
        result = self.play(["wait 200", game, help_, "shot tapped", "move %d %d" % GAME_BUTTON, "shot pointed_back",
                            "move %d %d" % HELP_BUTTON, "shot pointed", "move %d %d" % GAME_BUTTON,
                            "move 200 100", "shot left_the_bar", help_, "shot tapped_again"])
        self.assertNotEqual(alone.shot("game").tobytes(), alone.shot("help").tobytes())
        for name, expected in (("tapped", "help"), ("pointed_back", "game"), ("pointed", "help"),
                               ("left_the_bar", "game"), ("tapped_again", "help")):
            self.assertEqual(result.shot(name).tobytes(), alone.shot(expected).tobytes(), name)

    def test_open_menus_own_title_closes_it(self):
        result = self.play(["wait 200", "shot closed", "tap %d %d" % GAME_BUTTON, "tap %d %d" % HELP_BUTTON,
                            "tap %d %d" % HELP_BUTTON, "shot closed_again"])
        self.assertEqual(result.shot("closed_again").tobytes(), result.shot("closed").tobytes())

    def test_menu_opened_by_switching_takes_the_keys_and_the_stylus(self):
        # Left from "Помощь" comes back to "Игра" with its first item highlighted, as F10 shows it; a tap on
        # "Правила" in a menu reached by the pointer opens the rules.
        result = self.play(["wait 200", "key F10", "shot f10", "key Escape", "tap %d %d" % GAME_BUTTON,
                            "move %d %d" % HELP_BUTTON, "key Left", "shot left", "key Escape",
                            "tap %d %d" % GAME_BUTTON, "move %d %d" % HELP_BUTTON, "tap %d %d" % RULES_ITEM,
                            "wait 100", "key Escape", "wait 100"])
        self.assertEqual(result.shot("left").tobytes(), result.shot("f10").tobytes())
        self.assertEqual(result.events("dialog open"), ["dialog open 102", "dialog open 150"])


class Shortcuts(GameCase):

    def test_ctrl_n_starts_a_new_game_and_ctrl_q_leaves_saving_it(self):
        save = save_bytes(board_with({14: 2, 16: 2}), score=700, removed=9, moves=3)
        result = self.play(["wait 300", "key ctrl+N", "shot cleared", "wait 100", "shot filled", "key ctrl+Q"],
                           save=save)
        self.assertEqual(read_board(result.shot("cleared")), [0] * 36)
        self.assertCounters(result.shot("cleared"), 0, 0)
        # A restored game has not used the generator: the new game's board is the opening board.
        self.assertEqual(read_board(result.shot("filled")), opening_board())
        self.assertEqual(result.events("dialog close"), ["dialog close 102 2"])
        self.assertEqual(result.file_bytes("lastg.sav"), save_bytes(opening_board()))

    def test_letters_without_ctrl_and_other_chords_do_nothing(self):
        result = self.play(["wait 200", "key N", "key Q", "key ctrl+H", "key alt+F1", "key shift+ctrl+X",
                            "wait 10", "shot after"])
        self.assertEqual(result.events("dialog"), ["dialog open 102"])
        self.assertEqual(read_board(result.shot("after")), opening_board())

    def test_f1_shows_the_rules_and_no_shortcut_acts_while_a_dialog_is_open(self):
        # F10 there too: had it opened the game's menu below, Return would choose "Новая" instead of closing.
        result = self.play(["wait 200", "key F1", "wait 100", "key F1", "key ctrl+N", "key ctrl+Q", "key Down",
                            "key F10", "key Return", "wait 200", "shot after", "key F1", "wait 10", "key Escape"])
        self.assertEqual(result.events("dialog "),
                         ["dialog open 102", "dialog open 150", "dialog close 150 1", "dialog open 150",
                          "dialog close 150 2"])
        self.assertEqual(read_board(result.shot("after")), opening_board())
        self.assertFalse(has_cursor_colour(result.shot("after")))

    def test_h_asks_for_the_hint_only_while_the_button_is_shown(self):
        save = save_bytes(board_with({14: 2, 16: 2, 0: 1}))
        early = self.play(["wait 500", "key H", "wait 300", "shot t300"], save=save)
        self.assertEqual(read_board(early.shot("t300"))[14], 2)
        keyed = self.play(["wait 10010", "key H", "wait 300", "shot t300", "wait 1500", "shot after"], save=save)
        clicked = self.play(["wait 10010", "command %d" % HINT, "wait 300", "shot t300", "wait 1500", "shot after"],
                            save=save)
        self.assertEqual(what_is_at(keyed.shot("t300"), *cell_origin(14)), "hint2")
        for name in ("t300", "after"):
            self.assertEqual(keyed.shot(name).tobytes(), clicked.shot(name).tobytes(), name)


class RussianNames(GameCase):

    def end_with_name(self, typed):
        lines = ["wait 500", tap(SWAP_CELL), "wait 1000", "key BackSpace", "text " + typed, "key Return",
                 "wait 100", "key Return"]
        result = self.play(lines, save=save_bytes(FULL_BOARD, score=9500))
        self.assertIn("dialog close 144 1", result.events("dialog close"))
        return result.file_bytes("score.scr")[:15]

    def test_russian_letters_are_stored_as_windows_1251_bytes(self):
        self.assertEqual(self.end_with_name("Жора Ёё"), "Жора Ёё".encode("cp1251").ljust(15, b"\0"))
        # Other characters above 128 are still dropped; the limit stays 12 characters.
        self.assertEqual(self.end_with_name("ÄЯ€ж✓"), "Яж".encode("cp1251").ljust(15, b"\0"))
        self.assertEqual(self.end_with_name("АБВГДЕЖЗИЙКЛМН"), "АБВГДЕЖЗИЙКЛ".encode("cp1251").ljust(15, b"\0"))

    def test_the_table_shows_the_russian_name_as_typed(self):
        lines = ["wait 500", tap(SWAP_CELL), "wait 1000", "key BackSpace", "text Ёлка", "key Return",
                 "wait 100", "shot table", "key Return", "command 32775", "wait 100", "shot again", "key Return"]
        typed = self.play(lines, save=save_bytes(FULL_BOARD, score=9500))
        scores = typed.file_bytes("score.scr")
        self.assertEqual(scores[:15], "Ёлка".encode("cp1251").ljust(15, b"\0"))
        self.assertEqual(typed.shot("table").tobytes(), typed.shot("again").tobytes())


class WholeGame(GameCase):
    """A game from its first board to its end, a new record, and a new start, played with keys alone."""

    # A table that every score enters, so the game ends in the name field and the table.
    LOW_TABLE = b"".join(b"Nobody".ljust(15, b"\0") + struct.pack("<i", -1) for _ in range(10))

    def play_keys(self, lines):
        files = program_files()
        files["score.scr"] = self.LOW_TABLE
        result = self.run_script("\n".join(lines) + "\n", program_files=files)
        self.assertCleanExit(result)
        return result

    def test_whole_game_with_the_keyboard_alone(self):
        lines = ["wait 200", "key Down"]
        cursor = 0
        for turn in range(60):
            result = self.play_keys(lines + ["shot board"])
            if "dialog open 144" in result.events("dialog open"):
                break
            board = read_board(result.shot("board"))
            self.assertTrue(all(isinstance(v, int) for v in board), board)
            target = next(c for c in range(36) if board[c])
            row, col = divmod(cursor, 6)
            trow, tcol = divmod(target, 6)
            lines += ["key Down" if trow > row else "key Up"] * abs(trow - row)
            lines += ["key Right" if tcol > col else "key Left"] * abs(tcol - col)
            lines += ["key Return" if turn % 2 else "key Space", "wait 1500"]
            cursor = target
        else:
            self.fail("the game did not end in 60 moves")
        # The name, the table, then "Новая" from the menu and Ctrl+Q, which saves the new game.
        lines += ["key BackSpace", "text Клава", "key Return", "wait 100", "key Return", "wait 100", "key F10",
                  "key Return", "wait 150", "shot fresh", "key ctrl+Q"]
        result = self.play_keys(lines)
        self.assertEqual([e for e in result.events("dialog ") if e != "dialog open 102"],
                         ["dialog open 144", "dialog close 144 1", "dialog open 143", "dialog close 143 1",
                          "dialog close 102 2"])
        self.assertGreater(len(result.events("sound 140")), 3)
        self.assertEqual(result.file_bytes("score.scr")[:15], "Клава".encode("cp1251").ljust(15, b"\0"))
        fresh = read_board(result.shot("fresh"))
        self.assertEqual(sum(1 for v in fresh if v), 25)
        saved = result.file_bytes("lastg.sav")
        self.assertEqual(list(struct.unpack("<39i", saved)[:36]), fresh)


if __name__ == "__main__":
    unittest.main()
