# SPDX-License-Identifier: MIT
"""The languages the build names (the options' help and errors, the manual pages, the catalogue checks) are
the catalogues in po/: each of them is there, and one catalogue more is a language more with nothing else
edited."""
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

from catalogue_texts import ROOT

BUILD = os.environ.get("ZELLIK_BUILD_DIR", "")
PROGRAM = os.path.join(BUILD, "program")
CMAKE = os.environ.get("ZELLIK_CMAKE", "cmake")
GENERATOR = os.environ.get("ZELLIK_CMAKE_GENERATOR", "Unix Makefiles")


def catalogue_languages():
    return sorted(os.path.basename(p)[:-3] for p in glob.glob(os.path.join(ROOT, "po", "*.po")))


def manual_languages(page):
    """The codes the --lang entry of a built manual page names, in its order."""
    with open(page, encoding="utf-8") as f:
        text = f.read()
    entry = text[text.index("\\-\\-lang \" CODE\""):]
    entry = entry[:entry.index("LANGUAGE")]
    return re.findall(r"^\.BR? ([a-z]{2,3})\b", entry, re.M)


class TheBuiltLists(unittest.TestCase):
    def test_every_catalogue_is_named_by_the_programs(self):
        codes = catalogue_languages()
        self.assertIn("en", codes)
        env = dict(os.environ, LANGUAGE="", LC_ALL="C.UTF-8")
        helped = subprocess.run([os.path.join(PROGRAM, "zellik"), "--lang", "en", "--help"], env=env,
                                capture_output=True, text=True, timeout=30)
        self.assertEqual(helped.returncode, 0, helped.stderr)
        line = next(line for line in helped.stdout.splitlines() if line.lstrip().startswith("--lang"))
        self.assertIn("ru (the original), " + ", ".join(codes) + " (", line)
        refused = subprocess.run([os.path.join(PROGRAM, "zellik-headless"), "--program-dir", PROGRAM, "--lang"],
                                 capture_output=True, text=True, timeout=30)
        self.assertEqual(refused.returncode, 2)
        self.assertIn("(" + ", ".join(["ru"] + codes) + ")", refused.stderr)

    def test_every_manual_page_names_every_catalogue(self):
        pages = [os.path.join(BUILD, "app", "zellik.6")]
        for source in glob.glob(os.path.join(ROOT, "app", "zellik.*.6")):
            code = os.path.basename(source).split(".")[1]
            pages.append(os.path.join(BUILD, "app", code, "zellik.6"))
        self.assertGreater(len(pages), 1)
        for page in pages:
            with self.subTest(page=os.path.relpath(page, BUILD)):
                self.assertEqual(manual_languages(page), ["ru"] + catalogue_languages())


class OneCatalogueMore(unittest.TestCase):
    """A copy of the tree with po/zz.po added, configured: the build then has zz everywhere."""

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="zellik-language-list-")
        cls.tree = os.path.join(cls.tmp, "tree")
        # The tree as a release holds it: what builds and what the tests made stay out.
        skip = shutil.ignore_patterns(".git", "build*", "node_modules", "__pycache__")
        shutil.copytree(ROOT, cls.tree, ignore=skip)
        shutil.copy(os.path.join(ROOT, "po", "en.po"), os.path.join(cls.tree, "po", "zz.po"))
        cls.build = os.path.join(cls.tmp, "build")
        done = subprocess.run([CMAKE, "-S", cls.tree, "-B", cls.build, "-DBUILD_TESTING=ON",
                               "-DPython3_EXECUTABLE=" + sys.executable, "-G", GENERATOR], capture_output=True, text=True, timeout=300)
        cls.configured = done

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def test_the_new_language_is_everywhere(self):
        self.assertEqual(self.configured.returncode, 0, self.configured.stderr)
        codes = catalogue_languages() + ["zz"]
        codes.sort()
        # The compile definition, in whatever file the generator keeps it.
        definition = re.compile(r'ZELLIK_CATALOGUE_LANGUAGES=\\?"([a-z,]*)\\?"')
        found = set()
        for folder, _, names in os.walk(os.path.join(self.build, "app")):
            for name in names:
                with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
                    found.update(definition.findall(f.read()))
        self.assertEqual(found, {",".join(codes)})
        for page in [os.path.join(self.build, "app", "zellik.6"), os.path.join(self.build, "app", "uk", "zellik.6")]:
            with self.subTest(page=page):
                self.assertEqual(manual_languages(page), ["ru"] + codes)
        ctest = os.path.join(os.path.dirname(CMAKE), "ctest") if os.path.dirname(CMAKE) else "ctest"
        listed = subprocess.run([ctest, "-N"], cwd=self.build, capture_output=True, text=True, timeout=60)
        self.assertIn("lang.zz_catalogue_passes_msgfmt_check", listed.stdout)
        with open(os.path.join(self.build, "cmake_install.cmake"), encoding="utf-8") as f:
            installs = f.read()
        for inner in ("po", "app"):
            path = os.path.join(self.build, inner, "cmake_install.cmake")
            with open(path, encoding="utf-8") as f:
                installs += f.read()
        self.assertIn("zz/zellik.mo", installs)


if __name__ == "__main__":
    unittest.main()
