# SPDX-License-Identifier: MIT
"""Writes page_texts.js: the page's texts (its title and the elements how, closed and again of index.html) in every
language of po/, from the entries with the context "page"; a text without a translation stays as the page has it."""
import html.parser
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tools", "assets"))
import po  # noqa: E402

CONTEXT = "page"
IDS = ("how", "closed", "again")


class Texts(html.parser.HTMLParser):
    """The page's title and the text of each element named in IDS."""

    def __init__(self):
        super().__init__()
        self.texts, self.current = {}, None

    def handle_starttag(self, tag, attrs):
        name = "title" if tag == "title" else dict(attrs).get("id")
        self.current = name if name == "title" or name in IDS else None

    def handle_endtag(self, tag):
        self.current = None

    def handle_data(self, data):
        if self.current and data.strip():
            self.texts[self.current] = data.strip()


def page_texts():
    parser = Texts()
    with open(os.path.join(HERE, "index.html"), encoding="utf-8") as f:
        parser.feed(f.read())
    return parser.texts


def main(out):
    originals = page_texts()
    table = {}
    for lang, path in po.catalogues().items():
        tr = po.translator(path, CONTEXT)
        table[lang] = {key: tr(text) for key, text in originals.items()}
    with open(out, "w", encoding="utf-8") as f:
        f.write("// The page's texts in each language of the catalogues; made by web/page_texts.py.\n")
        f.write("var zellikPageTexts = " + json.dumps(table, ensure_ascii=False, sort_keys=True, indent=1) + ";\n")


if __name__ == "__main__":
    main(sys.argv[1])
