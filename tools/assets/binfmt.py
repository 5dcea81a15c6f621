# SPDX-License-Identifier: MIT
"""Small writers for palette BMP files and multi-image ICO files."""

import struct


def _rows(indices, width, height, bpp):
    """Packs palette indices bottom-up, each row padded to 4 bytes."""
    stride = ((width * bpp + 31) // 32) * 4
    out = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray(stride)
        for x in range(width):
            v = indices[y * width + x]
            if bpp == 8:
                row[x] = v
            elif bpp == 4:
                row[x // 2] |= (v & 15) << (4 if x % 2 == 0 else 0)
            elif bpp == 1:
                if v:
                    row[x // 8] |= 0x80 >> (x % 8)
        out += row
    return bytes(out)


def _palette(colours, entries):
    pal = list(colours) + [(0, 0, 0)] * (entries - len(colours))
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in pal[:entries])


def _info_header(width, height, bpp, image_size, entries):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bpp, 0, image_size,
                       2835, 2835, entries, 0)


def palette_image(im, bpp):
    """Returns (indices, colours) of a Pillow "P" image whose indices fit bpp."""
    colours = im.getpalette()[: 3 * (1 << bpp)]
    colours = [tuple(colours[i:i + 3]) for i in range(0, len(colours), 3)]
    indices = list(im.getdata())
    if max(indices) >= (1 << bpp):
        raise ValueError("palette index does not fit %d bits" % bpp)
    return indices, colours


def bmp_bytes(indices, colours, width, height, bpp):
    """A BMP file with a full palette (16 entries at 4 bpp, 256 at 8 bpp)."""
    entries = 1 << bpp
    bits = _rows(indices, width, height, bpp)
    pal = _palette(colours, entries)
    offset = 14 + 40 + len(pal)
    head = b"BM" + struct.pack("<IHHI", offset + len(bits), 0, 0, offset)
    return head + _info_header(width, height, bpp, len(bits), entries) + pal + bits


def ico_bytes(images):
    """An ICO file; images are (width, height, bpp, indices, colours, opaque) with
    opaque a list of booleans per pixel that becomes the AND mask."""
    dir_size = 6 + 16 * len(images)
    blobs = []
    for width, height, bpp, indices, colours, opaque in images:
        entries = 1 << bpp
        xor = _rows([i if o else 0 for i, o in zip(indices, opaque)], width, height, bpp)
        mask = _rows([0 if o else 1 for o in opaque], width, height, 1)
        blob = _info_header(width, height * 2, bpp, len(xor) + len(mask), 0)
        blob += _palette(colours, entries) + xor + mask
        blobs.append(blob)
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = dir_size
    for (width, height, bpp, *_), blob in zip(images, blobs):
        count = 16 if bpp == 4 else 0
        out += struct.pack("<BBBBHHII", width % 256, height % 256, count, 0, 1, bpp,
                           len(blob), offset)
        offset += len(blob)
    for blob in blobs:
        out += blob
    return bytes(out)
