"""The copyright and licence of every font file the page carries, as one text file of the site.

The page's fonts are cut from Debian's font packages, and each licence asks that its notice travel
with every copy. The cut fonts keep no notices of their own (they would cost more than the rest of
their names), so the site carries each package's copyright file instead, once per distinct text,
with the list of which file came from which package.

Usage: font_notices.py FONTS_DIR OUT_FILE   (FONTS_DIR holds the cut fonts at their paths below
the font root, as subset_fonts.py writes them)
"""

import os
import subprocess
import sys

from subset_fonts import FONT_ROOT


def package_of(path):
    out = subprocess.run(["dpkg-query", "-S", path], capture_output=True, text=True)
    if out.returncode != 0:
        raise SystemExit(f"font_notices: no package holds {path}")
    # "pkg[:arch]: path"; a diversion line would name two packages, never the case for fonts.
    return out.stdout.split(":", 1)[0].strip()


def notices(fonts_dir):
    files = {}
    for here, _, names in os.walk(fonts_dir):
        for name in names:
            rel = os.path.relpath(os.path.join(here, name), fonts_dir)
            files[os.path.join(FONT_ROOT, rel)] = None
    for path in files:
        files[path] = package_of(path)
    lines = ["The fonts of this page are cut down from these files of Debian's font packages;",
             "each package's copyright and licence follow.", ""]
    lines += [f"  {path}  ({files[path]})" for path in sorted(files)]
    seen = {}
    for package in sorted(set(files.values())):
        with open(f"/usr/share/doc/{package}/copyright", encoding="utf-8") as f:
            text = f.read()
        if text in seen:
            lines += ["", f"== {package}: as {seen[text]}"]
            continue
        seen[text] = package
        lines += ["", f"== {package}", "", text.rstrip("\n")]
    return "\n".join(lines) + "\n"


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[-3], file=sys.stderr)
        return 2
    with open(argv[2], "w", encoding="utf-8") as f:
        f.write(notices(argv[1]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
