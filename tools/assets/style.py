# SPDX-License-Identifier: MIT
"""The shared look of every picture: palette, fonts, frames, tiles and text helpers."""

import math

from PIL import Image, ImageDraw, ImageFont

DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
DEJAVU_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

SS = 4  # supersampling factor for shapes; text is drawn at 1:1 with antialiasing

NAVY_DEEP = (16, 24, 48)
NAVY = (28, 42, 82)
NAVY_LIGHT = (44, 64, 118)
SLOT = (14, 22, 42)
GOLD = (222, 184, 74)
GOLD_DARK = (150, 112, 36)
CREAM = (250, 245, 228)
CREAM_DARK = (236, 226, 198)
INK = (30, 36, 70)
LED_PANEL = (8, 14, 28)

# value -> (body colour, direction as (dx, dy) on screen)
TILES = {
    1: ((214, 58, 58), (-1, 0)),
    2: ((46, 108, 214), (1, 0)),
    3: ((44, 160, 70), (0, -1)),
    4: ((232, 132, 28), (0, 1)),
    5: ((146, 72, 196), (-1, -1)),
    6: ((24, 160, 172), (1, -1)),
    7: ((214, 66, 150), (1, 1)),
    8: ((176, 140, 22), (-1, 1)),
}


def font(size, bold=False):
    return ImageFont.truetype(DEJAVU_BOLD if bold else DEJAVU, size)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def canvas(width, height, colour):
    """A supersampled canvas; shrink() brings it to its final size."""
    im = Image.new("RGB", (width * SS, height * SS), colour)
    return im, ImageDraw.Draw(im)


def shrink(im):
    return im.resize((im.width // SS, im.height // SS), Image.LANCZOS)


def box(x0, y0, x1, y1):
    """A pixel rectangle (inclusive ends) on a supersampled canvas."""
    return [x0 * SS, y0 * SS, (x1 + 1) * SS - 1, (y1 + 1) * SS - 1]


def vertical_gradient(draw, rect, top, bottom):
    x0, y0, x1, y1 = rect
    for y in range(y0 * SS, (y1 + 1) * SS):
        t = (y - y0 * SS) / max(1, (y1 + 1 - y0) * SS - 1)
        draw.line([(x0 * SS, y), ((x1 + 1) * SS - 1, y)], fill=mix(top, bottom, t))


def frame(draw, x0, y0, x1, y1, radius=4, width=2, fill=None):
    """The gold double-line frame used around every panel."""
    draw.rounded_rectangle(box(x0, y0, x1, y1), radius=radius * SS, fill=GOLD_DARK)
    draw.rounded_rectangle(box(x0 + 1, y0 + 1, x1 - 1, y1 - 1), radius=(radius - 1) * SS,
                           fill=GOLD)
    inner = fill if fill is not None else NAVY_DEEP
    draw.rounded_rectangle(box(x0 + width, y0 + width, x1 - width, y1 - width),
                           radius=max(1, radius - width) * SS, fill=inner)


def arrow_polygon(cx, cy, direction, length, shaft, head, head_len):
    """An arrow centred on (cx, cy) pointing along direction, in canvas units."""
    dx, dy = direction
    n = math.hypot(dx, dy)
    ux, uy = dx / n, dy / n
    px, py = -uy, ux
    half = length / 2
    tip = (cx + ux * half, cy + uy * half)
    base = (cx - ux * half, cy - uy * half)
    neck = (tip[0] - ux * head_len, tip[1] - uy * head_len)
    pts = [
        (base[0] + px * shaft, base[1] + py * shaft),
        (neck[0] + px * shaft, neck[1] + py * shaft),
        (neck[0] + px * head, neck[1] + py * head),
        tip,
        (neck[0] - px * head, neck[1] - py * head),
        (neck[0] - px * shaft, neck[1] - py * shaft),
        (base[0] - px * shaft, base[1] - py * shaft),
    ]
    return pts


def draw_arrow(draw, cx, cy, direction, size, colour=(255, 255, 255), outline=(20, 20, 30)):
    """A bold arrow with a dark outline; size is the arrow's length in pixels."""
    s = SS
    diag = direction[0] != 0 and direction[1] != 0
    length = size * (1.12 if diag else 1.0)
    big = arrow_polygon(cx * s, cy * s, direction, (length + 2.2) * s, 0.19 * size * s + 1.1 * s,
                        0.42 * size * s + 1.3 * s, 0.46 * size * s + 1.2 * s)
    small = arrow_polygon(cx * s, cy * s, direction, length * s, 0.19 * size * s,
                          0.42 * size * s, 0.46 * size * s)
    draw.polygon(big, fill=outline)
    draw.polygon(small, fill=colour)


def tile(value, highlight=False, size=30, back=SLOT):
    """One arrow tile: a bevelled rounded square in its value's colour with its arrow."""
    body, direction = TILES[value]
    im, d = canvas(size, size, back)
    r = max(2, size // 6)
    if highlight:
        d.rounded_rectangle(box(0, 0, size - 1, size - 1), radius=r * SS, fill=(255, 236, 80))
        d.rounded_rectangle(box(2, 2, size - 3, size - 3), radius=(r - 1) * SS,
                            fill=mix(body, (255, 255, 255), 0.55))
        d.rounded_rectangle(box(3, 3, size - 4, size - 4), radius=(r - 2) * SS,
                            fill=mix(body, (255, 255, 255), 0.3))
        arrow_colour, outline = (255, 255, 255), mix(body, (0, 0, 0), 0.55)
    else:
        d.rounded_rectangle(box(0, 0, size - 1, size - 1), radius=r * SS,
                            fill=mix(body, (0, 0, 0), 0.45))
        d.rounded_rectangle(box(0, 0, size - 2, size - 2), radius=r * SS,
                            fill=mix(body, (255, 255, 255), 0.45))
        d.rounded_rectangle(box(1, 1, size - 2, size - 2), radius=(r - 1) * SS, fill=body)
        arrow_colour, outline = (255, 255, 255), mix(body, (0, 0, 0), 0.6)
    c = (size - 1) / 2 + 0.5
    draw_arrow(d, c, c, direction, size * 0.62, arrow_colour, outline)
    return shrink(im)


def text(draw, xy, s, size, colour, bold=False, anchor="la"):
    draw.text(xy, s, font=font(size, bold), fill=colour, anchor=anchor)


def text_width(s, size, bold=False):
    return font(size, bold).getlength(s)


def shadow_text(draw, xy, s, size, colour, shade, bold=True, anchor="la"):
    """Title text with a one-pixel drop shadow."""
    x, y = xy
    draw.text((x + 1, y + 1), s, font=font(size, bold), fill=shade, anchor=anchor)
    draw.text((x, y), s, font=font(size, bold), fill=colour, anchor=anchor)
