# SPDX-License-Identifier: MIT
"""Every text the game can show has a translation in every catalogue, and no shown text goes unmarked."""
import os
import re
import unittest

from catalogue_texts import ROOT, catalogues, marked_texts, read_po, source_files

# Calls that show their text arguments to the player.
SHOWN_BY = re.compile(r'\b(?:AfxMessageBox|MessageBox|ShowMessageBox|ShowErrorBox)\(\s*(?:CString\()?\s*u"')
# Literals in the resource texts that the player never reads as they are: font names, placeholders the dialogs
# replace, bitmap names, the game's name and the addresses.
NOT_TEXTS = {"System", "Zellik", "Zellik project", "www.example.org", "support@example.org", "Name", "Score", "OK",
             "IDB_OK", "IDB_OK1", "SOUND"}


class Catalogues(unittest.TestCase):
    def test_every_marked_text_is_translated_in_every_catalogue(self):
        texts = marked_texts()
        self.assertIn("Enter You Name", texts)
        self.assertIn("Зеллик Версия %s", texts)
        self.assertGreaterEqual(len(catalogues()), 2)
        for lang, path in catalogues().items():
            entries = read_po(path)
            for text, where in texts.items():
                with self.subTest(lang=lang, text=text):
                    self.assertIn(text, entries, f"po/{lang}.po has no entry for the text of {where[0]}")
                    translation, flags = entries[text]
                    self.assertTrue(translation, f"po/{lang}.po leaves {text!r} untranslated")
                    self.assertNotIn("fuzzy", flags, f"po/{lang}.po marks {text!r} fuzzy")
                    self.assertEqual(translation.count("%s"), text.count("%s"), f"{text!r} in po/{lang}.po")

    def test_message_boxes_are_given_marked_texts(self):
        for path in source_files():
            with open(path, encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    if SHOWN_BY.search(line):
                        self.fail(f"{os.path.relpath(path, ROOT)}:{number}: a shown text without N_: {line.strip()}")

    def test_resource_texts_are_marked(self):
        literal = re.compile(r'(N_\(\s*)?u"((?:[^"\\]|\\.)*)"')
        for name in ("dialogs.cpp", "menus.cpp"):
            with open(os.path.join(ROOT, "res", name), encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    for m in literal.finditer(line):
                        text = m.group(2)
                        if m.group(1) or text in NOT_TEXTS or not re.search(r"[^\W\d_]", text):
                            continue
                        self.fail(f"res/{name}:{number}: {text!r} is shown but not marked with N_")


class PoReader(unittest.TestCase):
    def test_reads_continued_lines_flags_and_skips_the_header(self):
        import tempfile
        with tempfile.NamedTemporaryFile("w", suffix=".po", delete=False, encoding="utf-8") as f:
            f.write('msgid ""\nmsgstr "Language: uk\\n"\n\n#, c-format, fuzzy\nmsgid ""\n"a\\n"\n"b"\nmsgstr "c %s"\n\n'
                    'msgid "d"\nmsgstr ""\n')
        try:
            entries = read_po(f.name)
        finally:
            os.unlink(f.name)
        self.assertEqual(entries, {"a\nb": ("c %s", {"c-format", "fuzzy"}), "d": ("", set())})


if __name__ == "__main__":
    unittest.main()
