# SPDX-License-Identifier: MIT
"""Writes every delivered picture, sound, bitmap, icon, the desktop icons and the best-results file, and the contact sheet.

Run from anywhere with /usr/bin/python3 tools/assets/make_assets.py; the outputs are committed."""

import os
import struct
import sys

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import icons  # noqa: E402
import pictures  # noqa: E402
import po  # noqa: E402
import small  # noqa: E402
import style  # noqa: E402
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


def save_picture(rel, im):
    """Saves an opaque RGB picture in the format its name asks for and returns it as seen."""
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    im = im.convert("RGB")
    if rel.endswith(".jpg"):
        im.save(path, "JPEG", quality=93, subsampling=0, optimize=True)
    elif rel.endswith(".png"):
        im.save(path, "PNG", optimize=True)
    elif rel.endswith(".gif"):
        im.quantize(colors=256, dither=Image.Dither.FLOYDSTEINBERG).save(path, "GIF",
                                                                         optimize=True)
    print("%-28s %6d bytes" % (rel, os.path.getsize(path)))
    return Image.open(path).convert("RGB")


def pictures_all():
    shown = {}
    for v in range(1, 9):
        shown["assets/arrow%d.png" % v] = save_picture("assets/arrow%d.png" % v, style.tile(v))
    for v in range(1, 9):
        rel = "assets/arrow%d.png" % (v + 10)
        shown[rel] = save_picture(rel, style.tile(v, highlight=True))
    shown["assets/fire.gif"] = save_picture("assets/fire.gif", pictures.fire())
    shown["assets/main.jpg"] = save_picture("assets/main.jpg", pictures.main_background())
    shown["assets/gameover.gif"] = save_picture("assets/gameover.gif", pictures.gameover())
    shown["assets/newrec.jpg"] = save_picture("assets/newrec.jpg", pictures.newrec())
    shown["assets/records.jpg"] = save_picture("assets/records.jpg", pictures.records())
    shown["assets/howto.gif"] = save_picture("assets/howto.gif", pictures.howto())
    # Each catalogue's language gets its own copy of every picture with words, in assets/<code>/.
    for lang, path in po.catalogues().items():
        tr = po.translator(path, po.PICTURE)
        for name, draw in pictures.WITH_TEXT.items():
            rel = "assets/%s/%s" % (lang, name)
            shown[rel] = save_picture(rel, draw(tr))
    return shown


def desktop_icons():
    """The desktop's icons, one PNG per size and the SVG; not part of the contact sheet."""
    for size in icons.SIZES:
        rel = "app/icons/%s-%d.png" % (icons.NAME, size)
        path = os.path.join(ROOT, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        icons.png(size).save(path, "PNG", optimize=True)
        print("%-28s %6d bytes" % (rel, os.path.getsize(path)))
    write("app/icons/%s.svg" % icons.NAME, icons.svg().encode())


def web_icons():
    """The web page's icons for its manifest: 192 and 512 pixels, and a maskable 512."""
    for name, im in (("zellik-192.png", icons.png(192)), ("zellik-512.png", icons.png(512)),
                     ("zellik-maskable-512.png", icons.maskable(512))):
        rel = "web/icons/" + name
        path = os.path.join(ROOT, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        im.save(path, "PNG", optimize=True)
        print("%-28s %6d bytes" % (rel, os.path.getsize(path)))


def contact_sheet(items):
    """Every picture and bitmap at 2x on one sheet, each labelled with its file name."""
    label = style.font(11)
    pad, width = 12, 1100
    x = y = pad
    row_h = 0
    placed = []
    for name, im in items.items():
        w, h = im.width * 2, im.height * 2
        cell_w = max(w, int(label.getlength(name)) + 4)
        if x + cell_w > width - pad:
            x, y, row_h = pad, y + row_h + pad, 0
        placed.append((name, im, x, y))
        x += cell_w + pad
        row_h = max(row_h, h + 16)
    sheet = Image.new("RGB", (width, y + row_h + pad), (236, 236, 236))
    d = ImageDraw.Draw(sheet)
    for name, im, px, py in placed:
        d.text((px, py), name, font=label, fill=(20, 20, 20))
        sheet.paste(im.resize((im.width * 2, im.height * 2), Image.NEAREST), (px, py + 15))
    path = os.path.join(ROOT, "docs/contact-sheet.png")
    sheet.save(path, "PNG", optimize=True)
    print("%-28s %6d bytes" % ("docs/contact-sheet.png", os.path.getsize(path)))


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
    desktop_icons()
    web_icons()
    write("assets/score.scr", score_file(RECORDS))
    shown = pictures_all()
    shown.update(previews)
    contact_sheet(shown)


if __name__ == "__main__":
    main()
