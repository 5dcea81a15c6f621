#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Makes the README's screenshots with the headless driver: the game screen and every secondary dialog, in the
original Russian (docs/screenshots/) and in each other language the build has (docs/screenshots/<code>/).

Run by hand after a build:  /usr/bin/python3 tools/screenshots/make_screenshots.py [BUILD_DIR]
"""

import os
import shutil
import struct
import subprocess
import sys
import tempfile

TOP = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(TOP, "build", "test"))
PROGRAM = os.path.join(BUILD, "program")
DRIVER = os.path.join(PROGRAM, "zellik-headless")
OUT = os.path.join(TOP, "docs", "screenshots")

sys.path.insert(0, os.path.join(TOP, "tests", "scenarios"))
from board_geometry import cell_origin  # noqa: E402
from harness import RES  # noqa: E402

# A full board without equal neighbours; the tile at (1, 1) swaps with (0, 0) and matches nothing, so the
# refill that follows finds no empty cell and the game ends.
FULL_BOARD = [((r * 3 + c) % 8) + 1 for r in range(6) for c in range(6)]
LAST_MOVE = "wait 300\ntap %d %d\nwait 1200\n" % tuple(v + 15 for v in cell_origin(7))


def delivered(folder, names):
    """What copytree leaves out: all but the pictures, the table, the catalogues and the language folders."""
    return [n for n in names if not (n.endswith((".jpg", ".png", ".gif", ".mo")) or n == "score.scr"
                                     or os.path.isdir(os.path.join(folder, n)))]


def languages():
    """The languages beside the original: each folder of the program folder with a catalogue."""
    return sorted(n for n in os.listdir(PROGRAM) if os.path.isfile(os.path.join(PROGRAM, n, "zellik.mo")))


def run(script, save=None, lang=None):
    with tempfile.TemporaryDirectory() as work:
        folder = os.path.join(work, "program")
        shots = os.path.join(work, "shots")
        os.mkdir(shots)
        shutil.copytree(PROGRAM, folder, ignore=delivered)
        if save is not None:
            with open(os.path.join(folder, "lastg.sav"), "wb") as f:
                f.write(struct.pack("<39i", *save))
        options = ["--lang", lang] if lang else []
        subprocess.run([DRIVER, "--program-dir", folder, "--shots", shots, *options], input=script.encode(), check=True)
        out = os.path.join(OUT, lang) if lang else OUT
        os.makedirs(out, exist_ok=True)
        for name in os.listdir(shots):
            shutil.copy(os.path.join(shots, name), os.path.join(out, name))


def main():
    os.makedirs(OUT, exist_ok=True)
    for lang in [None] + languages():
        screens(lang)


def screens(lang):
    with open(os.path.join(TOP, "tests", "scenarios", "game", "screenshot.txt")) as f:
        run(RES.expand(f.read()), lang=lang)
    # 3400 takes place 2 of the delivered table; the table follows the new record.
    run(LAST_MOVE + "text Alexandra\nshot dialog_new_record\nkey Return\nwait 100\nshot dialog_records\n"
        "key Return\n", FULL_BOARD + [3400, 40, 30], lang)
    # 45 earns no place: the game-over dialog.
    run(LAST_MOVE + "shot dialog_game_over\nkey Return\n", FULL_BOARD + [45, 9, 30], lang)
    run(f"wait 300\ncommand {RES.ID_HELP_RULES}\nwait 50\nshot dialog_rules\nkey Escape\nwait 50\n"
        f"command {RES.ID_HELP_ABOUT}\nwait 50\nshot dialog_about\nkey Escape\n", lang=lang)


if __name__ == "__main__":
    main()
