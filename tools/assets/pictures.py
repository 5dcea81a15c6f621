# SPDX-License-Identifier: MIT
"""The delivered pictures: tiles, removal burst, game background and the dialog backgrounds.

The pictures with words take `tr`, which gives a text in the language drawn (the original Russian without it);
a translated text keeps its place, colour and size, and only a text too wide for its room is drawn smaller."""

import math

from PIL import Image, ImageDraw

import style
from style import (CREAM, CREAM_DARK, GOLD, GOLD_DARK, INK, LED_PANEL, NAVY, NAVY_DEEP,
                   NAVY_LIGHT, SLOT, SS, box)


def original(text):
    return text


def fitted(tr, s, size, width, bold=False):
    """The text in the language drawn and the largest size up to `size` at which it fits `width` pixels;
    the original texts keep their sizes, as the layout was made for them."""
    shown = tr(s)
    if shown == s:
        return shown, size
    while size > 7 and style.text_width(shown, size, bold) > width:
        size -= 1
    return shown, size


def cell_origin(row, col):
    return 27 + 32 * col, 18 + 32 * row


def fire():
    """The removal picture: a bright burst with sparks on the empty-slot colour."""
    im, d = style.canvas(30, 30, SLOT)
    c = 15 * SS
    for radius, colour, spikes in ((14, (200, 40, 20), 10), (11, (250, 130, 20), 10),
                                   (7.5, (255, 210, 60), 8)):
        pts = []
        for i in range(spikes * 2):
            a = math.pi * i / spikes + (0.2 if spikes == 8 else 0.0)
            r = radius if i % 2 == 0 else radius * 0.5
            pts.append((c + math.cos(a) * r * SS, c + math.sin(a) * r * SS))
        d.polygon(pts, fill=colour)
    d.ellipse([c - 4 * SS, c - 4 * SS, c + 4 * SS, c + 4 * SS], fill=(255, 250, 210))
    for sx, sy in ((4, 5), (25, 4), (26, 24), (5, 25)):
        d.ellipse(box(sx - 1, sy - 1, sx + 1, sy + 1), fill=(255, 240, 150))
    return style.shrink(im)


def background_base(width, height):
    """The shared backdrop: a deep navy gradient with a faint diagonal weave."""
    im, d = style.canvas(width, height, NAVY)
    style.vertical_gradient(d, (0, 0, width - 1, height - 1), NAVY_LIGHT, NAVY_DEEP)
    small = style.shrink(im)
    px = small.load()
    for y in range(height):
        for x in range(width):
            if (x + y) % 8 == 0:
                r, g, b = px[x, y]
                px[x, y] = (r + 6, g + 8, b + 12)
    big = small.resize((width * SS, height * SS), Image.NEAREST)
    return big, ImageDraw.Draw(big)


def counter_panel(d, x0, x1, label_x0):
    """A dark display panel whose right part lies flat under a counter label."""
    style.frame(d, x0, 219, x1, 241, radius=4, width=2, fill=LED_PANEL)
    d.rectangle(box(label_x0 - 2, 222, x1 - 4, 238), fill=(0, 0, 0))
    d.rectangle(box(label_x0 - 1, 223, x1 - 5, 237), fill=LED_PANEL)


def main_background(tr=original):
    im, d = background_base(240, 268)
    style.frame(d, 20, 11, 225, 216, radius=6, width=3, fill=NAVY_DEEP)
    for row in range(6):
        for col in range(6):
            x, y = cell_origin(row, col)
            d.rounded_rectangle(box(x - 1, y - 1, x + 30, y + 30), radius=3 * SS, fill=(6, 10, 22))
            d.rectangle(box(x, y, x + 29, y + 29), fill=SLOT)
    counter_panel(d, 10, 116, 80)
    counter_panel(d, 121, 230, 173)
    small = style.shrink(im)
    t = ImageDraw.Draw(small)
    # each label ends before its counter's flat ground; the title stays between its two rules
    style.shadow_text(t, (16, 230), *fitted(tr, "Убрано", 11, 61), GOLD, (0, 0, 0), anchor="lm")
    style.shadow_text(t, (127, 230), *fitted(tr, "Очки", 11, 43), GOLD, (0, 0, 0), anchor="lm")
    style.shadow_text(t, (120, 255), *fitted(tr, "З Е Л Л И К", 12, 78), GOLD, (0, 0, 0), anchor="mm")
    for x0, x1 in ((30, 78), (162, 210)):
        t.line([(x0, 255), (x1, 255)], fill=GOLD_DARK)
    return small


def light_panel(d, x0, y0, x1, y1):
    style.frame(d, x0, y0, x1, y1, radius=5, width=2, fill=CREAM)


def title(t, cx, y, s, size=15, tr=original, width=200):
    style.shadow_text(t, (cx, y), *fitted(tr, s, size, width), GOLD, (0, 0, 0), anchor="mm")


def gameover(tr=original):
    """178x178: the title, a light field under the score label and room for the OK button."""
    im, d = background_base(178, 178)
    style.frame(d, 0, 0, 177, 177, radius=6, width=3, fill=None)
    inner, di = background_base(172, 172)
    im.paste(inner, (3 * SS, 3 * SS))
    d = ImageDraw.Draw(im)
    light_panel(d, 22, 56, 132, 110)
    d.rectangle(box(58, 85, 95, 103), fill=CREAM_DARK)
    d.rectangle(box(59, 86, 94, 102), fill=CREAM)
    small = style.shrink(im)
    t = ImageDraw.Draw(small)
    title(t, 77, 20, "Игра", 17, tr, 140)
    title(t, 77, 39, "окончена", 17, tr, 140)
    style.text(t, (77, 72), *fitted(tr, "Ваш счёт:", 12, 104, True), INK, True, anchor="mm")
    # the dialog's controls sit left of centre, so a column of tiles balances the right margin
    for i, v in enumerate((3, 6, 2, 7, 4, 8)):
        small.paste(style.tile(v, size=16, back=NAVY_DEEP), (153, 14 + 26 * i))
    return small


def newrec(tr=original):
    """240x268: congratulations, the place sentence around label 1033 and the name field."""
    im, d = background_base(240, 268)
    light_panel(d, 6, 40, 233, 140)
    # flat ground under the place number and the name edit
    d.rectangle(box(93, 55, 111, 71), fill=CREAM)
    d.rectangle(box(104, 111, 187, 136), fill=CREAM_DARK)
    small = style.shrink(im)
    t = ImageDraw.Draw(small)
    title(t, 120, 18, "Новый рекорд!", 17, tr, 228)
    style.text(t, (91, 63), *fitted(tr, "Вы заняли", 12, 81, True), INK, True, anchor="rm")
    style.text(t, (113, 63), *fitted(tr, "место", 12, 116, True), INK, True, anchor="lm")
    style.text(t, (120, 90), *fitted(tr, "в таблице лучших!", 12, 220), INK, False, anchor="mm")
    style.text(t, (101, 123), *fitted(tr, "Ваше имя:", 12, 91, True), INK, True, anchor="rm")
    for v in range(1, 9):
        small.paste(style.tile(v, size=20, back=NAVY_DEEP), (24 + 24 * (v - 1), 228))
    return small


def record_row_y(k):
    return math.floor((29 + 12 * (k - 1)) * 13 / 8 + 0.5)


def records(tr=original):
    """210x260: the table title and ten calm rows under the name and score labels."""
    im, d = background_base(210, 260)
    style.frame(d, 0, 0, 209, 259, radius=6, width=3, fill=None)
    inner, _ = background_base(204, 254)
    im.paste(inner, (3 * SS, 3 * SS))
    d = ImageDraw.Draw(im)
    light_panel(d, 8, 40, 201, 243)
    for k in range(1, 11):
        y = record_row_y(k)
        shade = CREAM if k % 2 else (240, 236, 220)
        d.rectangle(box(12, y - 3, 197, y + 15), fill=shade)
    small = style.shrink(im)
    t = ImageDraw.Draw(small)
    title(t, 105, 22, "Лучшие результаты", 15, tr, 196)
    return small


def _mini(value, size=14):
    return style.tile(value, size=size, back=SLOT)


# Non-breaking spaces keep the formula on one line.
HOWTO = [
    "Нажмите на фишку: она сдвинется на одну клетку по стрелке – на пустое место, "
    "поменяется местами с фишкой или уйдёт с поля.",
    "Равные соседи сдвинутых фишек (слева, справа, сверху, снизу) исчезают вместе с ними.",
    "Ход, убравший n фишек (ушедшая с поля тоже в счёт), даёт "
    "5\u00a0×\u00a02^(n–1) очков: 5, 10, 20, 40 ...",
    "После хода появятся 2–3 новые фишки. Поле заполнено – конец игры.",
    "10 секунд без хода – и появится кнопка подсказки: она отметит лучший ход.",
]


def wrap(s, size, width, bold=False):
    """Breaks s at spaces into lines no wider than width pixels."""
    lines, line = [], ""
    for word in s.split(" "):
        trial = word if not line else line + " " + word
        if style.text_width(trial, size, bold) <= width or not line:
            line = trial
        else:
            lines.append(line)
            line = word
    lines.append(line)
    return lines


def howto_lines(tr, size):
    return [wrap(tr(para), size, 213) for para in HOWTO]


def howto(tr=original):
    """240x268: the rules in short paragraphs with a small example of a move and a match."""
    im, d = background_base(240, 268)
    light_panel(d, 4, 26, 235, 265)
    small = style.shrink(im)
    t = ImageDraw.Draw(small)
    title(t, 120, 13, "Правила игры", 15, tr, 228)
    # A longer translation is set smaller until the example still fits on the panel above its bottom edge.
    size, step = 10, 12
    paragraphs = howto_lines(tr, size)
    while size > 8 and 31 + sum(len(p) * step + 2 for p in paragraphs) + 6 + 30 > 262:
        size, step = size - 1, step - 1
        paragraphs = howto_lines(tr, size)
    y = 31
    for lines in paragraphs:
        style.text(t, (11, y), "•", size, GOLD_DARK, True)
        for line in lines:
            style.text(t, (20, y), line, size, INK)
            y += step
        y += 2
    # an example: the down arrow steps between two equal tiles and all three vanish
    ex_y = y + 6
    before = [[0, 4, 0], [4, 0, 4]]
    _mini_grid(small, t, 34, ex_y, before, {})
    style.text(t, (92, ex_y + 15), "→", 16, INK, True, anchor="mm")
    _mini_grid(small, t, 104, ex_y, [[0, 0, 0], [0, 0, 0]], {(1, 0), (1, 1), (1, 2)})
    style.text(t, (158, ex_y + 15), "+20", 13, (15, 140, 32), True, anchor="lm")
    return small


def _mini_grid(small, t, x0, y0, cells, burst):
    """A small patch of the board: tiles, empty slots and removal bursts, 14 px cells."""
    spark = fire().resize((14, 14), Image.LANCZOS)
    for r, row in enumerate(cells):
        for c, v in enumerate(row):
            x, y = x0 + 16 * c, y0 + 16 * r
            if (r, c) in burst:
                small.paste(spark, (x, y))
            elif v:
                small.paste(_mini(v), (x, y))
            else:
                t.rectangle([x, y, x + 13, y + 13], fill=SLOT)


# Every text the pictures draw, each translated in po/<code>.po under the context "picture".
TEXTS = ["Убрано", "Очки", "З Е Л Л И К", "Игра", "окончена", "Ваш счёт:", "Новый рекорд!", "Вы заняли", "место",
         "в таблице лучших!", "Ваше имя:", "Лучшие результаты", "Правила игры"] + HOWTO

# The pictures with words, drawn once per language; the others are the same in every language.
WITH_TEXT = {"main.jpg": main_background, "gameover.gif": gameover, "newrec.jpg": newrec, "records.jpg": records,
             "howto.gif": howto}
