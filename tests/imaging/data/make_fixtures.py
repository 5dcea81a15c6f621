#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Writes the small test pictures of tests/imaging/data (run by hand; the outputs are committed)."""
from PIL import Image

# 3 x 2 opaque: red, green, blue / white, black, yellow.
colours = [(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255), (0, 0, 0), (255, 255, 0)]
im = Image.new("RGB", (3, 2))
im.putdata(colours)
im.save("rgb3x2.png")

# RGBA 3 x 1: fully transparent white, half-transparent white, opaque red.
im = Image.new("RGBA", (3, 1))
im.putdata([(255, 255, 255, 0), (255, 255, 255, 128), (255, 0, 0, 255)])
im.save("alpha3x1.png")

# Palette GIF 2 x 1: a transparent white pixel, then red.
im = Image.new("P", (2, 1))
im.putpalette([255, 255, 255, 255, 0, 0] + [0, 0, 0] * 254)
im.putdata([0, 1])
im.save("transparent2x1.gif", transparency=0)

# A flat grey JPEG, 16 x 8.
Image.new("RGB", (16, 8), (128, 128, 128)).save("grey16x8.jpg", quality=95)

# Wider than the decoder's 10000-pixel limit, and within the limits but of an absurd pixel count.
Image.new("1", (10001, 1)).save("wide10001x1.png", optimize=True)
Image.new("1", (4100, 4100)).save("many4100x4100.png", optimize=True)

# 16 MiB decoded: four of these fill the budget of decoded pictures.
Image.new("1", (2048, 2048)).save("black2048x2048.png", optimize=True)

# 64 x 64 of 256-colour noise: long LZW streams that fill the code table; saved interlaced and
# plain, with a PNG of the same pixels to compare against.
import random
rng = random.Random(7)
im = Image.new("P", (64, 64))
im.putpalette([rng.randrange(256) for _ in range(768)])
im.putdata([rng.randrange(256) for _ in range(64 * 64)])
im.save("noise64-interlaced.gif", interlace=True)
im.save("noise64-plain.gif", interlace=False)
im.convert("RGB").save("noise64.png")
