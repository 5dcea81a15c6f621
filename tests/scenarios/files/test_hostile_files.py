# SPDX-License-Identifier: MIT
"""Hostile files in the program folder, one class each, and faults while saving: each gives its clean outcome."""

import os
import resource
import shlex
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import unittest

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "game"))

import harness  # noqa: E402
from harness import RES, unreadable_box  # noqa: E402
from game_model import board_with, cell_origin, opening_board, save_bytes  # noqa: E402
from test_game import DELIVERED, FULL_BOARD, SWAP_CELL, read_board, tap  # noqa: E402

ASSETS = os.path.join(HERE, "..", "..", "..", "assets")
OPEN_FAILED = 'msgbox "File could not be opened,\\n reinstall program, please" "Zellik" 0'
NOT_SAVED = 'msgbox "The game could not be saved." "Zellik" 16'
TABLE_NOT_SAVED = 'msgbox "The best results could not be saved." "Zellik" 16'
GAME = save_bytes(board_with({14: 2, 16: 2, 0: 1}), score=35, removed=4, moves=7)
HUGE = 64 << 30
with open(os.path.join(ASSETS, "arrow2.png"), "rb") as _f:
    DAMAGED_PNG = _f.read()[:60]  # a sparse 64 GiB file takes a few blocks


def delivered_table():
    with open(os.path.join(ASSETS, "score.scr"), "rb") as f:
        return f.read()


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def make_huge(path, head):
    with open(path, "wb") as f:
        f.write(head)
        f.truncate(HUGE)


class HostileCase(harness.ScenarioCase):
    """Runs the driver over a program folder of the delivered files with one file made hostile."""

    def folder(self):
        workdir = tempfile.mkdtemp(prefix="zellik-hostile-")
        self.addCleanup(shutil.rmtree, workdir, True)
        program = os.path.join(workdir, "program")
        os.makedirs(program)
        for name in DELIVERED:
            shutil.copyfile(os.path.join(ASSETS, name), os.path.join(program, name))
        return workdir, program

    def run_driver(self, workdir, program, script, timeout=15, args=(), prefix=(), preexec_fn=None):
        script_path = os.path.join(workdir, "script.txt")
        with open(script_path, "w", encoding="utf-8") as f:
            f.write(script)
        shots = os.path.join(workdir, "shots")
        os.makedirs(shots, exist_ok=True)
        trace = os.path.join(workdir, "trace.txt")
        if os.path.exists(trace):
            os.remove(trace)
        cmd = [*prefix, harness.driver_path(), "--program-dir", program, "--script", script_path, "--shots", shots,
               "--trace", trace, *args]
        # A hang is a failure, not a stuck test: the run is killed at its timeout.
        proc = subprocess.run(cmd, capture_output=True, text=True, timeout=timeout, preexec_fn=preexec_fn)
        result = harness.Run(workdir, proc.returncode, proc.stdout, proc.stderr)
        result.program_dir = program
        return result


    def as_a_player(self, workdir):
        """The command prefix that runs the driver as an unprivileged user, for whom permissions bind."""
        if os.geteuid() != 0:
            return []
        if not shutil.which("setpriv"):
            self.skipTest("needs an unprivileged user")
        for folder, _, _ in os.walk(workdir):
            os.chmod(folder, 0o777)
        return ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"]


class LastGame(HostileCase):
    """Hostile "lastg.sav": the start never hangs, a damaged one gives way, one that cannot be read is named at
    start and left as it is, and nothing is written through it."""

    def start(self, make, script="wait 150\nshot board\n"):
        workdir, program = self.folder()
        make(os.path.join(program, "lastg.sav"), workdir)
        result = self.run_driver(workdir, program, script)
        self.assertCleanExit(result)
        return result, program, workdir

    def test_damaged_files_give_way_to_a_new_game(self):
        cases = {
            "empty": b"",
            "short": GAME[:100],
            "cell out of range": save_bytes(board_with({14: 12})),
            "no tile": save_bytes([0] * 36, score=5),
            "count out of range": save_bytes(board_with({14: 2}), removed=-7),
        }
        for what, data in cases.items():
            with self.subTest(what):
                def write(path, _):
                    with open(path, "wb") as f:
                        f.write(data)
                result, program, _ = self.start(write)
                self.assertEqual(read_board(result.shot("board")), opening_board())
                self.assertEqual(result.events("msgbox"), [])
                self.assertEqual(result.file_bytes("lastg.sav"), save_bytes(opening_board()))

    def test_long_and_huge_sparse_files_restore_their_first_156_bytes(self):
        for what in ("long", "huge sparse"):
            with self.subTest(what):
                def write(path, _):
                    if what == "long":
                        with open(path, "wb") as f:
                            f.write(GAME + b"\xff" * 5000)
                    else:
                        make_huge(path, GAME)
                size = len(GAME) + 5000 if what == "long" else HUGE
                result, program, _ = self.start(write)
                self.assertEqual(read_board(result.shot("board")), board_with({14: 2, 16: 2, 0: 1}))
                # No turn came to rest: the file stays as it was until one does.
                self.assertEqual(os.path.getsize(os.path.join(program, "lastg.sav")), size)

    def test_link_is_neither_read_nor_written_through(self):
        def link(path, workdir):
            with open(os.path.join(workdir, "elsewhere"), "wb") as f:
                f.write(GAME)
            os.symlink(os.path.join(workdir, "elsewhere"), path)
        result, program, workdir = self.start(link, "wait 50\nkey Return\nwait 150\nshot board\ncommand 1\nkey Return\n")
        self.assertEqual(read_board(result.shot("board")), opening_board())
        # The start says the save cannot be read; leaving cannot replace a link: the player is told again, and
        # the file it names keeps its bytes.
        path = os.path.join(program, "lastg.sav")
        self.assertEqual(result.events("msgbox"), [unreadable_box(path, "Too many levels of symbolic links"), NOT_SAVED])
        self.assertTrue(os.path.islink(os.path.join(program, "lastg.sav")))
        with open(os.path.join(workdir, "elsewhere"), "rb") as f:
            self.assertEqual(f.read(), GAME)

    def test_fifo_and_folder_do_not_hang_or_break_the_start(self):
        for what in ("fifo", "folder"):
            with self.subTest(what):
                def make(path, _):
                    os.mkfifo(path) if what == "fifo" else os.makedirs(path)
                result, program, _ = self.start(make, "wait 50\nkey Return\nwait 150\nshot board\ncommand 1\nkey Return\n")
                self.assertEqual(read_board(result.shot("board")), opening_board())
                reason = "Not a regular file" if what == "fifo" else "Is a directory"
                path = os.path.join(program, "lastg.sav")
                self.assertEqual(result.events("msgbox"), [unreadable_box(path, reason), NOT_SAVED])
                self.assertEqual(os.path.isdir(path), what == "folder")


    def test_unreadable_save_is_named_at_start_and_left_as_it_is(self):
        workdir, program = self.folder()
        path = os.path.join(program, "lastg.sav")
        write(path, GAME)
        os.chmod(path, 0)
        os.makedirs(os.path.join(workdir, "shots"))
        prefix = self.as_a_player(workdir)
        # The start's box, a new game's turn that comes to rest, and leaving, which cannot write the file.
        script = "wait 50\nkey Return\nwait 150\nshot board\n%s\nwait 1000\ncommand 1\nkey Return\n" % tap(0)
        result = self.run_driver(workdir, program, script, prefix=prefix)
        self.assertCleanExit(result)
        self.assertEqual(read_board(result.shot("board")), opening_board())
        self.assertEqual(result.events("msgbox"), [unreadable_box(path, "Permission denied"), NOT_SAVED])
        self.assertEqual(os.stat(path).st_mode & 0o7777, 0)
        with open(path, "rb") as f:
            self.assertEqual(f.read(), GAME)

    def test_new_save_takes_the_usual_mode_within_the_umask(self):
        for mask, mode in ((0o022, 0o644), (0o077, 0o600)):
            with self.subTest(umask=oct(mask)):
                workdir, program = self.folder()
                result = self.run_driver(workdir, program, "wait 150\ncommand 1\n", preexec_fn=lambda: os.umask(mask))
                self.assertCleanExit(result)
                self.assertEqual(os.stat(os.path.join(program, "lastg.sav")).st_mode & 0o7777, mode)


def folder_box(folder, reason):
    return ('msgbox "The folder for the game\'s files cannot be used:\\n%s\\n%s\\nThe game plays, but keeps nothing." '
            '"Zellik" 16' % (folder, reason))


def unguarded_box(path):
    return 'msgbox "Zellik cannot make sure that it runs only once:\\n%s\\ncannot be replaced." "Zellik" 16' % path


class DataFolder(HostileCase):
    """A data folder that cannot be used is named once at start; a lock file that is no file is replaced."""

    PLAY = "wait 50\nkey Return\nwait 150\nshot board\ncommand 1\nkey Return\n"

    def run_in_users_folder(self, workdir, program, env, prefix=()):
        script_path = os.path.join(workdir, "script.txt")
        with open(script_path, "w") as f:
            f.write(self.PLAY)
        shots = os.path.join(workdir, "shots")
        os.makedirs(shots, exist_ok=True)
        os.chmod(shots, 0o777)
        trace = os.path.join(workdir, "trace.txt")
        cmd = [*prefix, harness.driver_path(), "--program-dir", program, "--script", script_path, "--shots", shots,
               "--trace", trace, "--users-folder"]
        base = {k: v for k, v in os.environ.items() if k not in ("XDG_DATA_HOME", "HOME")}
        proc = subprocess.run(cmd, capture_output=True, text=True, timeout=15, env=dict(base, **env))
        result = harness.Run(workdir, proc.returncode, proc.stdout, proc.stderr)
        self.assertCleanExit(result)
        self.assertEqual(read_board(result.shot("board")), opening_board())
        return result

    def test_unusable_users_folder_is_named_at_start_and_the_game_plays(self):
        workdir, program = self.folder()
        plain = os.path.join(workdir, "plain")
        write(plain, b"x")
        result = self.run_in_users_folder(workdir, program, {"XDG_DATA_HOME": plain, "HOME": workdir})
        self.assertEqual(result.events("msgbox"), [folder_box(plain + "/zellik/", "Not a directory"), NOT_SAVED])
        with open(plain, "rb") as f:
            self.assertEqual(f.read(), b"x")

    def test_users_folder_that_may_not_be_written_is_named_at_start(self):
        for what in ("data folder", "home is the root"):
            with self.subTest(what):
                workdir, program = self.folder()
                closed = os.path.join(workdir, "closed")
                os.makedirs(os.path.join(closed, "zellik"))
                prefix = self.as_a_player(workdir)
                if not prefix and os.geteuid() == 0:
                    self.skipTest("needs an unprivileged user")
                os.chmod(os.path.join(closed, "zellik"), 0o555)
                env, folder = ({"XDG_DATA_HOME": closed, "HOME": workdir}, closed + "/zellik/") if what == "data folder" \
                    else ({"HOME": "/"}, "/.local/share/zellik/")
                result = self.run_in_users_folder(workdir, program, env, prefix=prefix)
                self.assertEqual(result.events("msgbox"), [folder_box(folder, "Permission denied"), NOT_SAVED])

    def test_lock_file_that_is_no_file_is_replaced(self):
        for what in ("link", "fifo", "folder"):
            with self.subTest(what):
                workdir, program = self.folder()
                lock = os.path.join(program, "zellik.lock")
                elsewhere = os.path.join(workdir, "elsewhere")
                write(elsewhere, b"keep")
                {"link": lambda: os.symlink(elsewhere, lock), "fifo": lambda: os.mkfifo(lock),
                 "folder": lambda: os.makedirs(lock)}[what]()
                result = self.run_driver(workdir, program, "wait 150\nshot board\n")
                self.assertCleanExit(result)
                self.assertEqual(result.events("msgbox"), [])
                self.assertTrue(os.path.isfile(lock) and not os.path.islink(lock))
                with open(elsewhere, "rb") as f:
                    self.assertEqual(f.read(), b"keep")

    def test_lock_that_cannot_be_replaced_is_named_and_the_game_plays(self):
        workdir, program = self.folder()
        lock = os.path.join(program, "zellik.lock")
        os.makedirs(os.path.join(lock, "inside"))
        result = self.run_driver(workdir, program, "wait 50\nkey Return\nwait 150\nshot board\n")
        self.assertCleanExit(result)
        self.assertEqual(result.events("msgbox"), [unguarded_box(lock)])
        self.assertEqual(read_board(result.shot("board")), opening_board())
        self.assertTrue(os.path.isdir(os.path.join(lock, "inside")))


class PathBytes(HostileCase):
    """Folders named in another encoding are used by their exact bytes, never through a UTF-8 reading of them."""

    NAME = os.fsdecode(b"\xc8\xe3\xf0\xfb")  # Windows-1251 for a Russian word, not UTF-8

    def test_program_folder_in_another_encoding_shows_saves_and_restores(self):
        workdir = tempfile.mkdtemp(prefix="zellik-bytes-")
        self.addCleanup(shutil.rmtree, workdir, True)
        program = os.path.join(workdir, self.NAME)
        os.makedirs(program)
        for name in DELIVERED:
            shutil.copyfile(os.path.join(ASSETS, name), os.path.join(program, name))
        left = self.run_driver(workdir, program, "wait 150\nshot board\ncommand 1\n")
        self.assertCleanExit(left)
        self.assertEqual(read_board(left.shot("board")), opening_board())
        self.assertEqual(left.file_bytes("lastg.sav"), save_bytes(opening_board()))
        back = self.run_driver(workdir, program, "%s\nwait 1000\nshot board\n" % tap(0))
        self.assertCleanExit(back)
        self.assertNotEqual(read_board(back.shot("board")), opening_board(), "the restored game did not play on")
        self.assertEqual(sorted(os.listdir(workdir)), sorted([self.NAME, "script.txt", "shots", "trace.txt"]))

    def test_users_folder_in_another_encoding_is_used_by_its_bytes(self):
        workdir, program = self.folder()
        xdg = os.path.join(workdir, self.NAME)
        script = os.path.join(workdir, "script.txt")
        with open(script, "w") as f:
            f.write("wait 150\ncommand 1\n")
        env = dict(os.environ, XDG_DATA_HOME=xdg, HOME=workdir)
        proc = subprocess.run([harness.driver_path(), "--program-dir", program, "--script", script, "--users-folder",
                               "--shots", workdir], capture_output=True, text=True, timeout=15, env=env)
        self.assertEqual(proc.returncode, 0, proc.stderr)
        with open(os.path.join(xdg, "zellik", "lastg.sav"), "rb") as f:
            self.assertEqual(f.read(), save_bytes(opening_board()))
        self.assertEqual(sorted(os.listdir(os.path.join(xdg, "zellik"))), ["lastg.sav", "zellik.lock"])
        self.assertEqual(sorted(os.listdir(workdir)), sorted([self.NAME, "program", "script.txt"]))


class ScoreTable(HostileCase):
    """Hostile "score.scr" for the best-results command and for a new record."""

    def records_command(self, make):
        workdir, program = self.folder()
        path = os.path.join(program, "score.scr")
        os.remove(path)
        make(path, workdir)
        result = self.run_driver(workdir, program, RES.expand("wait 150\ncommand ID_GAME_RECORDS\nkey Return\nwait 50\nkey Return\n"))
        self.assertCleanExit(result)
        return result, program, workdir

    def test_unusable_tables_are_reported_and_the_game_is_kept(self):
        cases = {
            "empty": lambda p, w: write(p, b""),
            "short": lambda p, w: write(p, delivered_table()[:189]),
            "fifo": lambda p, w: os.mkfifo(p),
            "folder": lambda p, w: os.makedirs(p),
            "link": lambda p, w: (write(os.path.join(w, "copy"), delivered_table()),
                                  os.symlink(os.path.join(w, "copy"), p)),
        }
        for what, make in cases.items():
            with self.subTest(what):
                result, program, _ = self.records_command(make)
                self.assertEqual(result.events("msgbox"), [OPEN_FAILED])
                # The screen closes through its OK command, so the game in progress is saved.
                self.assertIsNotNone(result.file_bytes("lastg.sav"))

    def test_huge_sparse_and_long_tables_show_and_stay_as_they_are(self):
        for what in ("long", "huge sparse"):
            with self.subTest(what):
                def make(path, _):
                    if what == "long":
                        with open(path, "wb") as f:
                            f.write(delivered_table() + b"tail")
                    else:
                        make_huge(path, delivered_table())
                started = time.monotonic()
                result, program, _ = self.records_command(make)
                self.assertEqual(result.events("msgbox"), [])
                self.assertIn(f"dialog open {RES.IDD_RECORDS}", result.events("dialog open"))
                st = os.stat(os.path.join(program, "score.scr"))
                self.assertEqual(st.st_size, HUGE if what != "long" else 194)
                print(f"{what} table: {time.monotonic() - started:.2f} s", file=sys.stderr)

    def end_with_record(self, make, name="Bo"):
        workdir, program = self.folder()
        with open(os.path.join(program, "lastg.sav"), "wb") as f:
            f.write(save_bytes(FULL_BOARD, score=100000))
        path = os.path.join(program, "score.scr")
        os.remove(path)
        make(path, workdir)
        result = self.run_driver(workdir, program, "wait 500\n%s\nwait 1000\ntext %s\nkey Return\nwait 100\n"
                                 "key Return\nwait 100\nkey Return\n" % (tap(SWAP_CELL), name))
        self.assertCleanExit(result)
        return result, program, workdir

    def test_record_into_a_huge_sparse_table_keeps_its_rest_and_its_holes(self):
        result, program, _ = self.end_with_record(lambda p, w: make_huge(p, delivered_table()))
        self.assertEqual(result.events("msgbox"), [])
        path = os.path.join(program, "score.scr")
        st = os.stat(path)
        self.assertEqual(st.st_size, HUGE)
        self.assertLess(st.st_blocks * 512, 1 << 20, "the hole was written out")
        with open(path, "rb") as f:
            head = f.read(19)
        self.assertEqual(head[:3], b"Bo\0")
        self.assertEqual(struct.unpack("<i", head[15:19])[0], 100000)

    def test_record_never_goes_through_a_link(self):
        def link(path, workdir):
            with open(os.path.join(workdir, "copy"), "wb") as f:
                f.write(delivered_table())
            os.symlink(os.path.join(workdir, "copy"), path)
        result, program, workdir = self.end_with_record(link)
        self.assertIn(OPEN_FAILED, result.events("msgbox"))
        self.assertNotIn(f"dialog open {RES.IDD_NEW_RECORD}", result.events("dialog open"))
        with open(os.path.join(workdir, "copy"), "rb") as f:
            self.assertEqual(f.read(), delivered_table())


class Pictures(HostileCase):
    """Hostile pictures: each is shown as missing, and the start never hangs."""

    def test_pictures_that_are_not_pictures_are_left_out(self):
        big = os.path.join(tempfile.mkdtemp(prefix="zellik-big-"), "big.png")
        self.addCleanup(shutil.rmtree, os.path.dirname(big), True)
        Image.new("1", (4100, 4100)).save(big, optimize=True)  # within 10000 a side, past the pixel count
        wide = big.replace("big.png", "wide.png")
        Image.new("1", (10001, 1)).save(wide, optimize=True)
        cases = {
            "empty": lambda p, w: write(p, b""),
            "short": lambda p, w: write(p, DAMAGED_PNG),
            "not a picture": lambda p, w: write(p, b"GIF89a but not really\n" * 40),
            "too many pixels": lambda p, w: shutil.copyfile(big, p),
            "too wide": lambda p, w: shutil.copyfile(wide, p),
            "fifo": lambda p, w: os.mkfifo(p),
            "folder": lambda p, w: os.makedirs(p),
            "dangling link": lambda p, w: os.symlink(os.path.join(w, "missing.png"), p),
            "huge sparse": lambda p, w: make_huge(p, b"\x89PNG\r\n\x1a\n"),
        }
        for what, make in cases.items():
            with self.subTest(what):
                workdir, program = self.folder()
                path = os.path.join(program, "arrow2.png")
                os.remove(path)
                make(path, workdir)
                result = self.run_driver(workdir, program, "wait 150\nshot board\n")
                self.assertCleanExit(result)
                board = read_board(result.shot("board"))
                want = opening_board()
                # Every tile but those of value 2 shows; a 2 shows nothing over the background.
                self.assertEqual([v for v in board if v], [v for v in want if v and v != 2])

    def test_a_link_to_a_picture_is_followed(self):
        workdir, program = self.folder()
        shared = os.path.join(workdir, "shared.png")
        shutil.move(os.path.join(program, "arrow2.png"), shared)
        os.symlink(shared, os.path.join(program, "arrow2.png"))
        result = self.run_driver(workdir, program, "wait 150\nshot board\n")
        self.assertCleanExit(result)
        self.assertEqual(read_board(result.shot("board")), opening_board())

    def test_huge_pictures_stay_within_the_budget(self):
        # Every picture 4096 x 4096 (64 MiB decoded each): the background, decoded first, fills the budget and
        # the rest are refused, so the background shows where the tiles would.
        workdir, program = self.folder()
        red = os.path.join(workdir, "red.png")
        blue = os.path.join(workdir, "blue.png")
        Image.new("RGB", (4096, 4096), (200, 30, 30)).save(red, optimize=True)
        Image.new("RGB", (4096, 4096), (30, 30, 200)).save(blue, optimize=True)
        for name in DELIVERED:
            if name.endswith((".png", ".gif", ".jpg")):
                shutil.copyfile(red if name == "main.jpg" else blue, os.path.join(program, name))
        started = time.monotonic()
        result = self.run_driver(workdir, program, "wait 150\nshot board\n", timeout=120)
        self.assertCleanExit(result)
        shot = result.shot("board")
        self.assertEqual(shot.getpixel((5, 40)), (200, 30, 30))
        x, y = cell_origin(0)
        self.assertEqual(shot.getpixel((x + 15, y + 15)), (200, 30, 30))
        print(f"22 pictures of 4096x4096: {time.monotonic() - started:.1f} s", file=sys.stderr)


def can_mount():
    probe = subprocess.run(["unshare", "--user", "--map-root-user", "--mount", "sh", "-c",
                            "mount -t tmpfs -o size=64k tmpfs /mnt"], capture_output=True)
    return probe.returncode == 0


class SavingFaults(HostileCase):
    """A full disk and a read-only folder while saving: the player is told and nothing good is lost."""

    def run_on_small_disk(self, files, script, read_only=False, links=()):
        """The driver over a program folder on a full tmpfs (a file-size limit where nothing may be mounted)."""
        workdir = tempfile.mkdtemp(prefix="zellik-full-")
        self.addCleanup(shutil.rmtree, workdir, True)
        staging, out, program, shots = (os.path.join(workdir, n) for n in ("staging", "out", "program", "shots"))
        for folder in (staging, out, program, shots):
            os.makedirs(folder)
        for name in DELIVERED:
            shutil.copyfile(os.path.join(ASSETS, name), os.path.join(staging, name))
        for name, data in files.items():
            os.makedirs(os.path.dirname(os.path.join(staging, name)), exist_ok=True)
            write(os.path.join(staging, name), data)
        with open(os.path.join(workdir, "script.txt"), "w") as f:
            f.write(script)
        driver = [harness.driver_path(), "--program-dir", program, "--script", os.path.join(workdir, "script.txt"),
                  "--trace", os.path.join(workdir, "trace.txt"), "--shots", shots]
        env = dict(os.environ)
        if can_mount():
            fill = "mount -o remount,ro %s" % program if read_only else \
                "(dd if=/dev/zero of=%s/filler bs=4096 2>/dev/null || true)" % program
            # A file that is also linked elsewhere frees no space when the game deletes it.
            linked = "".join(" && ln {p}/{n} {p}/{n}.kept".format(p=shlex.quote(program), n=n) for n in links)
            inner = ("mount -t tmpfs -o size=1m tmpfs {p} && cp -a {s}/. {p}/" + linked + " && {fill} && {d}; rc=$?; "
                     "rm -f {p}/filler; cp -a {p}/. {o}/; exit $rc").format(
                p=shlex.quote(program), s=shlex.quote(staging), o=shlex.quote(out), fill=fill,
                d=" ".join(shlex.quote(a) for a in driver))
            proc = subprocess.run(["unshare", "--user", "--map-root-user", "--mount", "sh", "-c", inner],
                                  capture_output=True, text=True, timeout=30, env=env)
        else:
            if read_only:
                self.skipTest("a read-only folder needs a mount here")
            shutil.copytree(staging, program, dirs_exist_ok=True)

            def limit():
                # Every write past 100 bytes fails as on a full disk.
                signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
                resource.setrlimit(resource.RLIMIT_FSIZE, (100, 100))
            # The trace goes through a pipe, which the limit does not bind.
            driver[driver.index("--trace") + 1] = "/dev/stdout"
            proc = subprocess.run(driver, capture_output=True, text=True, timeout=30, env=env, preexec_fn=limit)
            with open(os.path.join(workdir, "trace.txt"), "w") as f:
                f.write(proc.stdout)
            shutil.copytree(program, out, dirs_exist_ok=True)
        result = harness.Run(workdir, proc.returncode, proc.stdout, proc.stderr)
        result.program_dir = out
        return result

    def test_full_disk_when_leaving_tells_the_player(self):
        result = self.run_on_small_disk({}, "wait 200\ncommand 1\nkey Return\n")
        self.assertCleanExit(result)
        self.assertEqual(result.events("msgbox"), [NOT_SAVED])
        self.assertEqual(result.events("dialog close"), [f"dialog close {RES.IDD_GAME} 2"])
        self.assertIsNone(result.file_bytes("lastg.sav"))
        self.assertIsNone(result.file_bytes("lastg.sav.tmp"))

    def test_full_disk_when_closing_keeps_the_box_until_it_is_answered(self):
        # Closing the window (SIGTERM and Ctrl+C come the same way) leaves as the menu does; the box that
        # leaving opens is the player's to read, and a second close while it shows leaves it there too.
        for second_close in ("", "close\nwait 300\n"):
            with self.subTest(second_close=bool(second_close)):
                result = self.run_on_small_disk(
                    {}, "wait 200\nclose\nwait 300\n" + second_close + "shot box\nkey Return\nwait 100\n")
                self.assertCleanExit(result)
                self.assertEqual(result.events("msgbox"), [NOT_SAVED])
                self.assertEqual(result.events("dialog close"), [f"dialog close {RES.IDD_GAME} 2"])
                # The box was still open for the shot, and the program ended only after the key answered it.
                self.assertIsNotNone(result.shot("box"))
                self.assertGreaterEqual(result.trace[-1][0], 500 + (300 if second_close else 0))
                self.assertIsNone(result.file_bytes("lastg.sav"))

    def test_full_disk_still_takes_a_new_record_in_place(self):
        # The new table takes no block the old one did not have, so a full disk does not refuse it.
        if not can_mount():
            self.skipTest("a full disk needs a mount here")
        script = "wait 500\n%s\nwait 1000\ntext Bo\nkey Return\nwait 100\nkey Return\nwait 100\nkey Return\n" % tap(SWAP_CELL)
        result = self.run_on_small_disk({"lastg.sav": save_bytes(FULL_BOARD, score=100000)}, script,
                                        links=("lastg.sav",))
        self.assertCleanExit(result)
        self.assertNotIn(TABLE_NOT_SAVED, result.events("msgbox"))
        old = delivered_table()
        record = b"Bo".ljust(15, b"\0") + struct.pack("<i", 100000)
        self.assertEqual(result.file_bytes("score.scr"), record + old[:190 - 19])
        self.assertEqual(sorted(n for n in os.listdir(result.program_dir) if n.startswith("score")), ["score.scr"])

    def test_read_only_folder_keeps_the_saved_game(self):
        # A read-only program folder: the restored game cannot be deleted, and leaving cannot save; the player
        # is told, and the saved game is still there for the next start.
        result = self.run_on_small_disk({"lastg.sav": GAME}, "wait 200\nshot board\ncommand 1\nkey Return\n",
                                        read_only=True)
        self.assertCleanExit(result)
        self.assertEqual(read_board(result.shot("board")), board_with({14: 2, 16: 2, 0: 1}))
        self.assertEqual(result.events("msgbox"), [NOT_SAVED])
        self.assertEqual(result.file_bytes("lastg.sav"), GAME)


if __name__ == "__main__":
    unittest.main()
