# SPDX-License-Identifier: MIT
"""The game through zellik-headless: the board, moves, removals, counters, hint, saving and sound failures."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

import harness  # noqa: E402
from harness import RES, unreadable_box  # noqa: E402
from game_model import (CLIENT_TOP, board_with, cell_centre, cell_origin, opening_board,  # noqa: E402
                        save_bytes)

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "assets")
DELIVERED = sorted(f for f in os.listdir(ASSETS) if f.endswith((".png", ".gif", ".jpg", ".scr")))

LABEL_GREEN = 0x0FB020
REMOVED_LABEL = (80, 250, 112, 263)  # label IDC_REMOVED on the device screen
SCORE_LABEL = (173, 250, 205, 263)   # label IDC_SCORE
COMMAND_BAND = (0, 294, 240, 320)
SOUND_BOX_TEXT = "ERROR !!! Can not play the sound. \\nNot find sound board !!!"


def picture(name):
    return Image.open(os.path.join(ASSETS, name)).convert("RGB")


TILES = {v: picture("arrow%d.png" % v) for v in range(1, 9)}
HIGHLIGHTS = {v: picture("arrow%d.png" % (v + 10)) for v in range(1, 9)}
FIRE = picture("fire.gif")
BACKGROUND = picture("main.jpg")


def difference(img, x0, y0, ref, rx, ry, w=30, h=30):
    """Mean absolute difference per channel between a shot region and a reference region."""
    total = 0
    for y in range(h):
        for x in range(w):
            a = img.getpixel((x0 + x, y0 + y))
            b = ref.getpixel((rx + x, ry + y))
            total += sum(abs(p - q) for p, q in zip(a, b))
    return total / (w * h * 3)


def what_is_at(img, x, y):
    """What a 30x30 region at device (x, y) shows: a tile value, 'fire', 'hint<v>', 'background' or None."""
    candidates = [(difference(img, x, y, TILES[v], 0, 0), v) for v in TILES]
    candidates += [(difference(img, x, y, HIGHLIGHTS[v], 0, 0), "hint%d" % v) for v in HIGHLIGHTS]
    candidates.append((difference(img, x, y, FIRE, 0, 0), "fire"))
    candidates.append((difference(img, x, y, BACKGROUND, x, y - CLIENT_TOP), "background"))
    best = min(candidates, key=lambda c: c[0])
    return best[1] if best[0] < 4 else None


def read_board(img):
    """The 36 cells as shown: tile values, 0 for background, or what else stands there."""
    board = []
    for cell in range(36):
        x, y = cell_origin(cell)
        shown = what_is_at(img, x, y)
        board.append(0 if shown == "background" else shown)
    return board


def ink_width(img, box):
    """Columns of the box that carry the labels' green text."""
    x0, y0, x1, y1 = box
    cols = set()
    for y in range(y0, y1):
        for x in range(x0, x1):
            r, g, b = img.getpixel((x, y))
            if g > 120 and r < 90 and b < 110 and g - r > 60:
                cols.add(x)
    return (max(cols) - min(cols) + 1) if cols else 0


def program_files(save=None):
    files = {name: os.path.join(ASSETS, name) for name in DELIVERED}
    if save is not None:
        files["lastg.sav"] = save
    return files


def tap(cell):
    x, y = cell_centre(cell)
    return "tap %d %d" % (x, y)


class GameCase(harness.ScenarioCase):

    def play(self, lines, save=None, args=()):
        result = self.run_script("\n".join(lines) + "\n", program_files=program_files(save), args=args)
        self.assertCleanExit(result)
        return result

    def assertShows(self, img, cell, expected, dx=0, dy=0):
        x, y = cell_origin(cell)
        self.assertEqual(what_is_at(img, x + dx, y + dy), expected, "cell %d moved by (%d, %d)" % (cell, dx, dy))

    def assertCounters(self, img, removed, score):
        """Both labels show exactly what a start with these stored counters shows."""
        reference = self.counter_shot(removed, score)
        for box, what in ((REMOVED_LABEL, "removed"), (SCORE_LABEL, "score")):
            self.assertEqual(img.crop(box).tobytes(), reference.crop(box).tobytes(), what)

    def counter_shot(self, removed, score):
        cache = GameCase._counter_shots
        if (removed, score) not in cache:
            # One tile far from the labels: a board without any would be a damaged save.
            result = self.play(["shot counters"], save=save_bytes(board_with({0: 1}), score=score, removed=removed))
            cache[(removed, score)] = result.shot("counters")
        return cache[(removed, score)]

    _counter_shots = {}

    def assertSounds(self, result, expected):
        self.assertEqual(result.events("sound "), ["sound %d" % s for s in expected])


class OpeningBoard(GameCase):

    def test_new_game_shows_the_generators_board_after_100_ms(self):
        result = self.play(["wait 99", "shot before", "wait 2", "shot after"])
        before = result.shot("before")
        self.assertEqual(read_board(before), [0] * 36)
        self.assertEqual(read_board(result.shot("after")), opening_board())
        # Start-up shows the counters of a new game, never the template's placeholder.
        for box in (REMOVED_LABEL, SCORE_LABEL):
            self.assertTrue(0 < ink_width(before, box) <= 9, box)
        self.assertEqual(result.events("dialog open"), [f"dialog open {RES.IDD_GAME}"])
        self.assertSounds(result, [])

    def test_every_start_opens_with_the_same_board(self):
        first = read_board(self.play(["wait 200", "shot a"]).shot("a"))
        second = read_board(self.play(["wait 200", "shot a"]).shot("a"))
        self.assertEqual(first, second)


class Moves(GameCase):
    """Crafted boards, tapped at 500 ms: steps at +40..+200, the commit at +240."""

    def turn(self, tiles, cell, shots, save_extra=None):
        lines = ["wait 500", tap(cell)]
        elapsed = 0
        for at, name in shots:
            lines += ["wait %d" % (at - elapsed), "shot " + name]
            elapsed = at
        return self.play(lines, save=save_bytes(board_with(tiles), **(save_extra or {})))

    def test_slide_glides_six_pixels_a_step_then_lands(self):
        # Cell 14 (row 2, col 2) points right into the empty cell 15.
        result = self.turn({14: 2, 3: 5}, 14, [(130, "mid"), (210, "last"), (300, "after"), (900, "settled")])
        self.assertShows(result.shot("mid"), 14, 2, dx=18)
        self.assertShows(result.shot("last"), 14, 2, dx=32)
        after = result.shot("after")
        self.assertShows(after, 15, 2)
        self.assertShows(after, 14, "background")
        self.assertShows(after, 3, 5)
        self.assertSounds(result, [RES.IDR_SOUND_MOVE, RES.IDR_SOUND_REFILL])
        self.assertEqual(result.time_of(f"sound {RES.IDR_SOUND_MOVE}"), 540)
        # A move that removes nothing refills 300 ms after the commit, with two tiles.
        self.assertEqual(result.time_of(f"sound {RES.IDR_SOUND_REFILL}"), 1040)
        board = read_board(result.shot("settled"))
        self.assertEqual(sum(1 for v in board if v), 4)

    def test_swap_moves_both_views_and_exchanges_the_tiles(self):
        # Cell 14 points right at cell 15, which points up: they pass each other.
        result = self.turn({14: 2, 15: 3}, 14, [(90, "mid"), (300, "after"), (600, "settled")])
        mid = result.shot("mid")
        self.assertShows(mid, 14, 2, dx=12)
        # The source's view lies above the target's: of the target only its right 8 columns show.
        x, y = cell_origin(15)
        self.assertLess(difference(mid, x + 10, y, TILES[3], 22, 0, w=8), 4)
        after = result.shot("after")
        self.assertShows(after, 14, 3)
        self.assertShows(after, 15, 2)
        self.assertSounds(result, [RES.IDR_SOUND_MOVE, RES.IDR_SOUND_REFILL])

    def test_tile_leaving_the_board_is_lost_and_scores(self):
        # Cell 17 is in the right column and points right.
        result = self.turn({17: 2, 0: 1}, 17, [(130, "mid"), (300, "after"), (700, "settled")])
        self.assertShows(result.shot("mid"), 17, 2, dx=18)
        after = result.shot("after")
        self.assertShows(after, 17, "background")
        self.assertNotIn("fire", read_board(after))
        self.assertSounds(result, [RES.IDR_SOUND_MOVE, RES.IDR_SOUND_REFILL])
        # Lost off the board: one tile, 5 points; the refill does not wait for a removal picture.
        self.assertEqual(result.time_of(f"sound {RES.IDR_SOUND_REFILL}"), 1040)
        self.assertCounters(after, 1, 5)

    def test_removal_pictures_show_for_200_ms_and_the_score_counts(self):
        # Cell 14 slides to 15, whose right neighbour 16 and lower neighbour 21 are equal: three tiles go.
        result = self.turn({14: 2, 16: 2, 21: 2, 0: 1}, 14,
                           [(230, "before"), (250, "burning"), (430, "still"), (450, "gone"), (800, "refilled")])
        before = result.shot("before")
        for box in (REMOVED_LABEL, SCORE_LABEL):
            self.assertTrue(0 < ink_width(before, box) <= 9)
        burning = result.shot("burning")
        for cell in (15, 16, 21):
            self.assertShows(burning, cell, "fire")
        self.assertShows(burning, 14, "background")
        # 3 tiles and 5 * 2^2 = 20 points, shown at the commit.
        self.assertCounters(before, 0, 0)
        self.assertCounters(burning, 3, 20)
        for cell in (15, 16, 21):
            self.assertShows(result.shot("still"), cell, "fire")
            self.assertShows(result.shot("gone"), cell, "background")
        self.assertSounds(result, [RES.IDR_SOUND_MOVE, RES.IDR_SOUND_REMOVE, RES.IDR_SOUND_REFILL])
        self.assertEqual(result.time_of(f"sound {RES.IDR_SOUND_REMOVE}"), 740)
        # Refill 500 ms after a commit that left removal pictures.
        self.assertEqual(result.time_of(f"sound {RES.IDR_SOUND_REFILL}"), 1240)

    def test_taps_during_a_turn_are_ignored(self):
        lines = ["wait 500", tap(14), "wait 100", tap(0), "wait 200", tap(0), "wait 200", tap(0), "wait 600",
                 "shot end"]
        result = self.play(lines, save=save_bytes(board_with({14: 2, 0: 1})))
        # Only the first tap moved: tile 0 never left, one move cue.
        self.assertSounds(result, [RES.IDR_SOUND_MOVE, RES.IDR_SOUND_REFILL])
        self.assertShows(result.shot("end"), 0, 1)

    def test_new_game_in_the_middle_of_a_turn_leaves_nothing_of_it(self):
        lines = ["wait 500", tap(14), "wait 130", f"command {RES.ID_GAME_NEW}", "shot cleared", "wait 100",
                 "shot filled", "wait 1500", "shot later"]
        result = self.play(lines, save=save_bytes(board_with({14: 2, 16: 2}), score=700, removed=9, moves=3))
        cleared = result.shot("cleared")
        self.assertEqual(read_board(cleared), [0] * 36)
        self.assertCounters(cleared, 0, 0)
        filled = read_board(result.shot("filled"))
        self.assertEqual(sum(1 for v in filled if v), 25)
        # No step, commit or refill of the abandoned move comes later.
        self.assertEqual(read_board(result.shot("later")), filled)
        self.assertSounds(result, [RES.IDR_SOUND_MOVE])


class Hint(GameCase):

    def hint_button_columns(self, without, with_button):
        """Columns of the command bar that the hint button changed."""
        cols = [x for x in range(240) if any(without.getpixel((x, y)) != with_button.getpixel((x, y))
                                             for y in range(294, 320))]
        return cols

    def test_button_after_ten_idle_seconds_then_three_blinks_over_the_best_cell(self):
        # Only cell 14's slide removes anything (with 16): the marker goes there.
        save = save_bytes(board_with({14: 2, 16: 2, 0: 1}))
        result = self.play(["wait 9990", "shot idle", "wait 20", "shot offered", tap(1), "wait 10", "shot kept"],
                           save=save)
        idle, offered = result.shot("idle"), result.shot("offered")
        cols = self.hint_button_columns(idle, offered)
        self.assertTrue(cols, "no hint button after ten seconds")
        # A tap on an empty cell starts nothing and leaves the button.
        self.assertEqual(result.shot("kept").crop(COMMAND_BAND).tobytes(), offered.crop(COMMAND_BAND).tobytes())
        self.assertSounds(result, [])
        self.assertLessEqual(max(cols) - min(cols) + 1, 24)
        button = ((min(cols) + max(cols)) // 2, 307)

        # Ticks every 250 ms: shown, hidden, shown, hidden, shown, hidden, then no more.
        lines = ["wait 10010", "tap %d %d" % button]
        elapsed = 0
        for at in (100, 300, 600, 800, 1100, 1300, 1600, 2600):
            lines += ["wait %d" % (at - elapsed), "shot t%d" % at]
            elapsed = at
            if at == 600:
                lines.append(tap(14))  # ignored while the marker blinks
        result = self.play(lines, save=save)
        shown = {at: result.shot("t%d" % at) for at in (100, 300, 600, 800, 1100, 1300, 1600, 2600)}
        for at in (300, 800, 1300):
            self.assertShows(shown[at], 14, "hint2")
        for at in (100, 600, 1100, 1600, 2600):
            self.assertShows(shown[at], 14, 2)
        self.assertSounds(result, [])

    def test_tap_after_the_blinking_moves_and_removes_the_button(self):
        save = save_bytes(board_with({14: 2, 16: 2, 0: 1}))
        result = self.play(["wait 9990", "shot idle", "wait 20", f"command {RES.ID_HINT}", "wait 1600", tap(14),
                            "wait 10", "shot tapped", "wait 100"], save=save)
        self.assertEqual(result.shot("idle").crop(COMMAND_BAND).tobytes(),
                         result.shot("tapped").crop(COMMAND_BAND).tobytes())
        self.assertSounds(result, [RES.IDR_SOUND_MOVE])
        self.assertEqual(result.time_of(f"sound {RES.IDR_SOUND_MOVE}"), 11650)


class SavedGame(GameCase):

    def test_leaving_with_ok_saves_and_the_next_start_restores_and_keeps_it(self):
        board = opening_board()
        result = self.run_script("wait 200\ncommand 1\n", program_files=program_files())
        self.assertCleanExit(result)
        self.assertIn(f"dialog close {RES.IDD_GAME} 2", result.events("dialog close"))
        saved = result.file_bytes("lastg.sav")
        self.assertEqual(saved, save_bytes(board))
        self.assertFalse(os.path.exists(os.path.join(result.program_dir, "lastg.sav.tmp")))

        crafted = save_bytes(board_with({14: 2, 16: 2, 0: 1}), score=12345, removed=77, moves=30)
        restored = self.run_script("shot at0\nwait 300\nshot later\n", program_files=program_files(crafted))
        self.assertCleanExit(restored)
        at0 = restored.shot("at0")
        self.assertEqual(read_board(at0), board_with({14: 2, 16: 2, 0: 1}))
        self.assertEqual(read_board(restored.shot("later")), board_with({14: 2, 16: 2, 0: 1}))
        self.assertTrue(10 <= ink_width(at0, REMOVED_LABEL) <= 16)
        self.assertTrue(ink_width(at0, SCORE_LABEL) >= 26)
        # No turn came to rest since: the file still holds that board, for a start after a crash.
        self.assertEqual(restored.file_bytes("lastg.sav"), crafted)

    def test_leaving_in_the_middle_of_a_move_saves_the_board_before_it(self):
        # The move reaches the board only at its commit, 240 ms after the tap.
        before = board_with({14: 2, 16: 2, 0: 1})
        result = self.play(["wait 500", tap(14), "wait 150", "command 1"],
                           save=save_bytes(before, score=35, removed=4, moves=7))
        self.assertEqual(result.file_bytes("lastg.sav"), save_bytes(before, score=35, removed=4, moves=7))

    def test_leaving_after_the_end_of_a_game_saves_nothing(self):
        # A full board whose only move swaps without a match: the refill finds no cell and the game ends.
        cells = FULL_BOARD
        result = self.play(["wait 500", tap(SWAP_CELL), "wait 1000", "key Return", "wait 100", tap(0),
                            "wait 500", "command 1"], save=save_bytes(cells))
        self.assertIn(f"dialog open {RES.IDD_GAME_OVER}", result.events("dialog open"))
        self.assertEqual(result.events("sound "), [f"sound {RES.IDR_SOUND_MOVE}", f"sound {RES.IDR_SOUND_REFILL}"])
        self.assertIsNone(result.file_bytes("lastg.sav"))

    def test_damaged_saves_give_way_to_the_new_game(self):
        good = save_bytes(board_with({14: 2}), score=10)
        damaged = {
            "short": good[:155],
            "cell 9": save_bytes(board_with({14: 9})),
            "negative score": save_bytes(board_with({14: 2}), score=-1),
            "huge turn count": save_bytes(board_with({14: 2}), moves=1000000001),
        }
        for what, data in damaged.items():
            with self.subTest(what):
                result = self.play(["wait 150", "shot board"], save=data)
                self.assertEqual(read_board(result.shot("board")), opening_board())
                # The new game's board is saved once its fill has come.
                self.assertEqual(result.file_bytes("lastg.sav"), save_bytes(opening_board()))

    def test_finished_game_that_cannot_be_deleted_is_emptied_so_it_never_comes_back(self):
        if shutil.which("chattr") is None:
            self.skipTest("chattr is missing")
        workdir = tempfile.mkdtemp(prefix="zellik-undeletable-")
        self.addCleanup(shutil.rmtree, workdir, True)
        program = os.path.join(workdir, "program")
        os.makedirs(program)
        for name, path in program_files().items():
            shutil.copyfile(path, os.path.join(program, name))
        with open(os.path.join(program, "lastg.sav"), "wb") as f:
            f.write(save_bytes(FULL_BOARD))
        # The program folder refuses the deletion but lets the file itself be rewritten.
        if subprocess.run(["chattr", "+i", program], capture_output=True).returncode != 0:
            self.skipTest("cannot make a folder immutable here")
        self.addCleanup(subprocess.run, ["chattr", "-i", program], capture_output=True)
        # The only move swaps without a match, and the refill ends the game.
        ended = run_in_folder(program, "wait 500\n%s\nwait 1000\nkey Return\nwait 100\n%s\nwait 500\ncommand 1\n"
                              % (tap(SWAP_CELL), tap(0)), case=self)
        self.assertIn(f"dialog open {RES.IDD_GAME_OVER}", ended.events("dialog open"))
        with open(os.path.join(program, "lastg.sav"), "rb") as f:
            self.assertEqual(f.read(), b"")
        after = run_in_folder(program, "wait 150\nshot board\n", case=self)
        self.assertEqual(read_board(after.shot("board")), opening_board())

    def test_game_that_cannot_be_saved_is_reported_and_the_screen_still_closes(self):
        workdir = tempfile.mkdtemp(prefix="zellik-unsaved-")
        self.addCleanup(shutil.rmtree, workdir, True)
        program = os.path.join(workdir, "program")
        os.makedirs(program)
        for name, path in program_files().items():
            shutil.copyfile(path, os.path.join(program, name))
        # A folder stands where the save would go: it cannot be read at start, nor written over at leaving.
        os.makedirs(os.path.join(program, "lastg.sav", "keep"))
        result = run_in_folder(program, "wait 50\nkey Return\nwait 200\ncommand 1\nkey Return\n", case=self)
        self.assertCleanExit(result)
        self.assertEqual(result.events("msgbox"), [unreadable_box(os.path.join(program, "lastg.sav"), "Is a directory"),
                                                   'msgbox "The game could not be saved." "Zellik" 16'])
        self.assertEqual(result.events("dialog close"), [f"dialog close {RES.IDD_GAME} 2"])
        self.assertEqual(sorted(os.listdir(program)), sorted(DELIVERED + ["lastg.sav", "zellik.lock"]))
        self.assertEqual(os.listdir(os.path.join(program, "lastg.sav")), ["keep"])


class Keys(GameCase):

    def test_escape_and_return_do_nothing_in_the_game_screen(self):
        result = self.play(["wait 200", "key Escape", "key Return", "wait 100", "shot after"])
        self.assertEqual(result.events("dialog close"), [])
        self.assertEqual(read_board(result.shot("after")), opening_board())


class SoundFailure(GameCase):

    def test_failure_box_holds_the_turn_until_it_closes(self):
        # A tile in the top row, which the centred box leaves uncovered.
        save = save_bytes(board_with({2: 2, 0: 1}))
        lines = ["wait 500", tap(2), "wait 1000", "shot held", "key Return", "wait 1000", "key Return",
                 "wait 100", "shot end"]
        result = self.play(lines, save=save, args=("--no-sound-device",))
        box = 'msgbox "%s" "Zellik" 20' % SOUND_BOX_TEXT
        # Without a device the box comes once; the refill's cue is then silent.
        self.assertEqual(result.events("msgbox"), [box])
        self.assertEqual(result.time_of(box), 540)
        # The cue comes before the first step: under the open box the tile has not moved at all.
        self.assertShows(result.shot("held"), 2, 2)
        end = read_board(result.shot("end"))
        self.assertEqual(end[3], 2)
        self.assertEqual(end[0], 1)
        self.assertEqual(sum(1 for v in end if v), 4)
        self.assertSounds(result, [])


def run_in_folder(program, script, case, env=None, args=()):
    """The driver over an existing program folder (for fixtures the harness cannot copy)."""
    workdir = tempfile.mkdtemp(prefix="zellik-game-")
    case.addCleanup(shutil.rmtree, workdir, True)
    os.makedirs(os.path.join(workdir, "shots"))
    script_path = os.path.join(workdir, "script.txt")
    with open(script_path, "w", encoding="utf-8") as f:
        f.write(script)
    cmd = [harness.driver_path(), "--program-dir", program, "--script", script_path,
           "--shots", os.path.join(workdir, "shots"), "--trace", os.path.join(workdir, "trace.txt"), *args]
    proc = subprocess.run(cmd, capture_output=True, text=True, timeout=60, env=dict(os.environ, **(env or {})))
    result = harness.Run(workdir, proc.returncode, proc.stdout, proc.stderr)
    result.program_dir = program
    return result


# A full board without equal neighbours: ((3 * row + col) mod 6) + 1. Cell 13 points right at cell 14,
# and the swap of the two makes no match, so the refill finds no cell and ends the game.
FULL_BOARD = [((3 * (i // 6) + i % 6) % 6) + 1 for i in range(36)]
SWAP_CELL = 13


if __name__ == "__main__":
    unittest.main()
