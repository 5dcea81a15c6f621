# SPDX-License-Identifier: MIT
"""scripts/setup's groups: playing installs nothing the tests or the browser build need, and the tests get
everything the commands they run need."""

import os
import subprocess
import unittest

SETUP = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "setup"))


def listed(*groups):
    run = subprocess.run([SETUP, "--list", *groups], capture_output=True, text=True)
    return run.returncode, set(run.stdout.split())


class Groups(unittest.TestCase):
    def test_playing_needs_no_test_web_or_packaging_tool(self):
        status, run = listed("run")
        self.assertEqual(status, 0)
        self.assertTrue({"cmake", "libsdl2-dev", "fonts-wine"} <= run, run)
        for tool in ("npm", "nodejs", "emscripten", "chromium", "valgrind", "lintian", "clang-14", "libgtest-dev",
                     "python3-pil", "xvfb", "libbenchmark-dev"):
            self.assertNotIn(tool, run)

    def test_the_tests_get_what_the_commands_they_run_need(self):
        _, test = listed("test")
        for group in ("run", "web", "package"):
            _, needs = listed(group)
            self.assertEqual(needs - test, set(), group)
        _, web = listed("web")
        self.assertIn("emscripten", web)
        self.assertNotIn("chromium", web)

    def test_an_unknown_group_installs_nothing(self):
        for args in (["--list", "play"], ["play"], []):
            run = subprocess.run([SETUP, *args], capture_output=True, text=True)
            self.assertEqual(run.returncode, 2, args)
            self.assertEqual(run.stdout, "")


if __name__ == "__main__":
    unittest.main()
