#!/usr/bin/env python3
"""Says whether two PNG screenshots show the same colour at every pixel.

  python3 tools/png_colours.py A.png B.png     exit 0 when they do, 1 when not

The program's screenshots are palette PNGs (1, 2, 4 or 8 bits a pixel, no
interlacing); comparing colours rather than bytes keeps the lesson pictures' check
(docs/make-pictures.sh) true to what a reader sees when only the way
the file is written changes.
"""
import struct
import sys
import zlib


def colours(path):
    """(width, height, rows of RGB triples) of a non-interlaced palette PNG."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"png_colours: {path} is not a PNG")
    at, palette, idat = 8, [], b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [body[i:i + 3] for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    if colour_type != 3 or interlace != 0:
        sys.exit(f"png_colours: {path} is not a plain palette PNG")
    raw = zlib.decompress(idat)
    stride = (width * depth + 7) // 8
    rows, previous = [], bytes(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        row = unfilter(line[0], bytearray(line[1:]), previous)
        per_byte = 8 // depth
        indices = [(row[x // per_byte] >> (8 - depth * (x % per_byte + 1))) & ((1 << depth) - 1)
                   for x in range(width)]
        rows.append([palette[i] for i in indices])
        previous = row
    return width, height, rows


def unfilter(kind, row, previous):
    """Undoes one row's PNG filter (with one byte a pixel step, as for palettes)."""
    for i in range(len(row)):
        left = row[i - 1] if i > 0 else 0
        up = previous[i]
        corner = previous[i - 1] if i > 0 else 0
        if kind == 1:
            row[i] = (row[i] + left) & 255
        elif kind == 2:
            row[i] = (row[i] + up) & 255
        elif kind == 3:
            row[i] = (row[i] + (left + up) // 2) & 255
        elif kind == 4:
            p = left + up - corner
            pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
            row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
    return bytes(row)


if __name__ == "__main__":
    a, b = colours(sys.argv[1]), colours(sys.argv[2])
    sys.exit(0 if a == b else 1)
