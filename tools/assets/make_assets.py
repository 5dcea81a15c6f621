"""Writes every delivered picture, sound, bitmap, icon and the best-results file, and the contact sheet.

Run from anywhere with /usr/bin/python3 tools/assets/make_assets.py; the outputs are committed."""

import os
import struct
import sys

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import small  # noqa: E402
import sounds  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

# A beginner beats the bottom; a good player reaches the top.
RECORDS = [
    ("Zellik", 4200), ("Masha", 3300), ("Anton", 2600), ("Olga", 2000), ("Pavel", 1500),
    ("Nina", 1100), ("Sergey", 750), ("Lena", 450), ("Vova", 250), ("Novice", 100),
]


def score_file(records):
    out = bytearray()
    for name, score in records:
        raw = name.encode("ascii")
        if len(raw) > 14:
            raise ValueError("name too long: " + name)
        out += raw + bytes(15 - len(raw)) + struct.pack("<i", score)
    return bytes(out)


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
    print("%-28s %6d bytes" % (rel, len(data)))


def main():
    for name, make in sounds.SOUNDS.items():
        write("res/sounds/" + name, make())
    previews = {}
    for name, face in (("idb_ok.bmp", (34, 139, 52)), ("idb_ok1.bmp", (44, 156, 70))):
        data, previews["res/bitmaps/" + name] = small.button(face)
        write("res/bitmaps/" + name, data)
    data, previews["res/bitmaps/toolbar153.bmp"] = small.toolbar()
    write("res/bitmaps/toolbar153.bmp", data)
    data, icons = small.icon()
    write("res/icons/icon128.ico", data)
    for i, im in enumerate(icons):
        previews["res/icons/icon128.ico #%d" % (i + 1)] = im
    write("assets/score.scr", score_file(RECORDS))
    return previews


if __name__ == "__main__":
    main()
