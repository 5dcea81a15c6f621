# SPDX-License-Identifier: MIT
"""The real game in a real X window under a private Xvfb: clicks, the menu, full screen, the window size, and
every way of leaving: the window closed, the signals, a save that fails, the display lost.

$ZELLIK_DESKTOP names the built `zellik`; its folder (the program folder) is copied for each run. Skipped when
Xvfb, xdotool or Pillow's screen grab are missing, or when Xvfb cannot start.
"""

import ctypes
import functools
import os
import resource
import shutil
import signal
import struct
import subprocess
import sys
import select
import tempfile
import threading
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "scenarios", "game"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "xvfb"))

from game_model import board_with, cell_centre, cell_origin, opening_board, save_bytes  # noqa: E402
import test_game  # noqa: E402
import test_keys  # noqa: E402
from private_xvfb import PrivateXvfb, XvfbError  # noqa: E402

try:
    from PIL import Image, ImageGrab, features
except ImportError:  # pragma: no cover - the test is skipped below
    Image = None

SCREEN = (1280, 1024)
GAME_BUTTON = (15, 307)   # "Игра" in the command bar
NEW_ITEM = (30, 237)      # "Новая", once that menu is open
MENU_AREA = (0, 228, 72, 320)  # inside the open game menu, down to the command bar
ABOVE_BAR = (0, 0, 240, 294)


def same_picture(a, b):
    """The device screens agree above the command bar (where the idle hint button may come)."""
    return a.crop(ABOVE_BAR).tobytes() == b.crop(ABOVE_BAR).tobytes()


class XClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessage), ("pad", ctypes.c_long * 24)]


@functools.lru_cache(maxsize=None)
def libx11():
    """Xlib through ctypes, with the prototypes of every call the tests make."""
    xlib = ctypes.CDLL("libX11.so.6")
    dpy, xid, c_int, c_uint = ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_uint
    xlib.XOpenDisplay.restype = dpy
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XDefaultRootWindow.restype = xid
    xlib.XDefaultRootWindow.argtypes = [dpy]
    xlib.XInternAtom.restype = xid
    xlib.XInternAtom.argtypes = [dpy, ctypes.c_char_p, c_int]
    xlib.XSendEvent.argtypes = [dpy, xid, c_int, ctypes.c_long, ctypes.POINTER(XEvent)]
    xlib.XChangeProperty.argtypes = [dpy, xid, xid, xid, c_int, c_int, ctypes.c_void_p, c_int]
    xlib.XCreateSimpleWindow.restype = xid
    xlib.XCreateSimpleWindow.argtypes = [dpy, xid, c_int, c_int, c_uint, c_uint, c_uint, xid, xid]
    xlib.XMapRaised.argtypes = [dpy, xid]
    xlib.XQueryTree.argtypes = [dpy, xid, ctypes.POINTER(xid), ctypes.POINTER(xid),
                                ctypes.POINTER(ctypes.POINTER(xid)), ctypes.POINTER(c_uint)]
    xlib.XFree.argtypes = [ctypes.c_void_p]
    xlib.XSelectInput.argtypes = [dpy, xid, ctypes.c_long]
    xlib.XPending.argtypes = [dpy]
    xlib.XNextEvent.argtypes = [dpy, ctypes.POINTER(XEvent)]
    xlib.XConnectionNumber.argtypes = [dpy]
    xlib.XSync.argtypes = [dpy, c_int]
    xlib.XFlush.argtypes = [dpy]
    xlib.XCloseDisplay.argtypes = [dpy]
    xlib.XFetchName.argtypes = [dpy, xid, ctypes.POINTER(ctypes.c_char_p)]
    xlib.XGetWindowAttributes.argtypes = [dpy, xid, ctypes.POINTER(XWindowAttributes)]
    return xlib


def wait_for_keys_taken(display, window, timeout=20.0):
    """Until some client takes the window's key presses: the game's window layer runs (the first frame comes
    before it, and a key pressed on that frame is not seen)."""
    xlib = libx11()
    dpy = xlib.XOpenDisplay(display.encode())
    if not dpy:
        raise AssertionError("cannot open %s" % display)
    try:
        deadline = time.monotonic() + timeout
        attributes = XWindowAttributes()
        while time.monotonic() < deadline:
            if xlib.XGetWindowAttributes(dpy, window, ctypes.byref(attributes)) and attributes.all_event_masks & 1:
                return  # KeyPressMask
            time.sleep(0.005)
        raise AssertionError("no client took the key presses of window %d" % window)
    finally:
        xlib.XCloseDisplay(dpy)


def close_window(display, window):
    """What a window manager's close button does: WM_DELETE_WINDOW through WM_PROTOCOLS."""
    xlib = libx11()
    dpy = xlib.XOpenDisplay(display.encode())
    if not dpy:
        raise AssertionError("cannot open %s" % display)
    event = XEvent()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = window
    event.xclient.message_type = xlib.XInternAtom(dpy, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = xlib.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
    xlib.XSendEvent(dpy, window, 0, 0, ctypes.byref(event))
    xlib.XFlush(dpy)
    xlib.XCloseDisplay(dpy)


class RootWindow:
    """Another client of the display: sets CARDINAL[] properties of the root window, as a desktop's panel does,
    lays windows of its own over others and tells the stacking order. The connection stays open until close():
    Xvfb resets, dropping its properties and refusing connections a moment, when its last client leaves."""

    def __init__(self, display):
        self.xlib = xlib = libx11()
        self.dpy = xlib.XOpenDisplay(display.encode())
        if not self.dpy:
            raise AssertionError("cannot open %s" % display)

    def set(self, name, values):
        xlib = self.xlib
        data = (ctypes.c_long * len(values))(*values)  # Xlib takes format 32 as longs
        xlib.XChangeProperty(self.dpy, xlib.XDefaultRootWindow(self.dpy), xlib.XInternAtom(self.dpy, name.encode(), 0),
                             6, 32, 0, data, len(values))  # XA_CARDINAL, PropModeReplace
        xlib.XSync(self.dpy, 0)

    def cover(self, x, y, w, h):
        """A plain window of this client's, shown on top at x, y."""
        xlib = self.xlib
        window = xlib.XCreateSimpleWindow(self.dpy, xlib.XDefaultRootWindow(self.dpy), x, y, w, h, 0, 0, 0xFFFFFF)
        xlib.XMapRaised(self.dpy, window)
        xlib.XSync(self.dpy, 0)
        return window

    def stacking(self):
        """The root window's children, bottom first."""
        xlib = self.xlib
        root, parent, children, n = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        xlib.XQueryTree(self.dpy, xlib.XDefaultRootWindow(self.dpy), ctypes.byref(root), ctypes.byref(parent),
                        ctypes.byref(children), ctypes.byref(n))
        order = [children[i] for i in range(n.value)]
        if children:
            xlib.XFree(children)
        return order

    def first_new_window_named(self, before, name, timeout):
        """The first child of the root, not among `before`, whose WM_NAME is `name`, looked for every ms."""
        xlib = self.xlib
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for window in self.stacking():
                if window in before:
                    continue
                found = ctypes.c_char_p()
                if xlib.XFetchName(self.dpy, window, ctypes.byref(found)) and found.value == name:
                    return window
            time.sleep(0.001)
        raise AssertionError("no window named %r came" % name)

    def close(self):
        if self.dpy:
            self.xlib.XCloseDisplay(self.dpy)
            self.dpy = None


class FrameOnlyWindowManager:
    """The part of a window manager that tells a window's frame before it shows: it announces itself
    (_NET_SUPPORTING_WM_CHECK) and answers _NET_REQUEST_FRAME_EXTENTS with the given extents (left, right,
    top, bottom), from a thread of its own, until stop()."""

    def __init__(self, display, extents):
        self.xlib = xlib = libx11()
        self.dpy = dpy = xlib.XOpenDisplay(display.encode())
        if not dpy:
            raise AssertionError("cannot open %s" % display)
        root = xlib.XDefaultRootWindow(dpy)
        check = xlib.XCreateSimpleWindow(dpy, root, 0, 0, 1, 1, 0, 0, 0)
        supporting = xlib.XInternAtom(dpy, b"_NET_SUPPORTING_WM_CHECK", 0)
        for window in (root, check):
            value = (ctypes.c_long * 1)(check)
            xlib.XChangeProperty(dpy, window, supporting, 33, 32, 0, value, 1)  # XA_WINDOW
        self.request = xlib.XInternAtom(dpy, b"_NET_REQUEST_FRAME_EXTENTS", 0)
        self.extents_atom = xlib.XInternAtom(dpy, b"_NET_FRAME_EXTENTS", 0)
        self.extents = extents
        self.answered = 0
        xlib.XSelectInput(dpy, root, 1 << 19)  # SubstructureNotifyMask: client messages sent to the root
        xlib.XSync(dpy, 0)
        self.running = True
        self.thread = threading.Thread(target=self.serve, daemon=True)
        self.thread.start()

    def serve(self):
        xlib, dpy = self.xlib, self.dpy
        fd = xlib.XConnectionNumber(dpy)
        event = XEvent()
        while self.running:
            if not xlib.XPending(dpy):
                select.select([fd], [], [], 0.05)
                continue
            xlib.XNextEvent(dpy, ctypes.byref(event))
            if event.xclient.type == 33 and event.xclient.message_type == self.request:  # ClientMessage
                value = (ctypes.c_long * 4)(*self.extents)
                xlib.XChangeProperty(dpy, event.xclient.window, self.extents_atom, 6, 32, 0, value, 4)  # XA_CARDINAL
                xlib.XFlush(dpy)
                self.answered += 1

    def stop(self):
        self.running = False
        self.thread.join()
        self.xlib.XCloseDisplay(self.dpy)


class DesktopCase(unittest.TestCase):
    """Starts the game in a window on the class's Xvfb and looks at what the window shows."""

    @classmethod
    def setUpClass(cls):
        cls.zellik = os.environ.get("ZELLIK_DESKTOP")
        if not cls.zellik or not os.access(cls.zellik, os.X_OK):
            raise unittest.SkipTest("ZELLIK_DESKTOP does not name the built game")
        if Image is None or not features.check("xcb"):
            raise unittest.SkipTest("Pillow cannot grab an X screen")
        for tool in ("Xvfb", "xdotool"):
            if shutil.which(tool) is None:
                raise unittest.SkipTest(tool + " is missing")
        try:
            cls.xvfb = PrivateXvfb(SCREEN).start()
        except XvfbError as e:
            raise unittest.SkipTest(str(e))
        cls.display = cls.xvfb.display
        # The original Russian whatever the machine's locale: the tests read its screens.
        cls.env = cls.xvfb.env(SDL_AUDIODRIVER="dummy", LANG="C.UTF-8")
        for name in ("LANGUAGE", "LC_ALL", "LC_MESSAGES"):
            cls.env.pop(name, None)
        print("Xvfb %s, pid %d" % (cls.display, cls.xvfb.proc.pid), file=sys.stderr)

    @classmethod
    def tearDownClass(cls):
        cls.stop_xvfb()

    @classmethod
    def stop_xvfb(cls):
        xvfb = getattr(cls, "xvfb", None)
        if xvfb:
            xvfb.stop()

    def xdotool(self, *args, check=True):
        return subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True, timeout=20,
                              check=check).stdout

    def start(self, scale, save, *options, preexec_fn=None, env=None, wait_for_window=True, take_keys=True):
        """The game from a fresh copy of the program folder; scale None leaves the choice to the game."""
        work = tempfile.mkdtemp(prefix="zellik-desktop-")
        self.addCleanup(shutil.rmtree, work, True)
        program = os.path.join(work, "program")
        shutil.copytree(os.path.dirname(self.zellik), program)
        for leftover in ("lastg.sav", "lastg.sav.tmp"):
            if os.path.exists(os.path.join(program, leftover)):
                os.remove(os.path.join(program, leftover))
        with open(os.path.join(program, "lastg.sav"), "wb") as f:
            f.write(save)
        scale_options = ["--scale", str(scale)] if scale else []
        game = subprocess.Popen([os.path.join(program, "zellik"), *scale_options, *options], env=env or self.env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, preexec_fn=preexec_fn)

        def stop():
            if game.poll() is None:
                game.kill()
                game.communicate()
            if not game.stderr.closed:
                game.stderr.close()
        self.addCleanup(stop)
        self.stop = stop
        if not wait_for_window:
            return game, program, None
        window = int(self.xdotool("search", "--sync", "--onlyvisible", "--pid", str(game.pid), "--name",
                                  "^Zellik$").split()[0])
        if take_keys:
            wait_for_keys_taken(self.display, window)
        return game, program, window

    def geometry(self, window):
        values = dict(line.split("=", 1) for line in self.xdotool("getwindowgeometry", "--shell", str(window)).split())
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def device_view(self, window):
        """The device screen as the window shows it: one sample from the middle of every scaled pixel."""
        x, y, w, h = self.geometry(window)
        scale = max(1, min(w // 240, h // 320))
        left, top = x + (w - 240 * scale) // 2, y + (h - 320 * scale) // 2
        grab = ImageGrab.grab(xdisplay=self.display)
        view = grab.crop((left, top, left + 240 * scale, top + 320 * scale))
        # Nearest-neighbour shrinking by a whole factor takes each square's middle pixel.
        return view.resize((240, 320), Image.NEAREST)

    def wait_for(self, window, condition, what, timeout=8.0):
        deadline = time.monotonic() + timeout
        while True:
            view = self.device_view(window)
            if condition(view):
                return view
            if time.monotonic() > deadline:
                view.save(os.path.join(tempfile.gettempdir(), "zellik-desktop-failed.png"))
                self.fail("timed out waiting for " + what)
            time.sleep(0.1)

    def wait_still(self, window, what):
        """The first view that shows the same picture as the one grabbed just before it."""
        last = []

        def still(view):
            settled = bool(last) and same_picture(view, last[-1])
            last[:] = [view]
            return settled
        return self.wait_for(window, still, what)

    def headless_menu(self, lang):
        """The command bar and the open game menu as the headless driver shows them in `lang`."""
        with tempfile.TemporaryDirectory() as work:
            program = os.path.join(work, "program")
            shutil.copytree(os.path.dirname(self.zellik), program)
            script = os.path.join(work, "script.txt")
            with open(script, "w") as f:
                f.write("wait 300\ntap %d %d\nwait 300\nshot menu\n" % GAME_BUTTON)
            subprocess.run([os.path.join(program, "zellik-headless"), "--program-dir", program, "--script", script,
                            "--shots", work, "--lang", lang], check=True, timeout=60)
            return Image.open(os.path.join(work, "menu.png")).convert("RGB").crop(MENU_AREA)

    def click(self, window, scale, point):
        x, y = point
        self.xdotool("mousemove", "--window", str(window), str(x * scale + scale // 2), str(y * scale + scale // 2),
                     "click", "1")

    def shows_board(self, window, board, what):
        return self.wait_for(window, lambda v: test_game.read_board(v) == board, what)


class Language(DesktopCase):
    """The locale chooses the language of the real window."""

    def test_an_english_locale_shows_the_english_menu(self):
        env = dict(self.env, LANG="en_US.UTF-8")
        game, program, window = self.start(2, save_bytes(board_with({14: 2, 0: 1}), score=35), env=env)
        self.wait_for(window, lambda v: test_game.what_is_at(v, *cell_origin(14)) == 2, "the restored board")
        self.click(window, 2, GAME_BUTTON)
        english, russian = self.headless_menu("en"), self.headless_menu("ru")
        self.assertNotEqual(english.tobytes(), russian.tobytes())
        self.wait_for(window, lambda v: v.crop(MENU_AREA).tobytes() == english.tobytes(), "the English game menu")
        close_window(self.display, window)
        game.wait(timeout=10)


class RealWindow(DesktopCase):

    def test_click_menu_full_screen_and_close_at_scales_2_and_3(self):
        for scale in (2, 3):
            with self.subTest(scale=scale):
                try:
                    self.play_at(scale)
                finally:
                    # A failed scale leaves no window over the next one.
                    self.stop()

    def play_at(self, scale):
        game, program, window = self.start(scale, save_bytes(board_with({14: 2, 0: 1}), score=35))

        def shows(view, cell, value):
            return test_game.what_is_at(view, *cell_origin(cell)) == value
        self.wait_for(window, lambda v: shows(v, 14, 2) and shows(v, 0, 1), "the restored board")
        self.assertEqual(self.geometry(window)[2:], (240 * scale, 320 * scale))

        # A click on cell 14 at its scaled place: the tile slides right into cell 15.
        self.click(window, scale, cell_centre(14))
        self.wait_for(window, lambda v: shows(v, 15, 2) and not shows(v, 14, 2), "the tile's slide")

        # The item is clicked only once the menu is drawn: a click before that lands on the board.
        menu = self.headless_menu("ru")
        self.click(window, scale, GAME_BUTTON)
        self.wait_for(window, lambda v: v.crop(MENU_AREA).tobytes() == menu.tobytes(), "the game menu")
        self.click(window, scale, NEW_ITEM)
        self.wait_for(window, lambda v: sum(1 for c in test_game.read_board(v) if c) == 25, "the new game's tiles")
        before = self.wait_still(window, "the new game at rest")
        board = test_game.read_board(before)
        self.assertEqual(sum(1 for c in board if c), 25)

        # F11 lays the window over the whole display (no window manager runs here) and Alt+Enter brings it back,
        # showing the same picture each time.
        self.xdotool("key", "--window", str(window), "F11")
        deadline = time.monotonic() + 5
        while self.geometry(window)[2:] != SCREEN and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertEqual(self.geometry(window)[2:], SCREEN)
        self.wait_for(window, lambda v: same_picture(v, before), "the same picture over the whole display")
        # Alt+Enter switches as F11 does.
        self.xdotool("key", "--window", str(window), "alt+Return")
        deadline = time.monotonic() + 5
        while self.geometry(window)[2:] != (240 * scale, 320 * scale) and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertEqual(self.geometry(window)[2:], (240 * scale, 320 * scale))
        self.wait_for(window, lambda v: same_picture(v, before), "the same picture in the window again")

        # Closing the window leaves as the game's own exit does: the game is saved.
        close_window(self.display, window)
        game.wait(timeout=10)
        self.assertEqual(game.returncode, 0)
        with open(os.path.join(program, "lastg.sav"), "rb") as f:
            saved = f.read()
        self.assertEqual(len(saved), 156)
        self.assertEqual(list(struct.unpack("<39i", saved)[:36]), board)
        self.assertEqual(struct.unpack("<39i", saved)[36:], (0, 0, 0))

    def test_keys_of_the_desktop_reach_the_game(self):
        game, program, window = self.start(2, save_bytes(board_with({14: 2, 0: 1}), score=35))
        self.wait_for(window, lambda v: test_game.what_is_at(v, *cell_origin(14)) == 2, "the restored board")
        self.xdotool("key", "--window", str(window), "Down", "Down", "Down", "Right", "Right")
        x0, y0 = cell_origin(14)
        self.wait_for(window, lambda v: v.getpixel((x0, y0)) == (128, 255, 0), "the cursor on cell 14")
        self.xdotool("key", "--window", str(window), "Return")
        # The slide, then the refill's two or three tiles.
        closed = self.wait_for(window, lambda v: sum(1 for c in test_keys.read_board(v) if c) >= 4,
                               "the tile's slide and the refill")
        self.assertEqual(test_game.what_is_at(closed, *cell_origin(15)), 2)
        # Alt pressed and released alone opens the first menu; Escape closes it again.
        self.xdotool("key", "--window", str(window), "alt")
        lower = (0, 200, 240, 320)
        self.wait_for(window, lambda v: v.crop(lower).tobytes() != closed.crop(lower).tobytes(), "the menu")
        self.xdotool("key", "--window", str(window), "Escape")
        view = self.wait_for(window, lambda v: v.crop(lower).tobytes() == closed.crop(lower).tobytes(),
                             "the menu to close")
        board = test_keys.read_board(view)  # inside the cursor's frame
        # The game may be gone before xdotool sends the release of Ctrl to its window: the exit and the
        # saved game below are what count.
        self.xdotool("key", "--window", str(window), "ctrl+q", check=False)
        game.wait(timeout=10)
        with open(os.path.join(program, "lastg.sav"), "rb") as f:
            saved = struct.unpack("<39i", f.read())
        self.assertEqual(list(saved[:36]), board)
        self.assertEqual(saved[36:], (35, 0, 1))

    def test_full_screen_from_the_start_shows_the_whole_picture(self):
        game, program, window = self.start(2, save_bytes(board_with({14: 2, 0: 1}), score=35), "--fullscreen")
        deadline = time.monotonic() + 5
        while self.geometry(window)[2:] != SCREEN and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertEqual(self.geometry(window)[2:], SCREEN)
        full = self.wait_for(window, lambda v: test_game.read_board(v) == board_with({14: 2, 0: 1}),
                             "the restored board over the whole display")
        self.xdotool("key", "--window", str(window), "F11")
        deadline = time.monotonic() + 5
        while self.geometry(window)[2:] != (480, 640) and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertEqual(self.geometry(window)[2:], (480, 640))
        self.wait_for(window, lambda v: same_picture(v, full), "the same picture in the window")

    def test_scale_beyond_the_display_is_lowered_with_one_line(self):
        game, program, window = self.start(5, save_bytes(opening_board()))
        self.assertEqual(self.geometry(window)[2:], (720, 960))
        close_window(self.display, window)
        _, stderr = game.communicate(timeout=10)
        self.assertEqual(game.returncode, 0)
        lines = stderr.splitlines()
        self.assertEqual(len(lines), 1, stderr)
        self.assertIn("--scale 5", lines[0])
        self.assertIn("--scale 3", lines[0])

    def test_default_scale_is_the_largest_that_fits_the_usable_area(self):
        root = RootWindow(self.display)
        self.addCleanup(root.close)
        # The whole 1280x1024 display: 960 pixels of height take scale 3.
        game, program, window = self.start(None, save_bytes(opening_board()))
        self.assertEqual(self.geometry(window)[2:], (720, 960))
        self.stop()
        # A panel's share of the display is not usable: the work area that is left takes scale 2, and an asked
        # scale 3 is lowered to it.
        root.set("_NET_WORKAREA", [0, 0, 1280, 950])
        self.assert_scale_2_asked_or_not()

    def assert_scale_2_asked_or_not(self):
        """Where 3 does not fit, the game opens at 2 by itself, and an asked 3 is lowered with a line saying so."""
        for scale in (None, 3):
            with self.subTest(scale=scale):
                game, program, window = self.start(scale, save_bytes(opening_board()))
                self.assertEqual(self.geometry(window)[2:], (480, 640))
                close_window(self.display, window)
                _, stderr = game.communicate(timeout=10)
                self.assertEqual("--scale 3" in stderr, scale == 3, stderr)

    def test_the_frame_the_window_manager_tells_counts_for_the_scale(self):
        # A caption of 100 pixels: 960 + 100 is more than the 1024 of the display, so 3 does not fit, asked or not.
        manager = FrameOnlyWindowManager(self.display, (0, 0, 100, 0))
        self.addCleanup(manager.stop)
        self.assert_scale_2_asked_or_not()
        self.assertEqual(manager.answered, 2)

    def test_a_second_start_says_so_alone_and_brings_the_running_game_forward(self):
        root = RootWindow(self.display)
        self.addCleanup(root.close)
        game, program, window = self.start(2, save_bytes(board_with({14: 2, 0: 1})))
        self.shows_board(window, board_with({14: 2, 0: 1}), "the restored board")
        x, y, w, h = self.geometry(window)
        cover = root.cover(x, y, w, h)
        with open(os.path.join(program, "lastg.sav"), "rb") as f:
            saved = f.read()

        second = subprocess.Popen([os.path.join(program, "zellik"), "--scale", "2"], env=self.env,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        self.addCleanup(lambda: second.poll() is None and (second.kill(), second.communicate()))
        # The box is the second instance's only window: the box's size, not the game screen's.
        deadline = time.monotonic() + 10
        boxes = []
        while not boxes and time.monotonic() < deadline:
            shown = self.xdotool("search", "--onlyvisible", "--name", "^Zellik$", check=False).split()
            boxes = [int(b) for b in shown if int(b) != window]
            time.sleep(0.1)
        self.assertEqual(len(boxes), 1, "one box of the second start")
        box = boxes[0]
        bx, by, bw, bh = self.geometry(box)
        self.assertLess(bw, w)
        self.assertLess(bh, h / 2)
        self.assertTrue(x < bx and bx + bw < x + w and y < by and by + bh < y + h, "the box over the running game")
        # The running game came up over the window that covered it; the box stands above both.
        order = root.stacking()
        self.assertLess(order.index(cover), order.index(window))
        self.assertLess(order.index(window), order.index(box))

        self.xdotool("key", "--window", str(box), "Return")
        _, stderr = second.communicate(timeout=10)
        self.assertEqual(second.returncode, 0, stderr)
        self.assertEqual(stderr, "zellik: Zellik is already running.\n")
        self.assertIsNone(game.poll(), "the running game runs on")
        with open(os.path.join(program, "lastg.sav"), "rb") as f:
            self.assertEqual(f.read(), saved)


def saved_board(program):
    """The board and counters of the program folder's "lastg.sav", or None without one."""
    path = os.path.join(program, "lastg.sav")
    if not os.path.exists(path):
        return None
    with open(path, "rb") as f:
        data = f.read()
    return struct.unpack("<39i", data) if len(data) == 156 else data


def full_disk():
    """In the game's process before it starts: every write past 100 bytes fails, as on a full disk."""
    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
    resource.setrlimit(resource.RLIMIT_FSIZE, (100, 100))


class FirstFrame(DesktopCase):
    """The first frame is shown through Xlib before SDL is loaded, and SDL then takes the same window over."""

    def held_sdl(self):
        """A folder whose libSDL2-2.0.so.0 never finishes loading: the game stays at the frame Xlib showed."""
        cc = shutil.which("cc") or shutil.which("gcc")
        if cc is None:
            self.skipTest("no C compiler for the stand-in library")
        folder = tempfile.mkdtemp(prefix="zellik-held-sdl-")
        self.addCleanup(shutil.rmtree, folder, True)
        source = os.path.join(folder, "held.c")
        with open(source, "w") as f:
            f.write("#include <unistd.h>\n__attribute__((constructor)) static void hold(void) { for (;;) pause(); }\n")
        subprocess.run([cc, "-shared", "-fPIC", "-o", os.path.join(folder, "libSDL2-2.0.so.0"), source], check=True)
        return folder

    def headless_first_frame(self, save):
        with tempfile.TemporaryDirectory() as work:
            program = os.path.join(work, "program")
            shutil.copytree(os.path.dirname(self.zellik), program)
            with open(os.path.join(program, "lastg.sav"), "wb") as f:
                f.write(save)
            script = os.path.join(work, "script.txt")
            with open(script, "w") as f:
                f.write("shot first\n")
            subprocess.run([os.path.join(program, "zellik-headless"), "--program-dir", program, "--script", script,
                            "--shots", work, "--lang", "ru"], check=True, timeout=60)
            return Image.open(os.path.join(work, "first.png")).convert("RGB")

    def test_the_first_frame_comes_before_sdl_with_the_pixels_sdl_shows(self):
        # A connection for the whole test: with no client left between the starts Xvfb resets and refuses a moment.
        root = RootWindow(self.display)
        self.addCleanup(root.close)
        save = save_bytes(board_with({14: 2, 0: 1}), score=35)
        expected = self.headless_first_frame(save)
        held = dict(self.env, LD_LIBRARY_PATH=self.held_sdl())
        game, program, window = self.start(3, save, env=held, take_keys=False)
        x, y, w, h = self.geometry(window)
        self.assertEqual((w, h), (720, 960))
        shown = ImageGrab.grab(xdisplay=self.display).crop((x, y, x + w, y + h)).convert("RGB")
        # Every device pixel a whole 3x3 square of the one colour, and the squares the device screen.
        self.assertEqual(shown.tobytes(), expected.resize((720, 960), Image.NEAREST).tobytes())
        self.assertIsNone(game.poll(), "the game ended while SDL was loading")
        self.stop()
        # The window manager's close, asked as soon as the window exists (before SDL runs, or while it starts),
        # ends the game as "Выход" does.
        for attempt in range(3):
            with self.subTest(attempt=attempt):
                before = set(root.stacking())
                game, program, window = self.start(3, save, wait_for_window=False)
                window = root.first_new_window_named(before, b"Zellik", timeout=10.0)
                close_window(self.display, window)
                game.wait(timeout=10)
                self.assertEqual(game.returncode, 0)
                self.stop()
        # With SDL loading as usual the same window goes on to take clicks: the first tile's slide.
        game, program, window = self.start(3, save)
        self.click(window, 3, cell_centre(14))
        self.wait_for(window, lambda v: test_game.read_board(v)[15] == 2, "the tile's slide after a click")
        close_window(self.display, window)
        game.wait(timeout=10)
        self.assertEqual(game.returncode, 0)


    def gated_start(self, save):
        """The game with SDL's load held at a gate (an LD_PRELOADed dlopen), as a load from a cold disk would take
        its time; the gate opens when the returned function is called."""
        cc = shutil.which("cc") or shutil.which("gcc")
        if cc is None:
            self.skipTest("no C compiler for the stand-in library")
        folder = tempfile.mkdtemp(prefix="zellik-slow-sdl-")
        self.addCleanup(shutil.rmtree, folder, True)
        source, slow = os.path.join(folder, "slow.c"), os.path.join(folder, "slow.so")
        gate = os.path.join(folder, "go")
        with open(source, "w") as f:
            f.write("#define _GNU_SOURCE\n#include <dlfcn.h>\n#include <string.h>\n#include <unistd.h>\n"
                    "void* dlopen(const char* file, int mode) {\n"
                    "    static void* (*real)(const char*, int);\n"
                    "    if (!real) real = (void* (*)(const char*, int))dlsym(RTLD_NEXT, \"dlopen\");\n"
                    "    if (file && strstr(file, \"libSDL2\"))\n"
                    "        while (access(\"%s\", F_OK) != 0) usleep(10000);\n"
                    "    return real(file, mode);\n}\n" % gate)
        subprocess.run([cc, "-shared", "-fPIC", "-o", slow, source, "-ldl"], check=True)
        game, program, window = self.start(3, save, env=dict(self.env, LD_PRELOAD=slow), take_keys=False)
        self.shows_board(window, board_with({14: 2, 0: 1}), "the restored board")
        return game, window, lambda: open(gate, "w").close()

    def test_a_click_on_the_first_frame_is_kept_until_sdl_runs(self):
        game, window, open_gate = self.gated_start(save_bytes(board_with({14: 2, 0: 1}), score=35))
        self.click(window, 3, cell_centre(14))
        time.sleep(0.3)
        self.assertEqual(test_game.read_board(self.device_view(window))[15], 0, "the click was seen before SDL ran")
        open_gate()
        self.wait_for(window, lambda v: test_game.read_board(v)[15] == 2, "the tile's slide once SDL runs")
        close_window(self.display, window)
        game.wait(timeout=10)
        self.assertEqual(game.returncode, 0)

    def test_a_key_on_the_first_frame_is_kept_until_sdl_runs(self):
        game, window, open_gate = self.gated_start(save_bytes(board_with({14: 2, 0: 1}), score=35))
        before = self.device_view(window)
        # The first arrow key shows the cursor on the top-left cell.
        self.xdotool("key", "--window", str(window), "Down")
        time.sleep(0.3)
        self.assertEqual(self.device_view(window).tobytes(), before.tobytes(), "the key was seen before SDL ran")
        open_gate()
        x0, y0 = cell_origin(0)
        self.wait_for(window, lambda v: v.getpixel((x0, y0)) == (128, 255, 0), "the cursor once SDL runs")
        close_window(self.display, window)
        game.wait(timeout=10)
        self.assertEqual(game.returncode, 0)


class Leaving(DesktopCase):
    """Every way the desktop asks the game to end goes through its own leaving, and keeps the game."""

    GAME = save_bytes(board_with({14: 2, 0: 1}), score=35)

    def start_restored(self, **kwargs):
        game, program, window = self.start(2, self.GAME, **kwargs)
        self.shows_board(window, board_with({14: 2, 0: 1}), "the restored board")
        return game, program, window

    def test_each_ending_signal_saves_the_game_and_an_ignored_one_does_not_end_it(self):
        # A closed terminal (SIGHUP), Ctrl+C, Ctrl+\, kill, and the signals whose default is to end a program.
        for sig in (signal.SIGHUP, signal.SIGINT, signal.SIGQUIT, signal.SIGTERM, signal.SIGUSR1, signal.SIGUSR2,
                    signal.SIGALRM):
            with self.subTest(signal=sig.name):
                game, program, window = self.start_restored()
                game.send_signal(sig)
                game.wait(timeout=10)
                self.assertEqual(game.returncode, 0)
                self.assertEqual(saved_board(program), struct.unpack("<39i", self.GAME))
                self.stop()
        # SIGPIPE is ignored, and so is a SIGHUP that the starter ignored (nohup): the game plays on.
        game, program, window = self.start_restored(preexec_fn=lambda: signal.signal(signal.SIGHUP, signal.SIG_IGN))
        for sig in (signal.SIGPIPE, signal.SIGHUP):
            game.send_signal(sig)
            time.sleep(0.5)
            self.assertIsNone(game.poll(), "%s ended the game" % sig.name)
        close_window(self.display, window)
        game.wait(timeout=10)
        self.assertEqual(game.returncode, 0)

    def test_a_failed_save_is_shown_until_answered_whichever_way_the_game_is_left(self):
        middle = (30, 100, 210, 200)
        ways = {
            "the window closed": lambda game, window: close_window(self.display, window),
            "SIGTERM": lambda game, window: game.send_signal(signal.SIGTERM),
            "Ctrl+C": lambda game, window: game.send_signal(signal.SIGINT),
        }
        for way, leave in ways.items():
            with self.subTest(way=way):
                game, program, window = self.start_restored(preexec_fn=full_disk)
                before = self.device_view(window)
                leave(game, window)
                self.wait_for(window, lambda v: v.crop(middle).tobytes() != before.crop(middle).tobytes(),
                              "the box of the failed save")
                # The same request again while the box shows does not answer it either.
                leave(game, window)
                time.sleep(1.0)
                self.assertIsNone(game.poll(), "the box was closed for the player")
                self.xdotool("key", "--window", str(window), "Return", check=False)
                game.wait(timeout=10)
                self.assertEqual(game.returncode, 0)
                self.stop()

    def test_a_kill_keeps_the_board_after_the_last_move(self):
        # SIGKILL runs no leaving at all: what the next start finds is the save of the last rest.
        game, program, window = self.start_restored()
        self.click(window, 2, cell_centre(14))
        # At rest the board shown is the one saved.
        view = self.wait_for(window, lambda v: sum(1 for c in test_game.read_board(v) if c) >= 4 and
                             (saved_board(program) or ())[:36] == tuple(test_game.read_board(v)),
                             "the tile's slide, the refill and the save of the rest")
        board = test_game.read_board(view)
        self.assertEqual(board[15], 2)
        game.kill()
        game.wait(timeout=10)
        saved = saved_board(program)
        self.assertIsNotNone(saved, "the game was lost with the kill")
        self.assertEqual(list(saved[:36]), board)
        self.assertEqual(saved[36:], (35, 0, 1))
        self.assertEqual(sorted(n for n in os.listdir(program) if n.startswith(("lastg", "score", "zellik."))),
                         ["lastg.sav", "score.scr", "zellik.lock"])
        self.stop()
        with open(os.path.join(program, "lastg.sav"), "rb") as f:
            again, _, window = self.start(2, f.read())
        self.shows_board(window, board, "the board after the move, at the next start")

    def test_a_lost_display_saves_the_board_after_the_last_move(self):
        # A server of its own, which the test ends under the running game.
        own = PrivateXvfb(SCREEN).start()
        self.addCleanup(own.stop)
        self.display, self.env = own.display, own.env(SDL_AUDIODRIVER="dummy")
        game, program, window = self.start_restored()
        self.click(window, 2, cell_centre(14))
        # At rest the board shown is the one saved; that save is taken away, so the one found after the
        # display is gone was written by the leaving.
        view = self.wait_for(window, lambda v: sum(1 for c in test_game.read_board(v) if c) >= 4 and
                             (saved_board(program) or ())[:36] == tuple(test_game.read_board(v)),
                             "the tile's slide, the refill and the save of the rest", timeout=30.0)
        board = test_game.read_board(view)
        self.assertEqual(board[15], 2)
        os.remove(os.path.join(program, "lastg.sav"))
        own.proc.kill()
        own.proc.wait()
        _, stderr = game.communicate(timeout=10)
        self.assertEqual(game.returncode, 1)
        self.assertIn("the connection to the display", stderr)
        saved = saved_board(program)
        self.assertIsNotNone(saved, "the game was lost with the display")
        self.assertEqual(list(saved[:36]), board)
        self.assertEqual(saved[36:], (35, 0, 1))


if __name__ == "__main__":
    unittest.main()
