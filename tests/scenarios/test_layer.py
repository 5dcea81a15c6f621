# SPDX-License-Identifier: MIT
"""Scenario tests of the window layer, the command bar and the headless driver, run on the demonstration."""

import os
import subprocess
import tempfile
import unittest

from harness import RES, ScenarioCase, driver_path

WHITE = 0xFFFFFF
GREY = 0xC0C0C0
NAVY = 0x000080
YELLOW = 0xFFFF00
GREEN = 0x008000
BLUE = 0x0000FF

# Device rectangles of the demonstration dialog (client origin at device (0, 26)).
PARENT_LABEL = (6, 33, 120, 53)
REFLECT_LABEL = (126, 33, 234, 53)
EDIT = (6, 85, 150, 105)
PAD = (6, 189, 234, 254)
BUTTON = (156, 81)  # top-left of the bitmap button
POPUP = (30, 91, 210, 205)
POPUP_OK = (91, 157, 151, 183)
# The command bar: "Игра" opens from x 0; "Помощь" follows it.
GAME_BUTTON = (8, 306)
HELP_BUTTON = (60, 306)
# Items of the "Игра" drop-down (items 20 px, separator 6 px, 1-px border, opening upwards from y 294).
GAME_MENU_TOP = 294 - (2 + 20 + 6 + 20 + 20)
ITEM_NEW = (20, GAME_MENU_TOP + 1 + 10)
ITEM_RECORDS = (20, GAME_MENU_TOP + 1 + 20 + 6 + 10)
ITEM_EXIT = (20, GAME_MENU_TOP + 1 + 20 + 6 + 20 + 10)
HELP_MENU_TOP = 294 - (2 + 20 + 20)
ITEM_RULES = (HELP_BUTTON[0], HELP_MENU_TOP + 1 + 10)


def tap(point):
    return f"tap {point[0]} {point[1]}\n"


def tap_box(x, y):
    """The box the demonstration opens for a tap that reached its dialog, with the point in client coordinates."""
    return f'msgbox "Касание {x}, {y - 26}" "Демо" 0'


class DriverExit(ScenarioCase):
    def test_script_running_out_ends_without_ok(self):
        r = self.run_script("# nothing but time\n\nwait 2500\n")
        self.assertCleanExit(r)
        self.assertEqual(r.trace[0], (0, "dialog open 9001"))
        # The device was switched off: no OK, no close of the dialog.
        self.assertEqual(r.events("dialog close"), [])
        self.assertEqual([t for t, e in r.trace if e == f"sound {RES.IDR_SOUND_REFILL}"], [1000, 2000])
        self.assertEqual(r.trace[-1][0], 2500)

    def test_bad_line_exits_2_naming_it(self):
        r = self.run_script("wait 10\n# a comment\ntap 1\nwait 10\n")
        self.assertEqual(r.returncode, 2)
        self.assertIn("line 3", r.stderr)
        self.assertEqual(r.trace, [(0, "exit 2")])

    def test_script_running_out_inside_a_message_box(self):
        r = self.run_script(f"wait 100\ncommand {RES.ID_HINT}\nwait 1000\n")
        self.assertCleanExit(r)
        self.assertEqual(r.events("dialog close"), [])
        self.assertEqual(r.trace[-1], (1100, "exit 0"))

    def test_bad_command_line_or_folder_exits_2(self):
        for args in ([], ["--program-dir"], ["--program-dir", "/nonexistent/zellik"], ["--program-dir", "/tmp", "--fast"]):
            proc = subprocess.run([driver_path(), *args], input="", capture_output=True, text=True, timeout=30)
            self.assertEqual(proc.returncode, 2, args)
            self.assertIn("zellik-headless", proc.stderr)

    def test_script_from_standard_input(self):
        with tempfile.TemporaryDirectory() as folder:
            trace = os.path.join(folder, "trace.txt")
            proc = subprocess.run([driver_path(), "--program-dir", folder, "--trace", trace],
                                  input="wait 1000\ncommand 1\n", capture_output=True, text=True, timeout=30)
            self.assertEqual(proc.returncode, 0, proc.stderr)
            with open(trace, encoding="utf-8") as f:
                self.assertEqual(f.read().splitlines()[-3:],
                                 [f"T=1000 sound {RES.IDR_SOUND_REFILL}", "T=1000 dialog close 9001 1", "T=1000 exit 0"])

    def test_unwritable_shot_exits_1(self):
        r = self.run_script("wait 10\nshot x\n", args=["--shots", "/nonexistent/zellik"])
        self.assertEqual(r.returncode, 1)
        self.assertIn("line 2", r.stderr)
        self.assertEqual(r.trace[-1], (10, "exit 1"))

    def test_trace_that_cannot_be_written_whole_exits_1(self):
        # The trace opens but no line reaches the disk: a run whose record is lost is no clean run.
        with tempfile.TemporaryDirectory() as folder:
            proc = subprocess.run([driver_path(), "--program-dir", folder, "--trace", "/dev/full"],
                                  input="wait 1000\ncommand 1\n", capture_output=True, text=True, timeout=30)
        self.assertEqual(proc.returncode, 1, proc.stderr)
        self.assertIn("/dev/full", proc.stderr)

    def test_same_script_same_run(self):
        script = ("wait 900\n" + tap(GAME_BUTTON) + "shot a\n" + tap(ITEM_NEW)
                  + f"wait 3100\nshot b\ncommand {RES.ID_HINT}\n")
        first, second = self.run_script(script), self.run_script(script)
        self.assertEqual(first.trace, second.trace)
        for name in ("a", "b"):
            self.assertEqual(first.shot(name).tobytes(), second.shot(name).tobytes(), name)

    def test_ok_command_ends_the_program(self):
        r = self.run_script("wait 1200\ncommand 1\nwait 5000\n")
        self.assertCleanExit(r)
        self.assertEqual(r.time_of("dialog close 9001 1"), 1200)
        self.assertEqual(r.trace[-1], (1200, "exit 0"))

    def test_no_sound_device_refuses_cues(self):
        r = self.run_script("wait 1500\nkey Return\nwait 1000\n", args=["--no-sound-device"])
        self.assertCleanExit(r)
        self.assertEqual(r.events("sound"), [])
        self.assertEqual(r.trace[1], (1000, 'msgbox "No sound" "Демо" 16'))
        self.assertEqual(len(r.events("msgbox")), 1)


class Timers(ScenarioCase):
    def test_timers_keep_firing_during_a_message_box(self):
        r = self.run_script(f"wait 500\ncommand {RES.ID_HINT}\nwait 2600\nkey Return\nwait 1000\ncommand 1\n")
        self.assertCleanExit(r)
        self.assertEqual(r.time_of('msgbox "Подсказка" "Zellik" 0'), 500)
        self.assertEqual([t for t, e in r.trace if e == f"sound {RES.IDR_SOUND_REFILL}"], [1000, 2000, 3000, 4000])

    def test_timer_brings_the_toolbar_button(self):
        r = self.run_script("wait 2900\nshot before\nwait 200\nshot after\n")
        self.assertCleanExit(r)
        before, after = r.shot("before"), r.shot("after")
        # Only the menu buttons before the third tick; then the hint image beside them.
        self.assertRegionColour(before, (100, 296, 240, 318), GREY)
        self.assertRegionLacks(after, (0, 294, 240, 320), NAVY)
        changed = [x for x in range(240) if any(after.getpixel((x, y)) != before.getpixel((x, y)) for y in range(294, 320))]
        self.assertTrue(changed, "no toolbar button appeared")
        self.assertLessEqual(max(changed) - min(changed), 16)
        # Tapping the image sends the hint command to the dialog.
        x = (min(changed) + max(changed)) // 2
        r2 = self.run_script(f"wait 3100\ntap {x} 306\nwait 10\n")
        self.assertEqual(r2.time_of('msgbox "Подсказка" "Zellik" 0'), 3100)


class Windows(ScenarioCase):
    def test_modal_dialog_over_another(self):
        script = (
            "wait 100\n" + tap(GAME_BUTTON) + tap(ITEM_RECORDS) + "wait 100\nshot popup\n"
            # Taps outside the top dialog go nowhere, also on the command bar.
            + tap((120, 240)) + tap(GAME_BUTTON) + "wait 1000\nshot still\n"
            + tap((121, 170)) + "wait 10\n" + tap((120, 240)) + "key Return\ncommand 1\n"
        )
        r = self.run_script(script)
        self.assertCleanExit(r)
        # A caption-less bordered pop-up keeps its template rectangle (like the game-over dialog).
        popup = r.shot("popup")
        self.assertRegionColour(popup, (POPUP[0], POPUP[1], POPUP[2], POPUP[1] + 1), 0x000000)
        self.assertRegionHas(popup, POPUP_OK, GREY)
        self.assertEqual(r.events("dialog"), ["dialog open 9001", "dialog open 9002", "dialog close 9002 1", "dialog close 9001 1"])
        self.assertEqual(r.events("msgbox"), [tap_box(120, 240)])
        self.assertEqual(r.time_of(tap_box(120, 240)), 1210)
        # No menu opened under the pop-up.
        self.assertRegionColour(r.shot("still"), (0, GAME_MENU_TOP, 30, POPUP[1]), WHITE)
        self.assertRegionColour(r.shot("still"), (0, POPUP[3], 100, 294), WHITE)
        # The window below kept its timer running while the pop-up was open.
        self.assertIn(1000, [t for t, e in r.trace if e == f"sound {RES.IDR_SOUND_REFILL}"])

    def test_tap_through_a_static_reaches_the_dialog_in_client_points(self):
        r = self.run_script(tap((60, 95)) + tap((120, 240)) + "key Return\n" + tap((7, 27)) + "key Return\n")
        self.assertCleanExit(r)
        # The edit keeps its tap; the big label lets it through; the dialog's own corner too.
        self.assertEqual(r.events("msgbox"), [tap_box(120, 240), tap_box(7, 27)])

    def test_colour_answered_by_the_parent_and_reflected(self):
        r = self.run_script("wait 10\nshot colours\n")
        img = r.shot("colours")
        x0, y0, x1, y1 = PARENT_LABEL
        self.assertRegionColour(img, (x0, y1 - 3, x1, y1), YELLOW)
        self.assertRegionHas(img, PARENT_LABEL, BLUE, tolerance=40)
        x0, y0, x1, y1 = REFLECT_LABEL
        self.assertRegionColour(img, (x0, y1 - 3, x1, y1), GREEN)
        self.assertRegionHas(img, REFLECT_LABEL, WHITE, tolerance=40)
        # A static that nobody colours is white with black text.
        self.assertRegionColour(img, (PAD[0], PAD[3] - 10, PAD[2], PAD[3]), WHITE)
        self.assertRegionHas(img, PAD, 0x000000, tolerance=40)

    def test_bitmap_button_shows_its_picture_and_sends_its_command(self):
        r = self.run_script("wait 10\nshot button\n" + tap((BUTTON[0] + 37, BUTTON[1] + 11)) + "wait 10\n")
        self.assertCleanExit(r)
        self.assertEqual(r.events("msgbox"), ['msgbox "Кнопка нажата" "Демо" 0'])
        img = r.shot("button")
        # Sized to its 75x22 picture from its template corner; the dialog's white around it.
        self.assertRegionLacks(img, (BUTTON[0], BUTTON[1], BUTTON[0] + 75, BUTTON[1] + 22), WHITE)
        self.assertRegionColour(img, (BUTTON[0], BUTTON[1] + 22, BUTTON[0] + 75, BUTTON[1] + 24), WHITE)
        self.assertRegionColour(img, (BUTTON[0] + 75, BUTTON[1], BUTTON[0] + 77, BUTTON[1] + 22), WHITE)

    def test_edit_receives_text_and_keys(self):
        script = (
            tap((60, 95)) + "text Привет мир\nkey Home\nkey Delete\nkey End\nkey BackSpace\ntext !\n"
            f"key Left\nkey Left\ntext \U0001F600\ncommand {RES.ID_HELP_RULES}\nkey Return\n"
        )
        r = self.run_script(script)
        self.assertCleanExit(r)
        self.assertEqual(r.events("msgbox"), ['msgbox "ривет м\U0001F600и!" "Текст" 0'])

    def test_edit_keeps_to_its_limit(self):
        r = self.run_script(tap((60, 95)) + f"text abcdefghijklmnopq\ncommand {RES.ID_HELP_RULES}\n")
        self.assertEqual(r.events("msgbox"), ['msgbox "abcdefghijkl" "Текст" 0'])


class CommandBar(ScenarioCase):
    def test_menu_opens_upwards_and_sends_its_item(self):
        r = self.run_script("wait 10\nshot closed\n" + tap(GAME_BUTTON) + "shot open\n" + tap(ITEM_EXIT) + "wait 10\n")
        self.assertCleanExit(r)
        self.assertEqual(r.time_of("dialog close 9001 1"), 10)
        closed, opened = r.shot("closed"), r.shot("open")
        self.assertRegionColour(closed, (0, 294, 240, 296), GREY)
        self.assertRegionHas(closed, (0, 294, 40, 320), 0x000000, tolerance=60)
        # The drop-down: bordered, its top edge 68 px above the bar, black text on white.
        self.assertRegionColour(opened, (0, GAME_MENU_TOP, 60, GAME_MENU_TOP + 1), 0x000000)
        self.assertRegionColour(opened, (1, ITEM_RECORDS[1] - 9, 4, ITEM_RECORDS[1] + 9), WHITE)
        self.assertRegionHas(opened, (8, ITEM_RECORDS[1] - 9, 100, ITEM_RECORDS[1] + 9), 0x000000, tolerance=60)
        separator = GAME_MENU_TOP + 1 + 20
        self.assertRegionColour(opened, (3, separator + 3, 60, separator + 4), 0x808080)
        self.assertRegionColour(opened, (3, separator, 60, separator + 3), WHITE)
        # Its button shows pressed while it is open.
        self.assertRegionHas(opened, (0, 294, 30, 320), NAVY)
        self.assertRegionColour(closed, (0, GAME_MENU_TOP - 1, 240, GAME_MENU_TOP), WHITE)

    def test_second_menu_item_command(self):
        r = self.run_script(tap(HELP_BUTTON) + tap(ITEM_RULES) + "wait 10\n")
        self.assertCleanExit(r)
        self.assertEqual(r.events("msgbox"), ['msgbox "" "Текст" 0'])

    def test_tap_outside_closes_and_is_consumed(self):
        r = self.run_script("wait 10\nshot before\n" + tap(GAME_BUTTON) + tap((120, 240)) + "wait 10\nshot after\n"
                            + tap(ITEM_EXIT) + "wait 10\n")
        self.assertCleanExit(r)
        after = r.shot("after")
        self.assertRegionMatches(after, (0, 150, 240, 320), os.path.join(r.shots_dir, "before.png"))
        self.assertRegionColour(after, (0, GAME_MENU_TOP, 100, GAME_MENU_TOP + 1), WHITE)
        # The outside tap went nowhere; the menu is gone, so a tap where "Выход" was reaches the dialog.
        self.assertEqual(r.events("msgbox"), [tap_box(*ITEM_EXIT)])
        self.assertEqual(r.events("dialog close"), [])

    def test_menu_closes_before_a_message_box_opens(self):
        script = "wait 900\n" + tap(GAME_BUTTON) + "wait 200\nshot box\nkey Return\n" + tap(ITEM_EXIT) + "wait 10\nshot after\n"
        r = self.run_script(script, args=["--no-sound-device"])
        self.assertCleanExit(r)
        self.assertEqual(r.events("msgbox"), ['msgbox "No sound" "Демо" 16', tap_box(*ITEM_EXIT)])
        self.assertEqual(r.time_of('msgbox "No sound" "Демо" 16'), 1000)
        self.assertEqual(r.events("dialog close"), [])
        self.assertRegionColour(r.shot("after"), (0, GAME_MENU_TOP, 100, GAME_MENU_TOP + 1), WHITE)


if __name__ == "__main__":
    unittest.main()
