# SPDX-License-Identifier: MIT
"""Reads gettext catalogues (po/<code>.po) without gettext: the pictures' texts and the catalogues' check use it."""
import ast
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
# The context of the texts drawn into pictures, apart from those the program shows itself.
PICTURE = "picture"


def _unquote(text):
    return ast.literal_eval('"' + text + '"')


def read(path):
    """{(context, msgid): (msgstr, flags)}; the header and obsolete entries are left out, a plural gives its first form."""
    entries = {}
    state = {"flags": set(), "parts": {}, "field": None}

    def finish():
        parts = state["parts"]
        if parts.get("msgid"):
            text = parts.get("msgstr", parts.get("msgstr[0]", ""))
            entries[(parts.get("msgctxt"), parts["msgid"])] = (text, state["flags"])
        state.update(flags=set(), parts={}, field=None)

    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line:
                finish()
            elif line.startswith("#,"):
                state["flags"] |= {flag.strip() for flag in line[2:].split(",")}
            elif line.startswith("#"):
                continue
            elif line.startswith('"'):
                state["parts"][state["field"]] += _unquote(line[1:-1])
            else:
                key, _, rest = line.partition(" ")
                if key in ("msgctxt", "msgid") and "msgid" in state["parts"]:
                    finish()
                state["field"] = key
                state["parts"][key] = _unquote(rest.strip()[1:-1])
    finish()
    return entries


def catalogues():
    """{code: path} of every catalogue in po/."""
    po = os.path.join(ROOT, "po")
    return {name[:-3]: os.path.join(po, name) for name in sorted(os.listdir(po)) if name.endswith(".po")}


def translator(path, context=None):
    """A function giving a text's translation in the catalogue, or the text itself where it has none."""
    entries = read(path)

    def tr(text):
        found = entries.get((context, text))
        return found[0] if found and found[0] and "fuzzy" not in found[1] else text
    return tr
