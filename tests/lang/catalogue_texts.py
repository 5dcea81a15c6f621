# SPDX-License-Identifier: MIT
"""The texts the game can show, as its sources mark them."""
import ast
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "assets"))
SOURCE_DIRS = ["app", "dialogs", "imaging", "platform", "res", "rules", "screen", "store"]
# N_(u"text"), also N_(u"text" ZELLIK_VERSION_U16): the version stands where the catalogue has "%s".
MARKED = re.compile(r'N_\(\s*u"((?:[^"\\]|\\.)*)"(\s*ZELLIK_VERSION_U16)?\s*\)')


def c_unescape(text):
    return ast.literal_eval('"' + text + '"')


def source_files():
    for top in SOURCE_DIRS:
        for folder, _, names in os.walk(os.path.join(ROOT, top)):
            for name in sorted(names):
                if name.endswith((".cpp", ".h")):
                    yield os.path.join(folder, name)


def marked_texts():
    """Every marked text: {text: [file, ...]}."""
    texts = {}
    for path in source_files():
        with open(path, encoding="utf-8") as f:
            source = f.read()
        for m in MARKED.finditer(source):
            text = c_unescape(m.group(1)) + ("%s" if m.group(2) else "")
            texts.setdefault(text, []).append(os.path.relpath(path, ROOT))
    return texts


