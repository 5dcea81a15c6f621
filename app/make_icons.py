"""Makes the desktop's hicolor PNG icons from the program's icon (IDR_MAINFRAME), scaling its own images by nearest neighbour."""

import os
import sys

from PIL import Image

SIZES = (16, 32, 48, 64, 128, 256)


def images_of(ico_path):
    """The icon's images by size, the deepest of each size."""
    ico = Image.open(ico_path)
    found = {}
    for size in ico.ico.sizes():
        found[size[0]] = ico.ico.getimage(size).convert("RGBA")
    return found


def main():
    ico_path, out_dir = sys.argv[1], sys.argv[2]
    images = images_of(ico_path)
    largest = images[max(images)]
    os.makedirs(out_dir, exist_ok=True)
    for size in SIZES:
        # Whole-number enlargements keep the pixel art sharp; the 16 pixel image is drawn for that size.
        source = images.get(size) or largest
        picture = source if source.size == (size, size) else source.resize((size, size), Image.NEAREST)
        picture.save(os.path.join(out_dir, "zellik-%d.png" % size), "PNG")


if __name__ == "__main__":
    main()
