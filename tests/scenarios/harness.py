# SPDX-License-Identifier: MIT
"""Runs zellik-headless with a script and reads back what came out: exit code, trace, shots, files.

A scenario is a ScenarioCase method:

    r = self.run_script("wait 100\ntap 40 60\nshot board\n", program_files={"score.scr": path_or_bytes})
    self.assertCleanExit(r)                       # exit 0, "exit 0" the one last trace line
    r.events("sound"), r.time_of(f"dialog open {RES.IDD_GAME_OVER}")
    self.assertRegionColour(r.shot("board"), (x0, y0, x1, y1), 0xRRGGBB)
    self.assertRegionMatches(r.shot("board"), box, "reference.png")
    r.file_bytes("lastg.sav")

Resource ids come from res/resource.h by name: RES.ID_HINT, RES.IDD_GAME, or RES.expand("command ID_HINT").

The driver comes from $ZELLIK_HEADLESS (CTest sets it); ZELLIK_KEEP_SCENARIOS=1 keeps each run's folder.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

from PIL import Image

TRACE_LINE = re.compile(r"^T=(\d+) (.*)$")
RESOURCE_HEADER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "res", "resource.h")


class ResourceIds:
    """The numeric ids that res/resource.h defines, as attributes."""

    DEFINE = re.compile(r"^#define\s+([A-Z_][A-Z_0-9]*)\s+(0x[0-9A-Fa-f]+|\d+)\s*$")

    def __init__(self, path=RESOURCE_HEADER):
        self.ids = {}
        with open(path, encoding="utf-8") as f:
            for line in f:
                m = self.DEFINE.match(line)
                if m:
                    self.ids[m.group(1)] = int(m.group(2), 0)
        if not self.ids:
            raise AssertionError(f"no ids in {path}")

    def __getattr__(self, name):
        try:
            return self.__dict__["ids"][name]
        except KeyError:
            raise AttributeError(f"res/resource.h defines no {name}") from None

    def expand(self, text):
        """Text with every id name of the header replaced by its number (for script files)."""
        return re.sub(r"\b[A-Z_][A-Z_0-9]*\b", lambda m: str(self.ids.get(m.group(0), m.group(0))), text)


RES = ResourceIds()


def unreadable_box(path, reason):
    """The trace line of the start's box about a saved game that is there but cannot be read."""
    return 'msgbox "The saved game could not be read:\\n%s\\n%s\\nIt is left as it is." "Zellik" 16' % (path, reason)


def driver_path():
    path = os.environ.get("ZELLIK_HEADLESS")
    if not path:
        raise unittest.SkipTest("ZELLIK_HEADLESS is not set")
    return path


def unprivileged_prefix():
    """What runs a command as a user whom permissions bind: nothing for one already, setpriv to nobody for root
    where the machine lets it switch (CI runs as root); None where it cannot."""
    if os.geteuid() != 0:
        return []
    command = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"]
    # The switch must work here, and that user must be able to run the driver where it was built.
    if shutil.which("setpriv") and subprocess.run(command + ["test", "-x", driver_path()],
                                                  capture_output=True).returncode == 0:
        return command
    return None


def open_to_everyone(top):
    """Lets any user write in top and everything below it, as its owner may."""
    for folder, dirs, files in os.walk(top):
        os.chmod(folder, 0o777)
        for name in files:
            os.chmod(os.path.join(folder, name), 0o666)


class Run:
    """One finished run of the driver."""

    def __init__(self, workdir, returncode, stdout, stderr):
        self.workdir = workdir
        self.returncode = returncode
        self.stdout = stdout
        self.stderr = stderr
        self.program_dir = os.path.join(workdir, "program")
        self.shots_dir = os.path.join(workdir, "shots")
        self.trace_path = os.path.join(workdir, "trace.txt")
        self.trace = []
        if os.path.exists(self.trace_path):
            with open(self.trace_path, encoding="utf-8") as f:
                for number, line in enumerate(f.read().splitlines(), 1):
                    m = TRACE_LINE.match(line)
                    if not m:
                        raise AssertionError(f"trace line {number} is malformed: {line!r}")
                    self.trace.append((int(m.group(1)), m.group(2)))

    def events(self, prefix=""):
        """The trace events (without times) that start with prefix."""
        return [e for _, e in self.trace if e.startswith(prefix)]

    def time_of(self, event, nth=0):
        """The time of the nth occurrence of an exact event, or None."""
        times = [t for t, e in self.trace if e == event]
        return times[nth] if len(times) > nth else None

    def shot(self, name):
        path = os.path.join(self.shots_dir, name + ".png")
        if not os.path.exists(path):
            raise AssertionError(f"shot {name} was not written")
        img = Image.open(path).convert("RGB")
        if img.size != (240, 320):
            raise AssertionError(f"shot {name} is {img.size}, not 240x320")
        return img

    def file_bytes(self, name):
        """Bytes of a file in the program folder, or None when it is missing."""
        path = os.path.join(self.program_dir, name)
        if not os.path.exists(path):
            return None
        with open(path, "rb") as f:
            return f.read()


def run(script, program_files=None, args=(), keep=False, timeout=60):
    """Runs the driver on `script` (text) in a fresh folder.

    program_files: {name: bytes or source path} copied into the program folder first.
    """
    workdir = tempfile.mkdtemp(prefix="zellik-scenario-")
    program_dir = os.path.join(workdir, "program")
    shots_dir = os.path.join(workdir, "shots")
    os.makedirs(program_dir)
    os.makedirs(shots_dir)
    for name, content in (program_files or {}).items():
        target = os.path.join(program_dir, name)
        if isinstance(content, bytes):
            with open(target, "wb") as f:
                f.write(content)
        else:
            shutil.copyfile(content, target)
    script_path = os.path.join(workdir, "script.txt")
    with open(script_path, "w", encoding="utf-8") as f:
        f.write(script)
    cmd = [driver_path(), "--program-dir", program_dir, "--script", script_path,
           "--shots", shots_dir, "--trace", os.path.join(workdir, "trace.txt"), *args]
    proc = subprocess.run(cmd, capture_output=True, text=True, timeout=timeout)
    result = Run(workdir, proc.returncode, proc.stdout, proc.stderr)
    if not keep and not os.environ.get("ZELLIK_KEEP_SCENARIOS"):
        # The images are read eagerly by the tests that need them; keep only on request.
        result.cleanup = lambda: shutil.rmtree(workdir, ignore_errors=True)
    else:
        print(f"scenario run kept in {workdir}", file=sys.stderr)
        result.cleanup = lambda: None
    return result


def rgb(colour):
    """(r, g, b) from 0xRRGGBB."""
    return ((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF)


class ScenarioCase(unittest.TestCase):
    """Assertions on runs: the trace's shape, pixel regions, reference pictures."""

    def run_script(self, script, **kwargs):
        result = run(script, **kwargs)
        self.addCleanup(result.cleanup)
        return result

    def assertCleanExit(self, result, code=0):
        self.assertEqual(result.returncode, code, result.stderr)
        self.assertTrue(result.trace, "empty trace")
        self.assertEqual(result.trace[-1][1], f"exit {code}", "exit is not the last trace line")
        self.assertEqual(len(result.events("exit ")), 1)

    def assertRegionColour(self, img, box, colour, tolerance=0):
        """Every pixel of box (x0, y0, x1, y1), end exclusive, is colour (0xRRGGBB)."""
        want = rgb(colour)
        x0, y0, x1, y1 = box
        for y in range(y0, y1):
            for x in range(x0, x1):
                got = img.getpixel((x, y))
                if any(abs(a - b) > tolerance for a, b in zip(got, want)):
                    self.fail(f"pixel ({x}, {y}) is {got}, expected {want} in box {box}")

    def assertRegionHas(self, img, box, colour, tolerance=0):
        """At least one pixel of box is colour: text or a mark is drawn there."""
        want = rgb(colour)
        x0, y0, x1, y1 = box
        for y in range(y0, y1):
            for x in range(x0, x1):
                if all(abs(a - b) <= tolerance for a, b in zip(img.getpixel((x, y)), want)):
                    return
        self.fail(f"no pixel of {want} in box {box}")

    def assertRegionLacks(self, img, box, colour, tolerance=0):
        want = rgb(colour)
        x0, y0, x1, y1 = box
        for y in range(y0, y1):
            for x in range(x0, x1):
                if all(abs(a - b) <= tolerance for a, b in zip(img.getpixel((x, y)), want)):
                    self.fail(f"pixel ({x}, {y}) of {want} in box {box}")

    def assertRegionMatches(self, img, box, reference_path, ref_origin=None, tolerance=0):
        """Box of img equals the same-sized region of a reference PNG (from ref_origin, default box's corner)."""
        ref = Image.open(reference_path).convert("RGB")
        x0, y0, x1, y1 = box
        rx, ry = ref_origin if ref_origin else (x0, y0)
        for y in range(y0, y1):
            for x in range(x0, x1):
                got = img.getpixel((x, y))
                want = ref.getpixel((rx + x - x0, ry + y - y0))
                if any(abs(a - b) > tolerance for a, b in zip(got, want)):
                    self.fail(f"pixel ({x}, {y}) is {got}, reference has {want}")
