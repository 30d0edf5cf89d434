#!/usr/bin/python3
"""The page's app icons: the window's icon (a palette PNG of N x N, as tools/window_icon_png.cpp
writes it, rows unfiltered) enlarged to each SIZE, every dot a square of whole pixels, the palette
and its transparency kept. Writes OUT_DIR/icon-SIZE.png.

Usage: app_icons.py WINDOW_ICON.png OUT_DIR SIZE...
"""
import os
import struct
import sys
import zlib


def chunks(data):
    pos = 8
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        yield data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        pos += 12 + length


def read(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    parts = {}
    idat = b""
    for kind, body in chunks(data):
        if kind == b"IDAT":
            idat += body
        else:
            parts[kind] = body
    width, height, depth, colour = struct.unpack(">IIBB", parts[b"IHDR"][:10])
    if (depth, colour, width) != (8, 3, height):
        sys.exit(f"{path}: not a square 8-bit palette PNG")
    raw = zlib.decompress(idat)
    rows = [raw[y * (width + 1):(y + 1) * (width + 1)] for y in range(height)]
    if any(r[0] != 0 for r in rows):
        sys.exit(f"{path}: filtered rows")
    return width, [r[1:] for r in rows], parts[b"PLTE"], parts.get(b"tRNS")


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def write(path, size, rows, palette, alpha):
    factor = size // len(rows)
    raw = b"".join(b"\0" + bytes(i for i in row for _ in range(factor))
                   for row in rows for _ in range(factor))
    body = chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 3, 0, 0, 0)) + chunk(b"PLTE", palette)
    if alpha:
        body += chunk(b"tRNS", alpha)
    body += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + body)


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    n, rows, palette, alpha = read(sys.argv[1])
    for size in map(int, sys.argv[3:]):
        if size % n:
            sys.exit(f"{size} is not a whole multiple of the icon's {n} pixels")
        write(os.path.join(sys.argv[2], f"icon-{size}.png"), size, rows, palette, alpha)


if __name__ == "__main__":
    main()
