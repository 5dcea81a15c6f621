# SPDX-License-Identifier: MIT
# Includes relative to the including file, which would step around the layer table: none in the tree, and
# each way of writing one is found.
import os
import shutil
import tempfile
import unittest

from includes import relative_includes

TREE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


class RelativeIncludes(unittest.TestCase):
    def test_the_tree_has_none(self):
        self.assertEqual(relative_includes(TREE), [])

    def test_each_way_out_of_a_folder_is_found(self):
        root = tempfile.mkdtemp(prefix="zellik-includes-")
        self.addCleanup(shutil.rmtree, root, True)
        headers = ["store/best_results.h", "platform/backend/backend.h", "platform/backend/sdl/sdl_backend.h",
                   "dialogs/dialog_look.h"]
        for header in headers:
            os.makedirs(os.path.join(root, os.path.dirname(header)), exist_ok=True)
            open(os.path.join(root, header), "w").close()
        cases = [
            ("dialogs/records_dlg.cpp", "../store/best_results.h", True),
            ("dialogs/records_dlg.cpp", "./dialog_look.h", True),
            ("platform/backend/backend.cpp", "sdl/sdl_backend.h", True),
            ("platform/backend/sdl/sdl_backend.cpp", "../backend.h", True),
            ("dialogs/records_dlg.cpp", "store/best_results.h", False),
            ("dialogs/records_dlg.cpp", "dialog_look.h", False),
            ("platform/backend/sdl/sdl_backend.cpp", "platform/backend/backend.h", False),
        ]
        for source, include, _ in cases:
            with open(os.path.join(root, source), "a") as f:
                f.write(f'// a file\n  #  include "{include}"\n#include <vector>\n')
        found = {(path, include) for path, _, include in relative_includes(root)}
        for source, include, refused in cases:
            self.assertEqual((source, include) in found, refused, f"{source}: {include}")


if __name__ == "__main__":
    unittest.main()
