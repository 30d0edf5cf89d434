#!/usr/bin/python3
"""Packs every file under DIR into the files the page loads: OUT holds a 4-byte little-endian
length, that many bytes of JSON naming each file under DIR, its size and its time of change in
whole seconds ([{"path": ..., "size": ..., "mtime": ...}, ...], paths relative to DIR, in order),
then the files' bytes one after another. With REST, only the files whose paths begin with one of
the PREFIXes have their bytes in OUT; the others' bytes are in REST, one after another, and their
entries say "rest": true.

Usage: pack_files.py DIR OUT [REST PREFIX...]
"""
import json
import os
import struct
import sys


def main():
    if len(sys.argv) < 3 or len(sys.argv) == 4:
        sys.exit(__doc__)
    top, out = sys.argv[1], sys.argv[2]
    rest, prefixes = (sys.argv[3], tuple(sys.argv[4:])) if len(sys.argv) > 4 else (None, ("",))
    files = []
    for folder, dirs, names in os.walk(top):
        dirs.sort()
        for name in sorted(names):
            path = os.path.join(folder, name)
            files.append((os.path.relpath(path, top).replace(os.sep, "/"), path))
    index = []
    for rel, path in files:
        entry = {"path": rel, "size": os.path.getsize(path), "mtime": int(os.path.getmtime(path))}
        if not rel.startswith(prefixes):
            entry["rest"] = True
        index.append(entry)
    head = json.dumps(index, separators=(",", ":")).encode()
    packs = [(out, False)] + ([(rest, True)] if rest else [])
    for target, later in packs:
        with open(target + ".tmp", "wb") as f:
            if not later:
                f.write(struct.pack("<I", len(head)))
                f.write(head)
            for entry, (_, path) in zip(index, files):
                if entry.get("rest", False) == later:
                    with open(path, "rb") as src:
                        f.write(src.read())
    for target, _ in packs:
        os.replace(target + ".tmp", target)


if __name__ == "__main__":
    main()
