# SPDX-License-Identifier: MIT
"""cmake --install into a DESTDIR, and the Debian package unpacked: the files and their places, and the game
run from that tree.

The installed game is started under a private Xvfb (when there is one) with its own home: it must name its
window org.zellik.Zellik and keep its files in the user's folder, never in the delivered one, whoever runs it."""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "xvfb"))
from private_xvfb import PrivateXvfb, XvfbError  # noqa: E402

BUILD = os.environ.get("ZELLIK_BUILD_DIR")
DEB = os.environ.get("ZELLIK_DEB")
HAVE_X = all(shutil.which(tool) for tool in ("Xvfb", "xprop", "xdotool"))
APP_ID = "org.zellik.Zellik"
# Every catalogue in po/ is a language the install carries.
LANGUAGES = sorted(name[:-3] for name in os.listdir(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "po"))
                   if name.endswith(".po"))
PICTURES = ["main.jpg", "fire.gif", "gameover.gif", "newrec.jpg", "records.jpg", "howto.gif"] + [
    "arrow%d.png" % v for v in list(range(1, 9)) + list(range(11, 19))]
# Each language has its own copy of every picture with words, beside its catalogue.
PICTURES += ["%s/%s" % (lang, name) for lang in LANGUAGES
             for name in ("main.jpg", "gameover.gif", "newrec.jpg", "records.jpg", "howto.gif")]
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)


def installed_files(root):
    found = set()
    for dirpath, _, filenames in os.walk(root):
        found.update(os.path.relpath(os.path.join(dirpath, f), root) for f in filenames)
    return found


def expected_files(bindir):
    """Every file the install puts under the prefix, by its path there."""
    share = ["share/zellik/" + name for name in PICTURES + ["score.scr"]]
    share += ["share/zellik/%s/zellik.mo" % lang for lang in LANGUAGES]
    share += ["share/icons/hicolor/%dx%d/apps/%s.png" % (s, s, APP_ID) for s in ICON_SIZES]
    share += ["share/icons/hicolor/scalable/apps/%s.svg" % APP_ID,
              "share/applications/%s.desktop" % APP_ID,
              "share/metainfo/%s.metainfo.xml" % APP_ID,
              "share/man/man6/zellik.6", "share/man/ru/man6/zellik.6", "share/man/uk/man6/zellik.6"]
    return set(share) | {bindir + "/zellik"}


class Xvfb(PrivateXvfb):
    """A private X server for the installed game, stopped on exit; the test is skipped where it cannot start."""

    def __init__(self):
        super().__init__((1024, 768))

    def __enter__(self):
        try:
            return self.start()
        except XvfbError as e:
            raise unittest.SkipTest(str(e))


def install(dest, *args):
    proc = subprocess.run(["cmake", "--install", BUILD, "--prefix", "/usr", *args], env=dict(os.environ, DESTDIR=dest),
                          capture_output=True, text=True)
    if proc.returncode != 0:
        raise AssertionError(proc.stderr)
    return os.path.join(dest, "usr")


def build_bindir():
    with open(os.path.join(BUILD, "CMakeCache.txt")) as f:
        for line in f:
            if line.startswith("CMAKE_INSTALL_BINDIR:"):
                return line.split("=", 1)[1].strip()
    return "bin"


@unittest.skipUnless(BUILD, "ZELLIK_BUILD_DIR is not set")
class Install(unittest.TestCase):

    def setUp(self):
        self.dest = tempfile.mkdtemp(prefix="zellik-install-")
        self.addCleanup(shutil.rmtree, self.dest, True)
        self.root = install(self.dest)
        self.bindir = build_bindir()

    def test_every_file_in_its_place_and_nothing_else(self):
        self.assertEqual(installed_files(self.root), expected_files(self.bindir))
        exe = os.path.join(self.root, self.bindir, "zellik")
        self.assertFalse(os.path.islink(exe))
        self.assertTrue(os.access(exe, os.X_OK))
        for name in PICTURES + ["score.scr"]:
            with open(os.path.join(self.root, "share", "zellik", name), "rb") as got, \
                 open(os.path.join(BUILD, "program", name), "rb") as delivered:
                self.assertEqual(got.read(), delivered.read(), name)

    def test_desktop_entry_metainfo_and_icons_name_the_application(self):
        share = os.path.join(self.root, "share")
        with open(os.path.join(share, "applications", APP_ID + ".desktop"), encoding="utf-8") as f:
            entry = f.read().splitlines()
        for line in ("Exec=zellik", "Icon=" + APP_ID, "StartupWMClass=" + APP_ID, "Categories=Game;LogicGame;"):
            self.assertIn(line, entry)
        self.assertTrue(any(line.startswith("Name[ru]=") for line in entry))
        with open(os.path.join(share, "metainfo", APP_ID + ".metainfo.xml"), encoding="utf-8") as f:
            meta = f.read()
        self.assertNotIn("@PROJECT_VERSION@", meta)
        version = subprocess.run([os.path.join(BUILD, "installed", "zellik"), "--version"], capture_output=True,
                                 text=True).stdout.split()[-1]
        self.assertIn('<release version="%s"' % version, meta)
        for size in ICON_SIZES:
            icon = os.path.join(share, "icons", "hicolor", "%dx%d" % (size, size), "apps", APP_ID + ".png")
            with Image.open(icon) as img:
                self.assertEqual(img.size, (size, size))
                self.assertEqual(img.mode, "RGBA")
                self.assertLess(img.getpixel((0, 0))[3], 32, "a transparent corner")
                self.assertEqual(img.getpixel((size // 2, size // 2))[3], 255)

    @unittest.skipUnless(HAVE_X, "no Xvfb, xprop or xdotool")
    def test_installed_game_names_its_window_and_keeps_the_players_files(self):
        run_installed_game(self, self.root, self.bindir, self.dest)


@unittest.skipUnless(DEB, "ZELLIK_DEB is not set")
class Package(unittest.TestCase):
    """The Debian package as dpkg unpacks it into a scratch root."""

    def setUp(self):
        self.dest = tempfile.mkdtemp(prefix="zellik-deb-")
        self.addCleanup(shutil.rmtree, self.dest, True)
        subprocess.run(["dpkg-deb", "-x", DEB, self.dest], check=True)
        self.root = os.path.join(self.dest, "usr")

    def field(self, name):
        return subprocess.run(["dpkg-deb", "-f", DEB, name], check=True, capture_output=True,
                              text=True).stdout.strip()

    def test_files_go_to_games_and_share(self):
        # The packaging compresses every manual page, each language's too.
        expected = {f + ".gz" if f.startswith("share/man/") else f for f in expected_files("games")}
        expected |= {"share/doc/zellik/copyright", "share/doc/zellik/changelog.gz"}
        self.assertEqual(installed_files(self.root), expected)
        self.assertEqual(installed_files(self.dest) - {"usr/" + f for f in expected}, set(), "nothing outside /usr")

    def test_depends_on_the_libraries_found_and_a_font(self):
        depends = [d.strip() for d in self.field("Depends").split(",")]
        self.assertIn("fonts-wine | fonts-dejavu-core", depends)
        self.assertTrue(any(d.startswith("libsdl2-2.0-0") for d in depends), depends)
        self.assertEqual(self.field("Section"), "games")

    @unittest.skipUnless(HAVE_X, "no Xvfb, xprop or xdotool")
    def test_unpacked_game_names_its_window_and_keeps_the_players_files(self):
        run_installed_game(self, self.root, "games", self.dest)


def run_installed_game(case, root, bindir, workdir):
    """Starts root/bindir/zellik with a home in workdir, checks its window's class, closes it as the desktop
    does, and checks that the unfinished game went to the user's folder and nowhere else."""
    home = os.path.join(workdir, "home")
    os.makedirs(home)
    share = os.path.join(root, "share", "zellik")
    before = sorted(os.listdir(share))
    frame = os.path.join(workdir, "frame")
    with Xvfb() as x:
        env = {k: v for k, v in os.environ.items() if not k.startswith(("SDL_", "XDG_"))}
        env.update(DISPLAY=x.display, HOME=home, SDL_AUDIODRIVER="dummy", ZELLIK_FIRST_FRAME_FILE=frame)
        errors = open(os.path.join(workdir, "stderr"), "w+")
        case.addCleanup(errors.close)
        game = subprocess.Popen([os.path.join(root, bindir, "zellik"), "--scale=1"], env=env,
                                stdout=subprocess.DEVNULL, stderr=errors)
        try:
            def ended_early():
                if game.poll() is not None:
                    errors.seek(0)
                    case.fail("the game ended early (%d): %s" % (game.returncode, errors.read()))

            # Deadlines, not counts: on a machine busy with other tests the start takes what it takes. No X client
            # of the test's connects before the game has shown its first frame: an Xvfb resets when its last client
            # leaves, and refuses a client that connects meanwhile, so a probe closing its connection just as the
            # game connected could keep the game from its display.
            deadline = time.monotonic() + 30
            while not os.path.exists(frame) and time.monotonic() < deadline:
                ended_early()
                time.sleep(0.02)
            window = None
            while time.monotonic() < deadline:
                found = subprocess.run(["xdotool", "search", "--pid", str(game.pid)], env=env,
                                       capture_output=True, text=True).stdout.split()
                if found:
                    window = found[0]
                    break
                ended_early()
                time.sleep(0.05)
            case.assertIsNotNone(window, "no window")
            wm_class = subprocess.run(["xprop", "-id", window, "WM_CLASS"], env=env, capture_output=True,
                                      text=True).stdout
            case.assertIn('"%s"' % APP_ID, wm_class)
            # The opening board is filled a little after the first frame, and the game is saved at once: before
            # that there is no game to keep, so the close waits for the save in the user's folder.
            saved = os.path.join(home, ".local", "share", "zellik", "lastg.sav")
            deadline = time.monotonic() + 30
            while not (os.path.isfile(saved) and os.path.getsize(saved) == 156) and time.monotonic() < deadline:
                ended_early()
                time.sleep(0.02)
            game.send_signal(signal.SIGTERM)
            game.wait(timeout=20)
        finally:
            if game.poll() is None:
                game.kill()
                game.wait()
    errors.seek(0)
    case.assertEqual(game.returncode, 0, errors.read())
    case.assertTrue(os.path.isfile(saved), "no saved game in the user's folder")
    case.assertEqual(os.path.getsize(saved), 156)
    case.assertEqual(sorted(os.listdir(share)), before)


if __name__ == "__main__":
    sys.exit(unittest.main())
