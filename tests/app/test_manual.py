# SPDX-License-Identifier: MIT
"""The manual page says what the program and the README say: every option of --help in its synopsis and its
options, and every key of the README's Keys table in its KEYS section; the pages in other languages name
the same keys. The README gives a menu's English
name with the Russian original beside it ("Game" > "New game", in Russian "Игра" > "Новая"); the page
gives the English name, and the original is the English catalogue's message id of that name.

ZELLIK_MANUAL is the built manual page, ZELLIK_PROGRAM the built game; the README is read from the tree."""

import os
import re
import subprocess
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def normal(text):
    """Words only, lower case: the page and the README quote menu names and break lines differently."""
    text = text.replace("\u2010", "-").replace("\u2011", "-").replace('"', "").replace(" > ", ", ")
    return " ".join(re.sub(r"[^\w+-]+", " ", text).lower().split())


def rendered_manual(path=None):
    env = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="200")
    out = subprocess.run(["man", "-E", "UTF-8", "-l", path or os.environ["ZELLIK_MANUAL"]], env=env, check=True,
                         capture_output=True, text=True).stdout
    # man joins a word broken at a hyphen with a soft hyphen's mark; plain text has none.
    return re.sub(r"\x08.", "", out)


def sections(page):
    """The rendered page by section heading."""
    found, name = {}, None
    for line in page.splitlines():
        if line and not line[0].isspace() and line.isupper():
            name = line.strip()
            found[name] = []
        elif name:
            found[name].append(line)
    return {k: "\n".join(v) for k, v in found.items()}


# What the README puts after a menu's English names: the Russian names the original shows.
RUSSIAN = re.compile(r'in Russian ((?:"[^"]+"(?: > )?)+)')


def english_names():
    """The English catalogue's menu texts: Russian id to English text (entries without a context)."""
    with open(os.path.join(ROOT, "po", "en.po"), encoding="utf-8") as f:
        entries = f.read().split("\n\n")
    names = {}
    for entry in entries:
        found = re.search(r'^msgid "(.+)"\nmsgstr "(.+)"$', entry, re.M)
        if found and "msgctxt" not in entry:
            names[found.group(1)] = found.group(2)
    return names


def without_originals(text, test):
    """The README's text with its Russian names left out, after checking each stands beside its English name."""
    english = english_names()
    for found in RUSSIAN.finditer(text):
        originals = re.findall(r'"([^"]+)"', found.group(1))
        before = re.findall(r'"([^"]+)"', text[:found.start()])[-len(originals):]
        test.assertEqual(before, [english.get(name) for name in originals], text)
    return RUSSIAN.sub("", text)


def readme_keys():
    """The README's Keys table as (key, what it does), and the paragraph after it."""
    with open(os.path.join(ROOT, "README.md"), encoding="utf-8") as f:
        text = f.read()
    part = text.split("\n## Keys\n", 1)[1].split("\n## ", 1)[0]
    rows = [line.strip("|").split("|") for line in part.splitlines() if line.startswith("| ")]
    rows = [(k.strip(), v.strip()) for k, v in rows[1:]]
    after = part.split("\n\n")[-1]
    return rows, after


class Manual(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.page = sections(rendered_manual())
        cls.help = subprocess.run([os.environ["ZELLIK_PROGRAM"], "--help"], check=True, capture_output=True,
                                  text=True).stdout

    def test_every_option_of_help_is_in_the_synopsis_and_the_options(self):
        options = set(re.findall(r"(?<![\w-])(--?[a-zA-Z][\w-]*)", self.help))
        self.assertIn("--mute", options)
        for part in ("SYNOPSIS", "OPTIONS"):
            named = set(re.findall(r"(?<![\w-])(--?[a-zA-Z][\w-]*)", self.page[part]))
            self.assertEqual(options - named, set(), part)

    def test_every_key_of_the_readme_is_in_the_keys_section(self):
        rows, after = readme_keys()
        self.assertGreater(len(rows), 5)
        keys = normal(self.page["KEYS"])
        self.assertTrue(any(RUSSIAN.search(does) for _, does in rows))
        for key, does in rows:
            self.assertIn(normal(key), keys)
            self.assertIn(normal(without_originals(does, self)), keys)
        self.assertIn(normal(after), keys)

    def test_the_pages_in_other_languages_name_the_same_keys(self):
        # The names of keys are the keyboard's, in every language: each the English page names, the others do.
        key = re.compile(r"(?<![\w+])((?:Ctrl|Alt)\+\w+|F\d+|Return|Space|Escape|Left|Right|Up|Down|Alt|H)(?![\w+])")
        english = set(key.findall(self.page["KEYS"]))
        self.assertGreater(len(english), 10)
        folder = os.path.dirname(os.environ["ZELLIK_MANUAL"])
        pages = [name for name in sorted(os.listdir(folder)) if os.path.isfile(os.path.join(folder, name, "zellik.6"))]
        self.assertIn("ru", pages)
        for language in pages:
            with self.subTest(language=language):
                page = sections(rendered_manual(os.path.join(folder, language, "zellik.6")))
                self.assertIn("KEYS", page)
                self.assertEqual(english - set(key.findall(page["KEYS"])), set())


if __name__ == "__main__":
    unittest.main()
