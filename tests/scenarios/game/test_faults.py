# SPDX-License-Identifier: MIT
"""Leaving at awkward moments, counters at their limit, the hint at a game's end, and a missing sound device."""

import fcntl
import os
import shutil
import struct
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from harness import RES  # noqa: E402
from game_model import DeviceRand, board_with, opening_board, save_bytes, spawn  # noqa: E402
from test_game import (COMMAND_BAND, FULL_BOARD, SOUND_BOX_TEXT, SWAP_CELL, GameCase, program_files,  # noqa: E402
                       read_board, run_in_folder, tap)

# Cell 14 slides to 15 next to 16 and 21: three tiles go, 20 points; the commit comes at 740 ms and the
# refill, 500 ms later, at 1240 ms.
REMOVING = {14: 2, 16: 2, 21: 2, 0: 1}
AFTER_REMOVING = board_with({0: 1})


def fields(save):
    values = struct.unpack("<39i", save)
    return list(values[:36]), values[36], values[37], values[38]


def refilled(board, moves):
    """The board after a refill that is the first use of the generator: its count draw, then the spawns."""
    rand = DeviceRand()
    board = list(board)
    count = 3 if rand() % moves >= 25 else 2
    for _ in range(count):
        spawn(board, rand)
    return board


class Leaving(GameCase):

    def test_leaving_before_the_initial_fill_saves_nothing(self):
        result = self.play(["wait 50", "command 1"])
        self.assertIn(f"dialog close {RES.IDD_GAME} 2", result.events("dialog close"))
        self.assertIsNone(result.file_bytes("lastg.sav"))

    def test_saved_board_without_a_tile_is_damaged(self):
        result = self.play(["wait 150", "shot board"], save=save_bytes([0] * 36, score=40, removed=3, moves=2))
        self.assertEqual(read_board(result.shot("board")), opening_board())
        self.assertEqual(result.file_bytes("lastg.sav"), save_bytes(opening_board()))

    def test_leaving_between_the_commit_and_the_refill_saves_the_refilled_board(self):
        result = self.play(["wait 500", tap(14), "wait 400", "command 1"],
                           save=save_bytes(board_with(REMOVING), score=35, removed=4, moves=5))
        cells, score, removed, moves = fields(result.file_bytes("lastg.sav"))
        self.assertEqual((score, removed, moves), (55, 7, 6))
        self.assertEqual(cells, refilled(AFTER_REMOVING, 6))
        # The refill ran as its timer would have run it, cue included.
        self.assertSounds(result, [RES.IDR_SOUND_MOVE, RES.IDR_SOUND_REMOVE, RES.IDR_SOUND_REFILL])

        # The next start shows that board, and its next turn counts on from it.
        restored = self.play(["shot board"], save=result.file_bytes("lastg.sav"))
        self.assertEqual(read_board(restored.shot("board")), cells)

    def test_leaving_during_the_animation_still_saves_the_board_before_the_move(self):
        before = save_bytes(board_with(REMOVING), score=35, removed=4, moves=5)
        result = self.play(["wait 500", tap(14), "wait 150", "command 1"], save=before)
        self.assertEqual(result.file_bytes("lastg.sav"), before)


class Counters(GameCase):

    def test_counters_stop_at_the_largest_value_a_save_takes(self):
        limit = 1000000000
        result = self.play(["wait 500", tap(14), "wait 1500", "command 1"],
                           save=save_bytes(board_with(REMOVING), score=limit - 5, removed=limit - 1, moves=limit))
        cells, score, removed, moves = fields(result.file_bytes("lastg.sav"))
        self.assertEqual((score, removed, moves), (limit, limit, limit))
        # Read back, not thrown away: the next start restores exactly that board.
        restored = self.play(["shot board"], save=result.file_bytes("lastg.sav"))
        self.assertEqual(read_board(restored.shot("board")), cells)
        self.assertEqual(restored.file_bytes("lastg.sav"), result.file_bytes("lastg.sav"))


class HintAtTheEnd(GameCase):

    def test_game_end_removes_a_hint_button_offered_during_the_final_turn(self):
        # The idle countdown ends at 10000 ms, between the final move's commit and the refill that ends the game.
        result = self.play(["wait 9000", "shot before", "wait 500", tap(SWAP_CELL), "wait 520", "shot offered",
                            "wait 400", "shot over"], save=save_bytes(FULL_BOARD))
        self.assertIn(f"dialog open {RES.IDD_GAME_OVER}", result.events("dialog open"))
        before = result.shot("before").crop(COMMAND_BAND).tobytes()
        self.assertTrue(result.shot("offered").crop(COMMAND_BAND).tobytes() != before, "no hint button offered")
        self.assertTrue(result.shot("over").crop(COMMAND_BAND).tobytes() == before, "the hint button stayed")


class TwoInstances(GameCase):

    def test_second_instance_on_the_same_data_folder_says_so_and_touches_nothing(self):
        workdir = tempfile.mkdtemp(prefix="zellik-two-")
        self.addCleanup(shutil.rmtree, workdir, True)
        save = save_bytes(board_with(REMOVING), score=35)
        for name, path in program_files(save).items():
            if isinstance(path, bytes):
                with open(os.path.join(workdir, name), "wb") as f:
                    f.write(path)
            else:
                shutil.copyfile(path, os.path.join(workdir, name))
        before = {name: (os.stat(os.path.join(workdir, name)).st_mtime_ns, open(os.path.join(workdir, name), "rb").read())
                  for name in ("lastg.sav", "score.scr")}
        # The first instance holds the lock file's lock for as long as it runs.
        with open(os.path.join(workdir, "zellik.lock"), "a+b") as held:
            fcntl.flock(held, fcntl.LOCK_EX | fcntl.LOCK_NB)
            second = run_in_folder(workdir, "wait 100\nkey Return\ncommand 1\n", case=self)
        self.assertEqual(second.returncode, 0, second.stderr)
        self.assertEqual(second.events("msgbox"), ['msgbox "Zellik is already running." "Zellik" 16'])
        self.assertEqual(second.events("dialog"), [])
        for name, (mtime, data) in before.items():
            self.assertEqual(os.stat(os.path.join(workdir, name)).st_mtime_ns, mtime, name)
            self.assertEqual(open(os.path.join(workdir, name), "rb").read(), data, name)
        self.assertFalse(os.path.exists(os.path.join(workdir, "lastg.sav.tmp")))

        # Once the first has gone, the next start is the only one and restores the game.
        third = run_in_folder(workdir, "wait 100\n", case=self)
        self.assertIn(f"dialog open {RES.IDD_GAME}", third.events("dialog"))
        self.assertEqual(open(os.path.join(workdir, "lastg.sav"), "rb").read(), save)


class NoSoundDevice(GameCase):

    def test_box_once_then_silent_turns(self):
        # Two turns: the box comes at the first cue only, and both turns play out in full.
        save = save_bytes(board_with({2: 2, 0: 1, 29: 2}))
        lines = ["wait 500", tap(2), "wait 100", "key Return", "wait 1000", tap(29), "wait 1000", "shot end"]
        result = self.play(lines, save=save, args=("--no-sound-device",))
        self.assertEqual(result.events("msgbox"), ['msgbox "%s" "Zellik" 20' % SOUND_BOX_TEXT])
        self.assertEqual(result.time_of('msgbox "%s" "Zellik" 20' % SOUND_BOX_TEXT), 540)
        end = read_board(result.shot("end"))
        # Tile 2 moved right, tile 29 left the board, and two refills of two tiles came.
        self.assertEqual(end[3], 2)
        self.assertEqual(end[29], 0)
        self.assertEqual(sum(1 for v in end if v), 2 + 4)


if __name__ == "__main__":
    unittest.main()
