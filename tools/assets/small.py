# SPDX-License-Identifier: MIT
"""The button bitmaps, the hint toolbar bitmap and the program icon."""

from PIL import Image, ImageDraw

import binfmt
import style

# The classic 16-colour palette, so 4-bit images look right anywhere.
VGA16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]


def _vga_palette_image():
    p = Image.new("P", (1, 1))
    flat = [c for rgb in VGA16 for c in rgb]
    p.putpalette(flat + [0] * (768 - len(flat)))
    return p


def _to_vga(im):
    return im.convert("RGB").quantize(palette=_vga_palette_image(), dither=Image.Dither.NONE)


def button(face):
    """A 75x22 button face in the given green with a yellow "OK", drawn at 1:1 so it stays crisp."""
    w, h = 75, 22
    im = Image.new("RGB", (w, h), face)
    d = ImageDraw.Draw(im)
    for y in range(h):
        d.line([(0, y), (w - 1, y)], fill=style.mix(style.mix(face, (255, 255, 255), 0.25),
                                                    style.mix(face, (0, 0, 0), 0.25), y / (h - 1)))
    d.rectangle([0, 0, w - 1, h - 1], outline=style.mix(face, (0, 0, 0), 0.65))
    d.line([(1, 1), (w - 2, 1)], fill=style.mix(face, (255, 255, 255), 0.55))
    d.line([(1, 1), (1, h - 2)], fill=style.mix(face, (255, 255, 255), 0.45))
    d.line([(1, h - 2), (w - 2, h - 2)], fill=style.mix(face, (0, 0, 0), 0.4))
    d.line([(w - 2, 1), (w - 2, h - 2)], fill=style.mix(face, (0, 0, 0), 0.4))
    f = style.font(14, True)
    d.text((w // 2 + 1, h // 2 + 1), "OK", font=f, fill=style.mix(face, (0, 0, 0), 0.6), anchor="mm")
    d.text((w // 2, h // 2), "OK", font=f, fill=(255, 232, 40), anchor="mm")
    p = im.quantize(colors=256, dither=Image.Dither.NONE)
    indices, colours = binfmt.palette_image(p, 8)
    return binfmt.bmp_bytes(indices, colours, w, h, 8), im


BULB = [
    "................",
    ".....######.....",
    "....#YYYYYY#....",
    "...#YWWYYYYY#...",
    "...#YWYYYYYY#...",
    "...#YWYYYYYO#...",
    "...#YYYYYYYO#...",
    "...#YYYYYYOO#...",
    "....#YYYYOO#....",
    ".....#YYOO#.....",
    ".....#YYYO#.....",
    ".....#GGGG#.....",
    ".....#WWWW#.....",
    ".....#GGGG#.....",
    "......#GG#......",
    ".......##.......",
]
BULB_KEYS = {".": 7, "#": 0, "Y": 11, "W": 15, "O": 3, "G": 8}


def toolbar():
    """The hint button's 16x16 4-bit picture: a lit bulb on the command bar's grey."""
    indices = [BULB_KEYS[ch] for row in BULB for ch in row]
    im = Image.new("RGB", (16, 16))
    im.putdata([VGA16[i] for i in indices])
    return binfmt.bmp_bytes(indices, VGA16, 16, 16, 4), im


def _icon_art(size, shaded):
    """An arrow tile pointing up-right on a transparent ground, and its opacity.
    The 16-colour images use a flat body in a colour of that palette, so nothing is dithered."""
    body = (30, 100, 210) if shaded else (0, 0, 255)
    big = Image.new("RGB", (size * style.SS, size * style.SS), (0, 0, 0))
    mask = Image.new("L", big.size, 0)
    d = ImageDraw.Draw(big)
    m = ImageDraw.Draw(mask)
    r = max(2, size // 6) * style.SS
    full = style.box(0, 0, size - 1, size - 1)
    m.rounded_rectangle(full, radius=r, fill=255)
    d.rounded_rectangle(full, radius=r, fill=(0, 0, 0))
    d.rounded_rectangle(style.box(1, 1, size - 2, size - 2), radius=r, fill=body)
    if shaded:
        d.rounded_rectangle(style.box(1, 1, size - 2, size // 2), radius=r,
                            fill=style.mix(body, (255, 255, 255), 0.25))
    c = size / 2
    style.draw_arrow(d, c, c, (1, -1), size * 0.6, (255, 255, 255), (0, 0, 0))
    im = big.resize((size, size), Image.LANCZOS)
    alpha = mask.resize((size, size), Image.LANCZOS)
    opaque = [a >= 128 for a in alpha.getdata()]
    return im, opaque


# The 16x16 icon is drawn by hand: scaled down, the arrow turns to mush at that size.
SMALL_ICON = [
    ".##############.",
    "#BBBBBBBBBBBBBB#",
    "#BBBBBBBBBBBBBN#",
    "#BBBBBBWWWWWWBN#",
    "#BBBBBBBWWWWWBN#",
    "#BBBBBBBBWWWWBN#",
    "#BBBBBBBWWWWWBN#",
    "#BBBBBBWWWBWWBN#",
    "#BBBBBWWWBBBWBN#",
    "#BBBBWWWBBBBBBN#",
    "#BBBWWWBBBBBBBN#",
    "#BBBWWWBBBBBBBN#",
    "#BBBWWBBBBBBBBN#",
    "#BBBBBBBBBBBBBN#",
    "#BNNNNNNNNNNNNN#",
    ".##############.",
]
SMALL_ICON_KEYS = {".": 0, "#": 0, "B": 12, "N": 4, "W": 15}


def _small_icon():
    indices = [SMALL_ICON_KEYS[ch] for row in SMALL_ICON for ch in row]
    opaque = [ch != "." for row in SMALL_ICON for ch in row]
    return indices, opaque


def icon():
    """The program's icon (IDR_MAINFRAME): 32x32 and 16x16 at 16 colours, 32x32 at 256 colours, each with its mask."""
    images, previews = [], []
    for size, bpp in ((32, 4), (16, 4), (32, 8)):
        if size == 16:
            indices, opaque = _small_icon()
            colours = VGA16
            shown = Image.new("RGB", (16, 16))
            shown.putdata([VGA16[i] for i in indices])
        else:
            art, opaque = _icon_art(size, bpp == 8)
            if bpp == 4:
                p = _to_vga(art)
            else:
                p = art.quantize(colors=256, dither=Image.Dither.NONE)
            indices, colours = binfmt.palette_image(p, bpp)
            shown = p.convert("RGB")
        images.append((size, size, bpp, indices, colours, opaque))
        preview = Image.new("RGB", (size, size), (255, 255, 255))
        preview.paste(shown, (0, 0), Image.frombytes("L", (size, size),
                                                     bytes(255 if o else 0 for o in opaque)))
        previews.append(preview)
    return binfmt.ico_bytes(images), previews
