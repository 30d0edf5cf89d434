#!/usr/bin/python3
"""The page's service worker for one build of the site: WORKER (web/sw.js) with, above it, the
site's version and every file under SITE but the worker itself, each with its SHA-256 in the
browser's integrity form. The version is a hash of all those files' paths and contents, so a
build that changes any file is a new version and one that changes none is the same; the page
says it too, written into its index.html (which is hashed for the version without it). Run again
on a changed copy of a site without WORKER, it takes the copy's own worker and makes the copy a
version of its own. Writes SITE/sw.js and the version in SITE/index.html.

Usage: offline_site.py SITE [WORKER]
"""
import base64
import hashlib
import json
import os
import re
import sys

OUT = "sw.js"
HEAD = "const SITE = "
PAGE = "index.html"
# Where the page holds its version.
STAMP = re.compile(rb'(<meta name="version" content=")[^"]*(")')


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
    contents = {}
    version = hashlib.sha256()
    for rel, path in site_files(top):
        with open(path, "rb") as f:
            contents[rel] = f.read()
        if rel == PAGE:
            contents[rel] = STAMP.sub(rb"\1\2", contents[rel])
        version.update(rel.encode() + b"\0" + hashlib.sha256(contents[rel]).digest())
    site = {"version": version.hexdigest()[:16], "files": []}
    if PAGE in contents:
        stamped, count = STAMP.subn(rb"\g<1>" + site["version"].encode() + rb"\2", contents[PAGE])
        if count != 1:
            sys.exit(f"offline_site.py: {PAGE} has no place for the version")
        contents[PAGE] = stamped
        with open(os.path.join(top, PAGE + ".tmp"), "wb") as f:
            f.write(stamped)
        os.replace(os.path.join(top, PAGE + ".tmp"), os.path.join(top, PAGE))
    for rel, data in contents.items():
        digest = hashlib.sha256(data).digest()
        site["files"].append([rel, "sha256-" + base64.b64encode(digest).decode()])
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
