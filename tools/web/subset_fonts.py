#!/usr/bin/python3
"""Cuts the font files the machine reads down to the characters it can ever draw, for the page.

Usage: subset_fonts.py OUT_DIR

Writes each font at its path relative to /usr/share under OUT_DIR, so that OUT_DIR mounted at
/usr/share gives the machine every file and face under the names it knows. Which files and faces:
the machine's own catalogue, fallbacks and text-cell fonts, printed by font_sources.cpp (built
by CMake in the native build: native_build.py). Which characters: program_chars.cpp, the
program itself run through its screens (character_set.py). A font file that is not installed (an optional one) is left out, as the machine then
falls back without it. Needs Debian's python3 (fontTools, freetype), iconv and opencc_dict.
"""

import concurrent.futures
import hashlib
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

import bitmap_subset  # noqa: E402
import character_set  # noqa: E402
import native_build  # noqa: E402
import scalable_subset  # noqa: E402

FONT_ROOT = "/usr/share/"


def font_sources(root=ROOT):
    """The records font_sources.cpp prints (see there), each a list of fields."""
    exe = native_build.tool("font_sources")
    out = subprocess.run([exe, FONT_ROOT], check=True, capture_output=True, text=True).stdout
    return [line.split("\t") for line in out.splitlines()]


def face_chars(records, drawn, renderer, forms, has):
    """{(kind, path): {face: chars}}: what each face can be asked for.

    DRAWN is what the program drew ({catalogue number: chars}, and TEXT: everything it wrote). A
    library gets what was drawn in it; a traditional one asks for the traditional form of each
    character first, then for the character itself. The machine takes each from the first face of
    the library's chain (its own, then the fallbacks) that has it, so a face gets what the faces
    before it lack; HAS(path, face, char) answers from the faces' character maps (False for a face
    that is not installed). Every face of a chain also gets the renderer's own characters, which
    it measures and substitutes with in each; the text cells' fonts get all of TEXT."""
    libraries = [(int(r[1]), r[2] == "1", r[3], int(r[4])) for r in records if r[0] == "library"]
    fallbacks = {}
    for r in records:
        if r[0] == "fallback":
            fallbacks.setdefault(r[1] == "1", []).append((r[2], int(r[3])))
    text = {n: drawn.libraries.get(n, set()) for n, _, _, _ in libraries}
    faces = {}
    for number, traditional, path, face in libraries:
        chain = [(path, face)] + fallbacks.get(traditional, [])
        for p, f in chain:
            faces.setdefault(("scalable", p), {}).setdefault(f, set()).update(renderer)
        for c in text[number]:
            for form in ([forms[c]] if traditional and c in forms else []) + [c]:
                source = next((pf for pf in chain if has(pf[0], pf[1], form)), None)
                if source:
                    faces[("scalable", source[0])][source[1]].add(form)
                    break
    for r in records:
        if r[0] in ("bitmap", "hex"):
            faces[(r[0], r[1])] = {0: set(drawn.text)}
    return faces


def add_hinter_chars(faces, exe):
    """Adds to each scalable face the characters FreeType reads from it while loading the
    face's characters (see hinter_chars.cpp), until nothing more is added."""
    for (kind, path), by_face in faces.items():
        if kind != "scalable" or not os.path.exists(path):
            continue
        for face, chars in by_face.items():
            while True:
                out = subprocess.run([exe, path, str(face)], check=True, capture_output=True,
                                     text=True, input="\n".join(str(ord(c)) for c in chars))
                more = {chr(int(x)) for x in out.stdout.split()} - chars
                if not more:
                    break
                chars |= more


def relative(path):
    if not path.startswith(FONT_ROOT):
        raise ValueError(f"{path} is not under {FONT_ROOT}")
    return path[len(FONT_ROOT):]


def _cut(job):
    kind, src, dst, faces = job
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    if kind == "scalable":
        chars = set().union(*faces.values())
        scalable_subset.subset_file(src, dst, chars, sorted(faces))
    elif kind == "bitmap":
        bitmap_subset.write_bitmap_subset(src, dst, character_set.gb2312_codes(faces[0]))
    elif kind == "hex":
        bitmap_subset.hex_subset(src, dst)
    else:
        raise ValueError(f"unknown font kind {kind}")
    # The source's time of change, in whole seconds as the page's file system keeps them: the
    # start-up glyphs made from the cut (scripts/web.sh) stand for it only while it is unchanged.
    changed = int(os.stat(src).st_mtime)
    os.utime(dst, (changed, changed))
    return dst


def jobs(out_dir, root=ROOT):
    """([(kind, source, destination, {face: chars})], [sources not installed])"""
    forms = character_set.traditional_forms()
    drawn = character_set.program_chars()
    faces = face_chars(font_sources(root), drawn, drawn.renderer, forms,
                       scalable_subset.CharacterMaps())
    add_hinter_chars(faces, native_build.tool("hinter_chars"))
    found, missing = [], []
    for (kind, path), chars in sorted(faces.items()):
        if os.path.exists(path):
            found.append((kind, path, os.path.join(out_dir, relative(path)), chars))
        else:
            missing.append(path)
    return found, missing


def _stamp(found):
    """A digest of everything the output depends on: inputs, faces, characters, this tool."""
    h = hashlib.sha256()
    for kind, src, dst, faces in found:
        st = os.stat(src)
        chars = {f: "".join(sorted(c)) for f, c in faces.items()}
        h.update(json.dumps([kind, src, dst, chars, st.st_size, st.st_mtime_ns]).encode())
    for name in sorted(os.listdir(HERE)):
        if name.endswith((".py", ".cpp")):
            with open(os.path.join(HERE, name), "rb") as f:
                h.update(f.read())
    return h.hexdigest()


def main(argv):
    if len(argv) != 2:
        print("usage: subset_fonts.py OUT_DIR", file=sys.stderr)
        return 2
    out_dir = os.path.abspath(argv[1])
    found, missing = jobs(out_dir)
    for path in missing:
        print(f"subset_fonts: {path} is not installed; left out", file=sys.stderr)
    # The stamp lives beside OUT_DIR, which holds nothing but fonts.
    stamp_path = out_dir.rstrip("/") + ".stamp"
    stamp = _stamp(found)
    if os.path.exists(stamp_path) and all(os.path.exists(j[2]) for j in found):
        with open(stamp_path) as f:
            if f.read() == stamp:
                return 0
    workers = min(len(found), max(1, min(4, os.cpu_count() or 1)))
    with concurrent.futures.ProcessPoolExecutor(workers) as pool:
        for dst in pool.map(_cut, found):
            print(f"subset_fonts: {dst} {os.path.getsize(dst)} bytes")
    with open(stamp_path, "w") as f:
        f.write(stamp)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
