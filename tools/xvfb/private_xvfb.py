# SPDX-License-Identifier: MIT
# A private Xvfb for the tests and measurements: the server picks a free display number itself and names it
# once it takes connections (-displayfd), so two starts side by side never race for one number.
import os
import select
import subprocess
import time


class XvfbError(Exception):
    """Xvfb is missing, ended at start, or named no display in time."""


class PrivateXvfb:
    """with PrivateXvfb((w, h)) as x: ... x.display is ":N", x.env() the environment for its clients."""

    def __init__(self, size=(1280, 1024), timeout=20.0):
        self.size = size
        self.timeout = timeout
        self.proc = None
        self.display = None

    def start(self):
        read, write = os.pipe()
        try:
            self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "%dx%dx24" % self.size,
                                          "-nolisten", "tcp"],
                                         pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        except OSError as e:
            os.close(read)
            os.close(write)
            raise XvfbError("Xvfb could not start: %s" % e) from e
        os.close(write)
        try:
            number = self._read_number(read)
        finally:
            os.close(read)
        if number is None:
            self.stop()
            raise XvfbError("Xvfb named no display")
        self.display = ":%d" % number
        return self

    def _read_number(self, fd):
        text = b""
        deadline = time.monotonic() + self.timeout
        while not text.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([fd], [], [], left)[0]:
                return None
            chunk = os.read(fd, 16)
            if not chunk:
                return None
            text += chunk
        return int(text) if text.strip().isdigit() else None

    def env(self, base=None, **extra):
        env = dict(os.environ if base is None else base, DISPLAY=self.display, **extra)
        env.pop("WAYLAND_DISPLAY", None)
        return env

    def running(self):
        return self.proc is not None and self.proc.poll() is None

    def stop(self):
        if self.running():
            self.proc.terminate()
            try:
                self.proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()
