# SPDX-License-Identifier: MIT
"""Scenario tests of a game's end, the best-results table and the help dialogs, run on the game."""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from harness import RES, Run, ScenarioCase, driver_path, open_to_everyone, unprivileged_prefix  # noqa: E402

ASSETS = os.path.join(os.path.dirname(__file__), "..", "..", "..", "assets")
PICTURES = ["main.jpg", "fire.gif", "gameover.gif", "newrec.jpg", "records.jpg", "howto.gif"] + \
    [f"arrow{i}.png" for i in list(range(1, 9)) + list(range(11, 19))]

OPEN_FAILED = 'msgbox "File could not be opened,\\n reinstall program, please" "Zellik" 0'
GAME_OVER_TEXT = 0x300F70   # red 48, green 15, blue 112
RECORDS_TEXT = 0x1225BF     # red 18, green 37, blue 191
RECORDS_CLIENT = (1, 27)    # the table's client origin: the work area's, inside its border

# A full board without equal neighbours: (r*3 + c) mod 8 + 1. The tile at (1, 1) points up-left and swaps with
# (0, 0) without making a match, so the refill finds no empty cell and the game ends.
BOARD = [((r * 3 + c) % 8) + 1 for r in range(6) for c in range(6)]
LAST_MOVE = "tap 74 91\nwait 1200\n"  # cell (1, 1); the refill that ends the game comes 540 ms after the tap


def opened(template):
    return f"dialog open {template}"


def closed(template, result):
    return f"dialog close {template} {result}"


def saved_game(score):
    return struct.pack("<39i", *BOARD, score, 40, 30)


def table(rows, tail=b""):
    """score.scr bytes from (name bytes, score) rows."""
    out = b""
    for name, score in rows:
        out += name.ljust(15, b"\0") + struct.pack("<i", score)
    return out + tail


DELIVERED = [(b"Ada", 9000), (b"Boris", 7000), (b"Clara", 5000), (b"Dmitri", 5000), (b"Eva", 3000),
             (b"Fedor", 2000), (b"Galina", 1000), (b"Hugo", 500), (b"Ivan", 200), (b"Julia", 100)]


def inserted(rows, place, name, score):
    """The table after a record enters at place (1-based): the rows below move down, the tenth drops out."""
    return rows[:place - 1] + [(name, score)] + rows[place - 1:9]


class GameEnd(ScenarioCase):
    def end_game(self, score, script, scores=None):
        files = {name: os.path.join(ASSETS, name) for name in PICTURES}
        files["lastg.sav"] = saved_game(score)
        if scores is not None:
            files["score.scr"] = scores
        return self.run_script("wait 300\n" + LAST_MOVE + script, program_files=files)

    def test_typed_name_enters_its_place_and_the_table_shows_at_once(self):
        tail = b"\x01\x02\x03\x04\x05"  # bytes after the table are kept
        r = self.end_game(5500, "text Bob\nkey Return\nwait 100\nshot table\nkey Return\n",
                          table(DELIVERED, tail))
        self.assertCleanExit(r)
        self.assertEqual(r.file_bytes("score.scr"), table(inserted(DELIVERED, 3, b"Bob", 5500), tail))
        # The best-results dialog follows the new-record dialog at once, with nothing between them.
        events = [e for e in r.events("dialog ") if e != opened(RES.IDD_GAME)]
        self.assertEqual(events, [opened(RES.IDD_NEW_RECORD), closed(RES.IDD_NEW_RECORD, 1), opened(RES.IDD_RECORDS),
                                  closed(RES.IDD_RECORDS, 1)])
        self.assertEqual(r.time_of(closed(RES.IDD_NEW_RECORD, 1)), r.time_of(opened(RES.IDD_RECORDS)))
        shot = r.shot("table")
        # Row 3 of the table (name label IDC_RECORD_NAME3) holds text in the table's colour.
        self.assertRegionHas(shot, (20, 26 + 87, 140, 26 + 100), RECORDS_TEXT, tolerance=40)

    def test_emptied_name_is_stored_as_zero_bytes(self):
        r = self.end_game(9500, "key BackSpace\nkey Return\nwait 100\nkey Return\n", table(DELIVERED))
        self.assertCleanExit(r)
        self.assertEqual(r.file_bytes("score.scr"), table(inserted(DELIVERED, 1, b"", 9500)))

    def test_closing_the_program_over_the_dialog_keeps_the_name_typed_so_far(self):
        # The window closes (or SIGTERM comes) while the player types: the record is written either way.
        r = self.end_game(5500, "text Bo\nclose\n", table(DELIVERED))
        self.assertCleanExit(r)
        self.assertEqual(r.file_bytes("score.scr"), table(inserted(DELIVERED, 3, b"Bo", 5500)))
        self.assertIsNone(r.file_bytes("lastg.sav"))

    def test_cancelled_dialog_stores_the_default_name(self):
        r = self.end_game(150, "text Nobody\nkey Escape\nwait 100\nkey Return\n", table(DELIVERED))
        self.assertCleanExit(r)
        self.assertIn(closed(RES.IDD_NEW_RECORD, 2), r.events("dialog close"))
        self.assertEqual(r.file_bytes("score.scr"), table(inserted(DELIVERED, 10, b"ZellikMaster", 150)))

    def test_score_without_a_place_shows_the_game_over_dialog(self):
        before = table(DELIVERED)
        r = self.end_game(100, "wait 100\nshot over\nkey Return\nwait 100\nshot after\n", before)  # ties the tenth
        self.assertCleanExit(r)
        self.assertEqual(r.file_bytes("score.scr"), before)
        self.assertNotIn(opened(RES.IDD_NEW_RECORD), r.events())
        self.assertEqual(r.events(f"dialog close {RES.IDD_GAME_OVER}"), [closed(RES.IDD_GAME_OVER, 1)])
        over, after = r.shot("over"), r.shot("after")
        # The dialog stands at (30, 50), 180 by 180: the game screen shows around it, and not inside it.
        outside = [(0, 26, 30, 294), (210, 26, 240, 294), (30, 26, 210, 50), (30, 230, 210, 294)]
        for x0, y0, x1, y1 in outside:
            self.assertEqual(over.crop((x0, y0, x1, y1)).tobytes(), after.crop((x0, y0, x1, y1)).tobytes())
        self.assertNotEqual(over.crop((31, 51, 209, 229)).tobytes(), after.crop((31, 51, 209, 229)).tobytes())
        # Its score label (IDC_SCORE) shows the score in the label's colour.
        self.assertRegionHas(over, (30 + 61, 50 + 88, 30 + 93, 50 + 101), GAME_OVER_TEXT, tolerance=40)

    def test_missing_table_is_reported_and_closes_the_game(self):
        r = self.end_game(5500, "wait 100\nkey Return\nwait 100\nkey Return\nwait 100\n", None)
        self.assertCleanExit(r)
        self.assertIsNone(r.file_bytes("score.scr"))
        # The box, then the game-over dialog; then the game screen closes by its cancel command.
        self.assertEqual([e for e in r.events() if e.startswith(("msgbox", "dialog"))],
                         [opened(RES.IDD_GAME), OPEN_FAILED, opened(RES.IDD_GAME_OVER), closed(RES.IDD_GAME_OVER, 1),
                          closed(RES.IDD_GAME, 2)])

    def test_short_table_is_unusable_and_left_alone(self):
        short = table(DELIVERED)[:100]
        r = self.end_game(5500, "wait 100\nkey Return\nwait 100\nkey Return\nwait 100\n", short)
        self.assertCleanExit(r)
        self.assertEqual(r.file_bytes("score.scr"), short)
        self.assertIn(OPEN_FAILED, r.events("msgbox"))
        self.assertNotIn(opened(RES.IDD_NEW_RECORD), r.events())
        self.assertIn(closed(RES.IDD_GAME, 2), r.events())

    def run_prepared(self, prepare, script, unprivileged=False):
        """Runs the game on a folder with the pictures, the table and a game one move from its end, which
        `prepare(program_dir)` may change first; `unprivileged` runs it as a user whom permissions bind."""
        workdir = tempfile.mkdtemp(prefix="zellik-scenario-")
        self.addCleanup(shutil.rmtree, workdir, True)
        program = os.path.join(workdir, "program")
        os.makedirs(os.path.join(workdir, "shots"))
        os.makedirs(program)
        for name in PICTURES:
            shutil.copyfile(os.path.join(ASSETS, name), os.path.join(program, name))
        with open(os.path.join(program, "score.scr"), "wb") as f:
            f.write(table(DELIVERED))
        with open(os.path.join(program, "lastg.sav"), "wb") as f:
            f.write(saved_game(5500))
        prefix = []
        if unprivileged:
            prefix = unprivileged_prefix()
            if prefix is None:
                self.skipTest("needs an unprivileged user")
            open_to_everyone(workdir)
        prepare(program)
        script_path = os.path.join(workdir, "script.txt")
        with open(script_path, "w") as f:
            f.write("wait 300\n" + LAST_MOVE + script)
        proc = subprocess.run(prefix + [driver_path(), "--program-dir", program, "--script", script_path, "--shots",
                               os.path.join(workdir, "shots"), "--trace", os.path.join(workdir, "trace.txt")],
                              capture_output=True, text=True, timeout=60)
        return Run(workdir, proc.returncode, proc.stdout, proc.stderr)

    def test_table_with_a_second_name_stays_whole(self):
        # Writing a table that has a second hard link would change the other name too: it is refused, the old
        # table stays as it was under both names, and the score is shown as for a game without a record.
        # The player is told that the record was not kept.
        def link(program):
            os.link(os.path.join(program, "score.scr"), os.path.join(program, "score.scr.kept"))
        r = self.run_prepared(link, "text Bob\nkey Return\nwait 100\nkey Return\nwait 100\nkey Return\nwait 100\n")
        self.assertCleanExit(r)
        self.assertEqual(r.file_bytes("score.scr"), table(DELIVERED))
        self.assertEqual(r.file_bytes("score.scr.kept"), table(DELIVERED))
        self.assertEqual([e for e in r.events() if e.startswith(("msgbox", "dialog")) and e != opened(RES.IDD_GAME)],
                         [opened(RES.IDD_NEW_RECORD), closed(RES.IDD_NEW_RECORD, 1),
                          'msgbox "The best results could not be saved." "Zellik" 16',
                          opened(RES.IDD_GAME_OVER), closed(RES.IDD_GAME_OVER, 1)])

    def test_table_that_cannot_be_written_is_refused(self):
        r = self.run_prepared(lambda program: os.chmod(os.path.join(program, "score.scr"), 0o444),
                              "key Return\nwait 100\nkey Return\nwait 100\n", unprivileged=True)
        self.assertCleanExit(r)
        self.assertEqual(r.file_bytes("score.scr"), table(DELIVERED))
        self.assertEqual(r.events("msgbox"), [OPEN_FAILED])
        self.assertNotIn(opened(RES.IDD_NEW_RECORD), r.events())


    def test_read_only_program_folder_keeps_the_table_beside_the_program(self):
        # The driver, like the build's program folder, is portable: its files stay beside it, and a folder
        # it may not write is refused as the device refused it, never swapped for the user's folder.
        workdir = tempfile.mkdtemp(prefix="zellik-scenario-")
        program = os.path.join(workdir, "program")
        xdg = os.path.join(workdir, "xdg")
        os.makedirs(program)
        os.makedirs(xdg)
        os.makedirs(os.path.join(workdir, "shots"))
        for name in PICTURES:
            shutil.copyfile(os.path.join(ASSETS, name), os.path.join(program, name))
        with open(os.path.join(program, "score.scr"), "wb") as f:
            f.write(table(DELIVERED))
        with open(os.path.join(program, "lastg.sav"), "wb") as f:
            f.write(saved_game(5500))
        script = os.path.join(workdir, "script.txt")
        with open(script, "w") as f:
            f.write("wait 300\n" + LAST_MOVE + "key Return\nwait 100\nkey Return\nwait 100\n")
        # The run happens as a user who may write the user's folder but not the program folder or its table.
        prefix = unprivileged_prefix()
        if prefix is None:
            self.skipTest("needs an unprivileged user")
        if prefix:
            for d in (workdir, xdg, os.path.join(workdir, "shots")):
                os.chmod(d, 0o777)
        else:
            os.chmod(os.path.join(program, "score.scr"), 0o444)
            os.chmod(program, 0o555)
        self.addCleanup(shutil.rmtree, workdir, True)
        self.addCleanup(os.chmod, program, 0o755)
        env = dict(os.environ, XDG_DATA_HOME=xdg, HOME=workdir)
        proc = subprocess.run(prefix + [driver_path(), "--program-dir", program, "--script", script, "--shots",
                                        os.path.join(workdir, "shots"), "--trace", os.path.join(workdir, "trace.txt")],
                              capture_output=True, text=True, timeout=60, env=env)
        r = Run(workdir, proc.returncode, proc.stdout, proc.stderr)
        self.assertCleanExit(r)
        self.assertEqual(r.events("msgbox"), [OPEN_FAILED])
        self.assertNotIn(opened(RES.IDD_NEW_RECORD), r.events())
        self.assertEqual(r.file_bytes("score.scr"), table(DELIVERED))
        self.assertEqual(os.listdir(xdg), [])


    def test_new_record_while_the_table_is_open_shows_in_it(self):
        # The table is opened from the menu during the last move; the refill ends the game under it. The new
        # record must appear in the open table, exactly as in the table shown after a new record.
        files = {name: os.path.join(ASSETS, name) for name in PICTURES}
        files["lastg.sav"] = saved_game(5500)
        files["score.scr"] = table(DELIVERED)
        name_and_table = "text Bob\nkey Return\nwait 100\nshot table\nkey Return\nwait 100\n"
        r = self.run_script(f"wait 300\ntap 74 91\nwait 50\ncommand {RES.ID_GAME_RECORDS}\nwait 1200\n"
                            + name_and_table, program_files=files)
        self.assertCleanExit(r)
        self.assertEqual([e for e in r.events("dialog ") if e != opened(RES.IDD_GAME)],
                         [opened(RES.IDD_RECORDS), opened(RES.IDD_NEW_RECORD), closed(RES.IDD_NEW_RECORD, 1),
                          closed(RES.IDD_RECORDS, 1)])
        self.assertEqual(r.file_bytes("score.scr"), table(inserted(DELIVERED, 3, b"Bob", 5500)))
        reference = self.run_script("wait 300\n" + LAST_MOVE + name_and_table, program_files=files)
        dialog = (0, 26, 212, 288)
        self.assertEqual(list(r.shot("table").crop(dialog).getdata()),
                         list(reference.shot("table").crop(dialog).getdata()))


class BestResultsCommand(ScenarioCase):
    def run_game(self, script, scores):
        files = {name: os.path.join(ASSETS, name) for name in PICTURES}
        if scores is not None:
            files["score.scr"] = scores
        return self.run_script(script, program_files=files)

    def test_menu_command_shows_the_table_and_writes_nothing(self):
        rows = list(DELIVERED)
        rows[0] = (b"ABCDEFGHIJKLMNO", 9000)  # no zero byte in the field: shown as its first 14 bytes
        rows[1] = (bytes([0xC7, 0xE5, 0xEB, 0xEB, 0xE8, 0xEA]), 7000)  # Windows-1251
        before = table(rows)
        r = self.run_game(f"wait 300\ncommand {RES.ID_GAME_RECORDS}\nwait 100\nshot table\nkey Return\nwait 100\n",
                          before)
        self.assertCleanExit(r)
        self.assertEqual(r.file_bytes("score.scr"), before)
        self.assertIn(opened(RES.IDD_RECORDS), r.events())
        self.assertIn(closed(RES.IDD_RECORDS, 1), r.events())
        self.assertEqual(r.events("msgbox"), [])
        shot = r.shot("table")
        self.assertRegionHas(shot, (20, 26 + 48, 140, 26 + 62), RECORDS_TEXT, tolerance=40)

    def test_menu_command_without_a_table_reports_and_still_shows_the_dialog(self):
        for scores in (None, table(DELIVERED)[:189]):
            with self.subTest(missing=scores is None):
                r = self.run_game(f"wait 300\ncommand {RES.ID_GAME_RECORDS}\nwait 100\nkey Return\nwait 100\n"
                                  "key Return\nwait 100\n", scores)
                self.assertCleanExit(r)
                self.assertEqual([e for e in r.events() if e.startswith(("msgbox", "dialog"))],
                                 [opened(RES.IDD_GAME), OPEN_FAILED, opened(RES.IDD_RECORDS),
                                  closed(RES.IDD_RECORDS, 1), closed(RES.IDD_GAME, 2)])
                self.assertEqual(r.file_bytes("score.scr"), scores)
                # The game screen closes, but the unfinished game is kept for the next start.
                self.assertEqual(len(r.file_bytes("lastg.sav") or b""), 156)

    def test_wide_names_stay_on_their_row_cut_at_its_end(self):
        # Twelve wide letters are wider than the name label: the row keeps its one line, "1.   " and the name,
        # and the name stops at the label's right edge, short of the score.
        rows = list(DELIVERED)
        rows[0] = (bytes([0xC6]) * 12, 9000)  # Windows-1251 for twelve Cyrillic Zhe
        rows[1] = (b"W" * 12, 7000)
        rows[2] = (b"WWWWW WWWWWW", 5000)     # a space inside the name breaks nothing either
        r = self.run_game(f"wait 300\ncommand {RES.ID_GAME_RECORDS}\nwait 100\nshot table\nkey Return\nwait 100\n",
                          table(rows))
        self.assertCleanExit(r)
        shot = r.shot("table")
        for row in (1, 2, 3):
            with self.subTest(row=row):
                top = RECORDS_CLIENT[1] + round((29 + 12 * (row - 1)) * 13 / 8)
                self.assertRegionHas(shot, (100, top, 140, top + 13), RECORDS_TEXT, tolerance=40)
                self.assertRegionLacks(shot, (142, top, 150, top + 13), RECORDS_TEXT, tolerance=60)


class HelpDialogs(ScenarioCase):
    def test_rules_and_about_open_twice_each_and_look_the_same(self):
        files = {name: os.path.join(ASSETS, name) for name in PICTURES}
        script = "wait 300\n"
        for n in range(2):
            script += f"command {RES.ID_HELP_RULES}\nwait 50\nshot rules{n}\nkey Escape\nwait 50\n"
            script += f"command {RES.ID_HELP_ABOUT}\nwait 50\nshot about{n}\nkey Escape\nwait 50\n"
        r = self.run_script(script, program_files=files)
        self.assertCleanExit(r)
        self.assertEqual(r.events(f"dialog close {RES.IDD_RULES}"), [closed(RES.IDD_RULES, 2)] * 2)
        self.assertEqual(r.events(f"dialog close {RES.IDD_ABOUT}"), [closed(RES.IDD_ABOUT, 2)] * 2)
        for name in ("rules", "about"):
            self.assertEqual(list(r.shot(name + "0").getdata()), list(r.shot(name + "1").getdata()), name)
        # The rules picture fills the work area from its top-left corner, unscaled.
        rules = r.shot("rules0")
        self.assertRegionMatches(rules, (0, 26, 240, 294), os.path.join(ASSETS, "howto.gif"), ref_origin=(0, 0))


class Numbers(ScenarioCase):
    """A number too long for its label shows its first digits and is cut at the label's right edge.

    Each label is shown for a base number, one that differs only in its first digit and one that differs only
    in its last: the first must change the label, the last (cut off) must not."""

    FILES = {name: os.path.join(ASSETS, name) for name in PICTURES}
    # The label boxes in device pixels, with a margin; what lies around a label is the same in every run.
    GAME_REMOVED = (76, 247, 116, 266)
    GAME_SCORE = (169, 247, 209, 266)
    GAME_OVER_SCORE = (85, 134, 131, 156)
    RECORDS_SCORE = (138, 71, 190, 91)

    def game_screen(self, number):
        save = struct.pack("<39i", *BOARD, number, number, 30)
        r = self.run_script("wait 300\nshot game\n", program_files=dict(self.FILES, **{"lastg.sav": save}))
        self.assertCleanExit(r)
        return r.shot("game")

    def game_over(self, number):
        # Every record beats the score, so the game ends in the game-over dialog.
        files = dict(self.FILES, **{"lastg.sav": saved_game(number), "score.scr": table([(b"Top", 2**31 - 1)] * 10)})
        r = self.run_script("wait 300\n" + LAST_MOVE + "shot over\nkey Return\nwait 100\n", program_files=files)
        self.assertCleanExit(r)
        self.assertIn(opened(RES.IDD_GAME_OVER), r.events())
        return r.shot("over")

    def records(self, number):
        files = dict(self.FILES, **{"score.scr": table([(b"Ada", number)] + DELIVERED[1:])})
        r = self.run_script(f"wait 300\ncommand {RES.ID_GAME_RECORDS}\nwait 100\nshot table\nkey Return\nwait 100\n",
                            program_files=files)
        self.assertCleanExit(r)
        return r.shot("table")

    def test_every_number_keeps_its_first_digits(self):
        cases = [
            ("removed count", self.game_screen, self.GAME_REMOVED, (100000000, 900000000, 100000009)),
            ("score", self.game_screen, self.GAME_SCORE, (100000000, 900000000, 100000009)),
            ("game-over score", self.game_over, self.GAME_OVER_SCORE, (100000000, 900000000, 100000009)),
            ("best result", self.records, self.RECORDS_SCORE, (2147483647, 1147483647, 2147483640)),
            ("negative best result", self.records, self.RECORDS_SCORE, (-2147483648, -1147483648, -2147483640)),
        ]
        for name, show, box, (base, first, last) in cases:
            with self.subTest(name):
                base_label = show(base).crop(box).tobytes()
                self.assertNotEqual(show(first).crop(box).tobytes(), base_label, "the first digit is not shown")
                self.assertEqual(show(last).crop(box).tobytes(), base_label, "the label is not cut at its end")


if __name__ == "__main__":
    unittest.main()
