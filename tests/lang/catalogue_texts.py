# SPDX-License-Identifier: MIT
"""The texts the game can show, as its sources mark them, and the catalogues in po/, read without gettext."""
import ast
import os
import re

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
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


def read_po(path):
    """{msgid: (msgstr, flags)} of a .po file; the header and obsolete entries are left out."""
    entries = {}
    flags, field, parts = set(), None, {}

    def finish():
        nonlocal flags, parts, field
        if "msgid" in parts and parts["msgid"] != "":
            entries[parts["msgid"]] = (parts.get("msgstr", parts.get("msgstr[0]", "")), flags)
        flags, parts, field = set(), {}, None

    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line:
                finish()
            elif line.startswith("#,"):
                flags |= {flag.strip() for flag in line[2:].split(",")}
            elif line.startswith("#"):
                continue
            elif line.startswith('"'):
                parts[field] += c_unescape(line[1:-1])
            else:
                key, _, rest = line.partition(" ")
                if key == "msgid" and "msgid" in parts:
                    finish()
                field = key
                parts[field] = c_unescape(rest.strip()[1:-1])
    finish()
    return entries


def catalogues():
    po = os.path.join(ROOT, "po")
    return {name[:-3]: os.path.join(po, name) for name in sorted(os.listdir(po)) if name.endswith(".po")}
