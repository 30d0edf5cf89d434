#!/usr/bin/python3
"""Packs every file under DIR into one file the page loads at once: a 4-byte little-endian length,
that many bytes of JSON naming each file, its size and its time of change in whole seconds
([{"path": ..., "size": ..., "mtime": ...}, ...], paths relative to DIR, in order), then the
files' bytes one after another.

Usage: pack_files.py DIR OUT
"""
import json
import os
import struct
import sys


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    top, out = sys.argv[1], sys.argv[2]
    files = []
    for folder, dirs, names in os.walk(top):
        dirs.sort()
        for name in sorted(names):
            path = os.path.join(folder, name)
            files.append((os.path.relpath(path, top).replace(os.sep, "/"), path))
    index = [{"path": rel, "size": os.path.getsize(path), "mtime": int(os.path.getmtime(path))}
             for rel, path in files]
    head = json.dumps(index, separators=(",", ":")).encode()
    with open(out + ".tmp", "wb") as f:
        f.write(struct.pack("<I", len(head)))
        f.write(head)
        for _, path in files:
            with open(path, "rb") as src:
                f.write(src.read())
    os.replace(out + ".tmp", out)


if __name__ == "__main__":
    main()
