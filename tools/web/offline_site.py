#!/usr/bin/python3
"""The page's service worker for one build of the site: WORKER (web/sw.js) with, above it, the
site's version and every file under SITE but the worker itself, each with its SHA-256 in the
browser's integrity form. The version is a hash of all those files' paths and contents, so a
build that changes any file is a new version and one that changes none is the same. Run again on
a changed copy of a site without WORKER, it takes the copy's own worker and makes the copy a
version of its own. Writes SITE/sw.js.

Usage: offline_site.py SITE [WORKER]
"""
import base64
import hashlib
import json
import os
import sys

OUT = "sw.js"
HEAD = "const SITE = "


def site_files(top):
    for folder, dirs, names in os.walk(top):
        dirs.sort()
        for name in sorted(names):
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, top).replace(os.sep, "/")
            if rel != OUT:
                yield rel, path


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    top = sys.argv[1]
    worker = sys.argv[2] if len(sys.argv) == 3 else os.path.join(top, OUT)
    files = []
    version = hashlib.sha256()
    for rel, path in site_files(top):
        with open(path, "rb") as f:
            digest = hashlib.sha256(f.read()).digest()
        files.append([rel, "sha256-" + base64.b64encode(digest).decode()])
        version.update(rel.encode() + b"\0" + digest)
    site = {"version": version.hexdigest()[:16], "files": files}
    with open(worker, encoding="utf-8") as f:
        source = f.read()
    # A built worker's own list of another version goes.
    if source.startswith(HEAD):
        source = source.split("\n", 1)[1]
    with open(os.path.join(top, OUT + ".tmp"), "w", encoding="utf-8") as f:
        f.write(f"{HEAD}{json.dumps(site, separators=(',', ':'))};\n{source}")
    os.replace(os.path.join(top, OUT + ".tmp"), os.path.join(top, OUT))


if __name__ == "__main__":
    main()
