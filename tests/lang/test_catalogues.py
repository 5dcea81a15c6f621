# SPDX-License-Identifier: MIT
"""Every text the game can show has a translation in every catalogue, and no shown text goes unmarked."""
import os
import re
import sys
import unittest

from catalogue_texts import ROOT, marked_texts, source_files

import pictures  # noqa: E402 (tools/assets, put on the path by catalogue_texts)
import po  # noqa: E402

sys.path.insert(0, os.path.join(ROOT, "web"))
import page_texts  # noqa: E402

# Calls that show their text arguments to the player.
SHOWN_BY = re.compile(r'\b(?:AfxMessageBox|MessageBox|ShowMessageBox|ShowErrorBox)\(\s*(?:CString\()?\s*u"')
# Literals in the resource texts that the player never reads as they are: font names, placeholders the dialogs
# replace, bitmap names, the game's name and the addresses.
NOT_TEXTS = {"System", "Zellik", "Zellik project", "www.example.org", "support@example.org", "Name", "Score", "OK",
             "IDB_OK", "IDB_OK1", "SOUND"}


class Catalogues(unittest.TestCase):
    def check_translated(self, texts, context):
        self.assertGreaterEqual(len(po.catalogues()), 2)
        for lang, path in po.catalogues().items():
            entries = po.read(path)
            for text, where in texts.items():
                with self.subTest(lang=lang, context=context, text=text):
                    self.assertIn((context, text), entries, f"po/{lang}.po has no entry for the text of {where}")
                    translation, flags = entries[(context, text)]
                    self.assertTrue(translation, f"po/{lang}.po leaves {text!r} untranslated")
                    self.assertNotIn("fuzzy", flags, f"po/{lang}.po marks {text!r} fuzzy")
                    self.assertEqual(translation.count("%s"), text.count("%s"), f"{text!r} in po/{lang}.po")

    def test_every_marked_text_is_translated_in_every_catalogue(self):
        texts = marked_texts()
        self.assertIn("Enter You Name", texts)
        self.assertIn("Зеллик Версия %s", texts)
        self.check_translated({text: where[0] for text, where in texts.items()}, None)

    def test_every_text_of_the_pictures_is_translated_in_every_catalogue(self):
        texts = pictures.TEXTS
        self.assertIn("Лучшие результаты", texts)
        self.check_translated({text: "tools/assets/pictures.py" for text in texts}, po.PICTURE)

    def test_every_text_of_the_web_page_is_translated_in_every_catalogue(self):
        texts = page_texts.page_texts()
        self.assertEqual(set(texts), {"title", "how", "closed", "again"})
        self.check_translated({text: "web/index.html" for text in texts.values()}, page_texts.CONTEXT)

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
    def test_reads_contexts_continued_lines_flags_and_skips_the_header(self):
        import tempfile
        with tempfile.NamedTemporaryFile("w", suffix=".po", delete=False, encoding="utf-8") as f:
            f.write('msgid ""\nmsgstr "Language: uk\\n"\n\n#, c-format, fuzzy\nmsgid ""\n"a\\n"\n"b"\nmsgstr "c %s"\n\n'
                    'msgid "d"\nmsgstr ""\n\nmsgctxt "picture"\nmsgid "d"\nmsgstr "e"\n')
        try:
            entries = po.read(f.name)
            tr = po.translator(f.name, po.PICTURE)
        finally:
            os.unlink(f.name)
        self.assertEqual(entries, {(None, "a\nb"): ("c %s", {"c-format", "fuzzy"}), (None, "d"): ("", set()),
                                   ("picture", "d"): ("e", set())})
        self.assertEqual((tr("d"), tr("a\nb")), ("e", "a\nb"))


if __name__ == "__main__":
    unittest.main()
