"""The characters the machine can ever be asked to draw: what program_chars.cpp (built by CMake in
the native build, linking the program) records of the program run through its screens, with each
character's GB2312 code for the text cells' font and OpenCC's traditional forms."""

import os
import subprocess
import tempfile

import native_build

OPENCC_DICT = "/usr/share/opencc/STCharacters.ocd2"


class ProgramChars:
    """TEXT: every character the program writes; LIBRARIES: {catalogue number: the characters its
    library is asked for}; RENDERER: what the renderer draws with in every face."""

    def __init__(self, output):
        self.text, self.libraries, self.renderer = set(), {}, set()
        for line in output.splitlines():
            fields = line.split("\t")
            if fields[0] == "text":
                self.text = set(fields[1])
            elif fields[0] == "library":
                self.libraries[int(fields[1])] = set(fields[2])
            elif fields[0] == "renderer":
                self.renderer = set(fields[1])
            else:
                raise ValueError(f"program_chars: unknown record {line!r}")


def program_chars():
    exe = native_build.tool("program_chars")
    return ProgramChars(subprocess.run([exe], check=True, capture_output=True, text=True).stdout)


def _to_gb2312(chars):
    """{character: its GB2312 bytes} for the characters glibc's iconv can encode, in one call."""
    order = sorted(c for c in chars if ord(c) >= 0x80 and c != "\n")
    # One character a line; -c drops what GB2312 lacks and leaves its line empty.
    run = subprocess.run(["iconv", "-c", "-f", "UTF-8", "-t", "GB2312"],
                         input="\n".join(order).encode(), capture_output=True)
    lines = run.stdout.split(b"\n")
    if len(lines) != len(order):
        raise RuntimeError("iconv lost lines: " + run.stderr.decode(errors="replace"))
    return {c: gb for c, gb in zip(order, lines) if gb}


def gb2312_codes(chars):
    """GL codes (0x2121-0x7E7E) of the characters that GB2312 has: the text cells' keys."""
    return {(gb[0] & 0x7F) << 8 | (gb[1] & 0x7F) for gb in _to_gb2312(chars).values()
            if len(gb) == 2}


def traditional_forms(dictionary=OPENCC_DICT):
    """simplified -> traditional, the first candidate of each single-character entry."""
    with tempfile.TemporaryDirectory() as tmp:
        text = os.path.join(tmp, "st.txt")
        subprocess.run(["opencc_dict", "-i", dictionary, "-o", text, "-f", "ocd2", "-t", "text"],
                       check=True, capture_output=True)
        forms = {}
        with open(text, encoding="utf-8") as f:
            for line in f:
                key, _, rest = line.rstrip("\n").partition("\t")
                if len(key) == 1 and rest and rest[0] != key:
                    forms[key] = rest[0]
        return forms
