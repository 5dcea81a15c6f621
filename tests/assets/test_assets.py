# SPDX-License-Identifier: MIT
"""Checks every delivered picture, sound, bitmap, icon and the best-results file against its format."""

import math
import os
import struct
import sys
import unittest

from PIL import Image

ROOT = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else
                       os.path.join(os.path.dirname(__file__), "..", ".."))


sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scenarios"))
from board_geometry import cell_home  # noqa: E402


def path(rel):
    return os.path.join(ROOT, rel)


def read(rel):
    with open(path(rel), "rb") as f:
        return f.read()


def picture(rel):
    """The picture as decoded, keeping its format and info, with the file closed again."""
    with Image.open(path(rel)) as im:
        im.load()
        out = im.copy()
        out.format = im.format
        return out


def rgb(rel):
    return picture(rel).convert("RGB")


def u16(b, o):
    return struct.unpack_from("<H", b, o)[0]


def u32(b, o):
    return struct.unpack_from("<I", b, o)[0]


def i32(b, o):
    return struct.unpack_from("<i", b, o)[0]


def du_x(units):
    return math.floor(units * 6 / 4 + 0.5)


def du_y(units):
    return math.floor(units * 13 / 8 + 0.5)


TILE_FILES = ["assets/arrow%d.png" % v for v in list(range(1, 9)) + list(range(11, 19))]

# file, format, size
PICTURES = [(f, "PNG", (30, 30)) for f in TILE_FILES] + [
    ("assets/fire.gif", "GIF", (30, 30)),
    ("assets/main.jpg", "JPEG", (240, 268)),
    ("assets/gameover.gif", "GIF", (178, 178)),
    ("assets/newrec.jpg", "JPEG", (240, 268)),
    ("assets/records.jpg", "JPEG", (210, 260)),
    ("assets/howto.gif", "GIF", (240, 268)),
]


def luminance(rgb):
    def lin(c):
        c /= 255
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (lin(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)))
    return (lb + 0.05) / (la + 0.05)


def label_grounds():
    """(file, rect with inclusive ends, text colour) of every label drawn over a picture."""
    grounds = [
        ("assets/main.jpg", (80, 224, 111, 236), (15, 176, 32)),
        ("assets/main.jpg", (173, 224, 204, 236), (15, 176, 32)),
        ("assets/gameover.gif", (62, 88, 91, 100), (48, 15, 112)),
        ("assets/newrec.jpg", (95, 57, 109, 69), (0, 81, 8)),
    ]
    for k in range(1, 11):
        y = du_y(29 + 12 * (k - 1))
        name_x = du_x(9 if k == 10 else 13)
        grounds.append(("assets/records.jpg", (name_x, y, name_x + du_x(80) - 1, y + 12),
                        (18, 37, 191)))
        grounds.append(("assets/records.jpg", (du_x(94), y, du_x(94) + du_x(28) - 1, y + 12),
                        (18, 37, 191)))
    return grounds


class Pictures(unittest.TestCase):
    def test_format_size_and_opacity(self):
        for rel, fmt, size in PICTURES:
            with self.subTest(rel):
                im = picture(rel)
                self.assertEqual(im.format, fmt)
                self.assertEqual(im.size, size)
                self.assertNotIn("transparency", im.info)
                if fmt == "PNG":
                    self.assertEqual(im.mode, "RGB", "tiles must be opaque")
                self.assertLess(os.path.getsize(path(rel)), 64 * 1024)

    def test_label_grounds_are_flat_and_readable(self):
        # the program cuts each label's background from the picture and writes its text over it
        for rel, (x0, y0, x1, y1), ink in label_grounds():
            with self.subTest(rel=rel, rect=(x0, y0)):
                im = rgb(rel)
                px = [im.getpixel((x, y)) for y in range(y0, y1 + 1) for x in range(x0, x1 + 1)]
                spread = max(max(p[c] for p in px) - min(p[c] for p in px) for c in range(3))
                self.assertLessEqual(spread, 24, "busy ground under a label")
                mean = tuple(sum(p[c] for p in px) / len(px) for c in range(3))
                self.assertGreaterEqual(contrast(mean, ink), 3.0)

    def test_tiles_are_told_apart(self):
        tiles = {rel: list(rgb(rel).getdata()) for rel in TILE_FILES}

        def diff(a, b):
            return sum(abs(p[c] - q[c]) for p, q in zip(tiles[a], tiles[b]) for c in range(3)) \
                / (900 * 3)
        plain = TILE_FILES[:8]
        for i, a in enumerate(plain):
            for b in plain[i + 1:]:
                with self.subTest(a=a, b=b):
                    self.assertGreater(diff(a, b), 20)
        for a, b in zip(TILE_FILES[:8], TILE_FILES[8:]):
            with self.subTest(highlight=b):
                self.assertGreater(diff(a, b), 15)

    def test_board_cells_show_the_slot_ground(self):
        # tiles leave their corners in the slot colour, so the background must match it there
        bg = rgb("assets/main.jpg")
        corner = rgb("assets/arrow1.png").getpixel((0, 0))
        for row, col in ((0, 0), (2, 3), (5, 5)):
            x, y = cell_home(row * 6 + col)
            with self.subTest(row=row, col=col):
                p = bg.getpixel((x + 15, y + 15))
                self.assertLessEqual(max(abs(p[c] - corner[c]) for c in range(3)), 16)


SOUNDS = [  # file, rate, data bytes
    ("res/sounds/sound138.wav", 8000, 5062),
    ("res/sounds/sound140.wav", 11025, 5230),
    ("res/sounds/sound141.wav", 11025, 17104),
]


class Sounds(unittest.TestCase):
    def test_headers(self):
        for rel, rate, data_len in SOUNDS:
            with self.subTest(rel):
                b = read(rel)
                self.assertEqual(len(b), data_len + 44)
                self.assertEqual(b[0:4], b"RIFF")
                self.assertEqual(u32(b, 4), len(b) - 8)
                self.assertEqual(b[8:12], b"WAVE")
                self.assertEqual(b[12:16], b"fmt ")
                self.assertEqual(u32(b, 16), 16)
                self.assertEqual(u16(b, 20), 1, "PCM")
                self.assertEqual(u16(b, 22), 1, "mono")
                self.assertEqual(u32(b, 24), rate)
                self.assertEqual(u32(b, 28), rate * 2)
                self.assertEqual(u16(b, 32), 2)
                self.assertEqual(u16(b, 34), 16)
                self.assertEqual(b[36:40], b"data")
                self.assertEqual(u32(b, 40), data_len)

    def test_samples_fade_and_do_not_clip(self):
        for rel, _, data_len in SOUNDS:
            with self.subTest(rel):
                s = struct.unpack("<%dh" % (data_len // 2), read(rel)[44:])
                peak = max(abs(v) for v in s)
                self.assertLess(peak, 32000)
                self.assertGreater(peak, 8000, "too quiet to hear")
                for end in (s[:8], s[-8:]):
                    self.assertLess(max(abs(v) for v in end), peak // 20, "click at an end")


def bmp_info(b):
    """Checks the BMP structure and returns (width, height, bpp, palette entries)."""
    assert b[0:2] == b"BM"
    assert u32(b, 2) == len(b)
    offset = u32(b, 10)
    assert u32(b, 14) == 40
    width, height = i32(b, 18), i32(b, 22)
    assert u16(b, 26) == 1
    bpp = u16(b, 28)
    assert u32(b, 30) == 0, "compressed"
    used = u32(b, 46) or (1 << bpp)
    assert offset == 54 + 4 * used
    stride = ((width * bpp + 31) // 32) * 4
    assert offset + stride * abs(height) == len(b)
    return width, height, bpp, used


class Bitmaps(unittest.TestCase):
    def test_sizes_depths_and_palettes(self):
        for rel, size, bpp in (("res/bitmaps/idb_ok.bmp", (75, 22), 8),
                               ("res/bitmaps/idb_ok1.bmp", (75, 22), 8),
                               ("res/bitmaps/toolbar153.bmp", (16, 16), 4)):
            with self.subTest(rel):
                w, h, depth, entries = bmp_info(read(rel))
                self.assertEqual((w, abs(h)), size)
                self.assertEqual(depth, bpp)
                self.assertEqual(entries, 1 << bpp)
                self.assertEqual(picture(rel).size, size)

    def test_the_two_buttons_differ(self):
        a = rgb("res/bitmaps/idb_ok.bmp")
        b = rgb("res/bitmaps/idb_ok1.bmp")
        self.assertNotEqual(a.getpixel((37, 3)), b.getpixel((37, 3)))


class Icon(unittest.TestCase):
    def test_three_images_with_masks(self):
        b = read("res/icons/icon128.ico")
        self.assertEqual((u16(b, 0), u16(b, 2), u16(b, 4)), (0, 1, 3))
        expected = [(32, 4), (16, 4), (32, 8)]
        for n, (size, bpp) in enumerate(expected):
            with self.subTest(image=n):
                e = 6 + 16 * n
                w, h, count = b[e], b[e + 1], b[e + 2]
                planes, bits, length, offset = struct.unpack_from("<HHII", b, e + 4)
                self.assertEqual((w, h, bits), (size, size, bpp))
                self.assertEqual(count, 16 if bpp == 4 else 0)
                self.assertLessEqual(offset + length, len(b))
                self.assertEqual(u32(b, offset), 40)
                self.assertEqual((i32(b, offset + 4), i32(b, offset + 8)), (size, 2 * size))
                self.assertEqual(u16(b, offset + 14), bpp)
                used = u32(b, offset + 32) or (1 << bpp)
                xor = ((size * bpp + 31) // 32) * 4 * size
                and_stride = ((size + 31) // 32) * 4
                self.assertEqual(length, 40 + 4 * used + xor + and_stride * size)
                mask = b[offset + length - and_stride * size: offset + length]
                rows = [mask[r * and_stride: r * and_stride + (size + 7) // 8] for r in range(size)]
                # transparent at the rounded corner, opaque in the middle
                self.assertTrue(rows[size - 1][0] & 0x80, "corner should be transparent")
                mid = rows[size // 2][(size // 2) // 8]
                self.assertFalse(mid & (0x80 >> ((size // 2) % 8)), "centre should be opaque")


class Scores(unittest.TestCase):
    def test_table(self):
        b = read("assets/score.scr")
        self.assertEqual(len(b), 190)
        scores = []
        for k in range(10):
            field = b[19 * k: 19 * k + 15]
            with self.subTest(record=k + 1):
                self.assertIn(0, field)
                end = field.index(0)
                self.assertGreater(end, 0, "empty name")
                self.assertEqual(field[end:], bytes(15 - end))
                self.assertTrue(all(32 <= c < 127 for c in field[:end]))
                scores.append(i32(b, 19 * k + 15))
        self.assertEqual(scores, sorted(scores, reverse=True))
        # beatable at the bottom, a goal at the top
        self.assertLessEqual(scores[-1], 300)
        self.assertGreaterEqual(scores[0], 3000)
        self.assertTrue(all(s % 5 == 0 for s in scores), "every score is a sum of 5 * 2^k")


if __name__ == "__main__":
    unittest.main(verbosity=2)
