#!/usr/bin/env python3
"""Reads the pixels of an 8-bit PNG (grey, RGB, RGBA or palette-free grey-alpha, not
interlaced) with the standard library only, for the shell tests of corvane-cli preview.

png_pixels.py size FILE            prints "WIDTHxHEIGHT"
png_pixels.py same FILE OTHER      prints the number of pixels whose colour differs
png_pixels.py count FILE RRGGBB    prints how many pixels have that colour"""

import struct
import sys
import zlib


def read(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path}: not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    channels = {0: 1, 2: 3, 4: 2, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise SystemExit(f"{path}: a PNG of a kind this reader does not read")
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        previous = line
    pixels = []
    for line in rows:
        for x in range(width):
            px = line[x * channels:(x + 1) * channels]
            rgb = (px[0], px[0], px[0]) if channels <= 2 else tuple(px[:3])
            pixels.append(rgb)
    return width, height, pixels


def main():
    command, path = sys.argv[1], sys.argv[2]
    width, height, pixels = read(path)
    if command == "size":
        print(f"{width}x{height}")
    elif command == "same":
        w, h, other = read(sys.argv[3])
        print(width * height if (w, h) != (width, height) else
              sum(1 for p, q in zip(pixels, other) if p != q))
    elif command == "count":
        want = tuple(bytes.fromhex(sys.argv[3]))
        print(sum(1 for p in pixels if p == want))


if __name__ == "__main__":
    main()
