# SPDX-License-Identifier: MIT
"""The desktop icons: the program icon's arrow tile drawn afresh at every size the desktop asks for, and as SVG.

Each size is drawn from the same geometry as icon 128's 256-colour image, its strokes growing with the size
(at 32 pixels they are that image's); the 16 pixel icon is icon 128's hand-drawn small image."""

from PIL import Image, ImageDraw

import small
import style

NAME = "org.zellik.Zellik"
SIZES = (16, 24, 32, 48, 64, 128, 256)
BODY = (30, 100, 210)
LIGHT = style.mix(BODY, (255, 255, 255), 0.25)
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)


def _shapes(size):
    """The icon as shapes in pixel units: (kind, geometry, colour), painted in order.
    Rounded rectangles are (x0, y0, x1, y1, radius) with exclusive ends; polygons are point lists."""
    k = size / 32  # stroke unit: one pixel at 32
    r = max(2, size // 6)
    arrow = size * 0.6
    length = arrow * 1.12  # the arrow points along a diagonal
    c = size / 2
    outer = style.arrow_polygon(c, c, (1, -1), length + 2.2 * k, 0.19 * arrow + 1.1 * k,
                                0.42 * arrow + 1.3 * k, 0.46 * arrow + 1.2 * k)
    inner = style.arrow_polygon(c, c, (1, -1), length, 0.19 * arrow, 0.42 * arrow, 0.46 * arrow)
    return [
        ("rect", (0, 0, size, size, r), BLACK),
        ("rect", (k, k, size - k, size - k, r), BODY),
        ("rect", (k, k, size - k, size // 2 + k, r), LIGHT),
        ("poly", outer, BLACK),
        ("poly", inner, WHITE),
    ]


def _drawn(size):
    """One size drawn on a canvas four times larger and brought down by exactly four."""
    s = style.SS
    im = Image.new("RGB", (size * s, size * s), BLACK)
    alpha = Image.new("L", im.size, 0)
    d = ImageDraw.Draw(im)
    for kind, geometry, colour in _shapes(size):
        if kind == "rect":
            x0, y0, x1, y1, r = geometry
            box = [round(x0 * s), round(y0 * s), round(x1 * s) - 1, round(y1 * s) - 1]
            d.rounded_rectangle(box, radius=r * s, fill=colour)
            if colour is BLACK:
                ImageDraw.Draw(alpha).rounded_rectangle(box, radius=r * s, fill=255)
        else:
            d.polygon([(x * s, y * s) for x, y in geometry], fill=colour)
    out = im.resize((size, size), Image.LANCZOS).convert("RGBA")
    out.putalpha(alpha.resize((size, size), Image.LANCZOS))
    return out


def _small():
    """The hand-drawn 16 pixel image of icon 128, its transparent corners kept."""
    indices, opaque = small._small_icon()
    out = Image.new("RGBA", (16, 16))
    out.putdata([small.VGA16[i] + ((255,) if o else (0,)) for i, o in zip(indices, opaque)])
    return out


def png(size):
    return _small() if size == 16 else _drawn(size)


def maskable(size):
    """The icon for a launcher that cuts its own shape: opaque black to the edges, the tile inside the
    central circle (radius 0.4 of the size) that every launcher's mask keeps."""
    out = Image.new("RGBA", (size, size), BLACK + (255,))
    tile = _drawn(size * 5 // 8)
    at = (size - tile.width) // 2
    out.alpha_composite(tile, (at, at))
    return out


def svg():
    """The scalable icon: the 256 pixel geometry as vector shapes."""
    size = 256
    parts = []
    for kind, geometry, colour in _shapes(size):
        fill = "#%02x%02x%02x" % colour
        if kind == "rect":
            x0, y0, x1, y1, r = geometry
            parts.append('  <rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s"/>'
                         % (x0, y0, x1 - x0, y1 - y0, r, fill))
        else:
            points = " ".join("%.2f,%.2f" % p for p in geometry)
            parts.append('  <polygon points="%s" fill="%s"/>' % (points, fill))
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '%s\n</svg>\n' % (size, size, size, size, "\n".join(parts)))
