"""cmake --install into a DESTDIR: the program folder, the bin link, the desktop entry, icons and metainfo."""

import os
import subprocess
import sys
import tempfile
import unittest

from PIL import Image

BUILD = os.environ.get("ZELLIK_BUILD_DIR")


@unittest.skipUnless(BUILD, "ZELLIK_BUILD_DIR is not set")
class Install(unittest.TestCase):

    def test_layout_under_destdir(self):
        with tempfile.TemporaryDirectory(prefix="zellik-install-") as dest:
            env = dict(os.environ, DESTDIR=dest)
            proc = subprocess.run(["cmake", "--install", BUILD, "--prefix", "/usr"], env=env,
                                  capture_output=True, text=True)
            self.assertEqual(proc.returncode, 0, proc.stderr)
            root = os.path.join(dest, "usr")
            link = os.path.join(root, "bin", "zellik")
            self.assertTrue(os.path.islink(link))
            self.assertFalse(os.path.isabs(os.readlink(link)), "the link must survive a moved DESTDIR")
            program = os.path.dirname(os.path.realpath(link))
            self.assertTrue(program.startswith(os.path.realpath(root)))
            self.assertEqual(os.path.basename(program), "zellik")
            self.assertTrue(os.access(os.path.join(program, "zellik"), os.X_OK))
            for name in ("main.jpg", "arrow1.png", "arrow18.png", "fire.gif", "howto.gif", "score.scr"):
                self.assertTrue(os.path.isfile(os.path.join(program, name)), name)
            share = os.path.join(root, "share")
            with open(os.path.join(share, "applications", "org.zellik.Zellik.desktop")) as f:
                entry = f.read()
            self.assertIn("Exec=zellik\n", entry)
            self.assertIn("Icon=zellik\n", entry)
            self.assertTrue(os.path.isfile(os.path.join(share, "metainfo", "org.zellik.Zellik.metainfo.xml")))
            for size in (16, 32, 48, 64, 128, 256):
                icon = os.path.join(share, "icons", "hicolor", "%dx%d" % (size, size), "apps", "zellik.png")
                with Image.open(icon) as img:
                    self.assertEqual(img.size, (size, size))


if __name__ == "__main__":
    sys.exit(unittest.main())
