# SPDX-License-Identifier: MIT
"""scripts/spdx in a tree without git, as a release tarball or a `git archive` export is: it checks the
sources and leaves alone what the top .gitignore excludes (the browser tests' node_modules, build folders)."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def write(root, rel, text):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


class ExportedTree(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="zellik-spdx-")
        self.addCleanup(shutil.rmtree, self.root)
        os.makedirs(os.path.join(self.root, "scripts"))
        shutil.copy(os.path.join(ROOT, "scripts", "spdx"), os.path.join(self.root, "scripts", "spdx"))
        shutil.copy(os.path.join(ROOT, ".gitignore"), os.path.join(self.root, ".gitignore"))
        write(self.root, "app/game.cpp", "// SPDX-License-Identifier: MIT\nint x;\n")
        write(self.root, ".ci/run", "#!/bin/sh\n# SPDX-License-Identifier: MIT\n")
        # What setup and a build leave in the tree, none of it ours.
        write(self.root, "tests/web/node_modules/playwright-core/index.js", "module.exports = 1;\n")
        write(self.root, "build/release/CMakeFiles/a.cpp", "int y;\n")
        write(self.root, "tools/__pycache__/a.py", "")
        write(self.root, "tools/b.pyc", "")

    def spdx(self, *args):
        return subprocess.run([sys.executable, os.path.join(self.root, "scripts", "spdx"), *args],
                              capture_output=True, text=True, cwd=self.root)

    def test_ignored_folders_are_not_checked(self):
        run = self.spdx("--check")
        self.assertEqual(run.returncode, 0, run.stdout)

    def test_a_source_without_the_line_is_found_in_every_folder(self):
        for rel in ("app/new.cpp", ".ci/new.sh", "tests/web/new.mjs"):
            write(self.root, rel, "int z;\n")
        run = self.spdx("--check")
        self.assertEqual(run.returncode, 1)
        self.assertEqual(sorted(line for line in run.stdout.splitlines() if line.startswith("no licence")),
                         ["no licence line: .ci/new.sh", "no licence line: app/new.cpp",
                          "no licence line: tests/web/new.mjs"])
        self.assertEqual(self.spdx().returncode, 0)
        self.assertEqual(self.spdx("--check").returncode, 0)
        with open(os.path.join(self.root, "tests/web/node_modules/playwright-core/index.js"), encoding="utf-8") as f:
            self.assertEqual(f.read(), "module.exports = 1;\n")


if __name__ == "__main__":
    unittest.main()
