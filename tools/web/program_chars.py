"""The characters the machine can ever be asked to draw, from the program's own sources.

Every string and character literal of the program is read (UTF-8 sources, escapes decoded), passed through glibc's GB2312 round trip the way the compiled program and the
host's tables see it, and completed with printable ASCII (numbers and padding are formatted at run
time) and the traditional form of each character (OpenCC's first candidate, as the host's
generated table takes it).

Which font library draws what follows from the program's display sequences: a sequence names its
library (or any, "=%d"; or none, the default 0) and its text is either literal or formatted from
strings ("%s": anything the program holds).
"""

import os
import re
import subprocess
import tempfile



def _program_folders():
    """The program's folders, as the build reads them."""
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "..", "..", "cmake", "program_folders.txt"), encoding="utf-8") as f:
        return tuple(line.strip() for line in f if line.strip() and not line.startswith("#"))


# Folders whose literals reach the screen: the program's.
PROGRAM_DIRS = _program_folders()
# The scalable renderer measures and substitutes with characters of its own, in every face.
RENDERER_SOURCES = ("pc/glyphs/scalable.cpp",)
SOURCE_EXTENSIONS = (".cpp", ".h")
PRINTABLE_ASCII = {chr(c) for c in range(0x20, 0x7F)}
OPENCC_DICT = "/usr/share/opencc/STCharacters.ocd2"

_SIMPLE_ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "a": "\a", "b": "\b", "f": "\f", "v": "\v",
                   "0": "\0", "\\": "\\", "'": "'", '"': '"', "?": "?"}
_TOKEN = re.compile(
    r"""//[^\n]*|/\*.*?\*/"""  # comments
    r"""|(?:u8|u|U|L)?R"(?P<delim>[^(\s]*)\((?P<raw>.*?)\)(?P=delim)\""""  # raw strings
    r"""|(?:u8|u|U|L)?"(?P<str>(?:[^"\\\n]|\\.)*)\""""  # strings
    r"""|(?<![\w])(?:u8|u|U|L)?'(?P<chr>(?:[^'\\\n]|\\.)+)'""",  # character literals
    re.S)


def _unescape(body):
    out, i = [], 0
    while i < len(body):
        c = body[i]
        if c != "\\" or i + 1 == len(body):
            out.append(c)
            i += 1
            continue
        e = body[i + 1]
        if e in "uU":
            n = 4 if e == "u" else 8
            out.append(chr(int(body[i + 2:i + 2 + n], 16)))
            i += 2 + n
        elif e == "x":
            m = re.match(r"[0-9A-Fa-f]+", body[i + 2:])
            v = int(m.group(0), 16)
            if v < 0x80:  # a byte above ASCII has no meaning of its own here
                out.append(chr(v))
            i += 2 + len(m.group(0))
        elif e in "01234567":
            m = re.match(r"[0-7]{1,3}", body[i + 1:])
            v = int(m.group(0), 8)
            if v < 0x80:
                out.append(chr(v))
            i += 1 + len(m.group(0))
        else:
            out.append(_SIMPLE_ESCAPES.get(e, e))
            i += 2
    return "".join(out)


def literals(text):
    """The decoded string and character literals of C++ source TEXT."""
    for m in _TOKEN.finditer(text):
        if m.group("raw") is not None:
            yield m.group("raw")
        elif m.group("str") is not None:
            yield _unescape(m.group("str"))
        elif m.group("chr") is not None:
            yield _unescape(m.group("chr"))


def source_files(root, dirs=PROGRAM_DIRS):
    for d in dirs:
        for base, _, files in os.walk(os.path.join(root, d)):
            for f in sorted(files):
                if f.endswith(SOURCE_EXTENSIONS):
                    yield os.path.join(base, f)


def _literals_of(paths):
    for path in paths:
        with open(path, encoding="utf-8") as f:
            yield from literals(f.read())


def literal_chars(root, dirs=PROGRAM_DIRS):
    chars = set()
    for lit in _literals_of(source_files(root, dirs)):
        chars.update(lit)
    return chars


def renderer_chars(root):
    """Its reference hanzi and look-alikes (its messages, plain ASCII, are never drawn)."""
    found = set()
    for lit in _literals_of(os.path.join(root, p) for p in RENDERER_SOURCES):
        found.update(c for c in lit if ord(c) >= 0x80)
    return found | gb2312_round_trip(found)


ANY = "any"  # a sequence whose font number is formatted at run time
_NUMBER = r"(?:\d+|%d)"
_SEQUENCE = re.compile(r"\[\{@(?:A|" + _NUMBER + "," + _NUMBER + r")(?:=(" + _NUMBER + r"))?\(" +
                       _NUMBER + r"\)" + _NUMBER + r"(?:[-|]" + _NUMBER + r"){2}(.*?)\}\]", re.S)
_DIRECTIVE = re.compile(r"%[-+ #0]*(?:\d+|\*)?(?:\.\d+)?(?:hh|h|ll|l|L|j|z|t)?([diouxXcsfeEgGp%])")
_NUMERIC_CHARS = set("0123456789abcdefABCDEF+-. x")


def display_sequences(root):
    """(font, chars) for each display sequence of the program: FONT a number, ANY or None (the
    default library); CHARS the characters its text can hold, None for anything at all."""
    found = []
    for lit in _literals_of(source_files(root, PROGRAM_DIRS)):
        matches = list(_SEQUENCE.finditer(lit))
        if lit.count("[{@") > len(matches):
            found.append((ANY, None))  # a sequence put together some other way
        for m in matches:
            font = None if m.group(1) is None else ANY if m.group(1) == "%d" else int(m.group(1))
            text = m.group(2)
            kinds = [d.group(1) for d in _DIRECTIVE.finditer(text)]
            if any(k in "sc" for k in kinds):
                found.append((font, None))
                continue
            chars = set(_DIRECTIVE.sub("", text))
            if any(k not in "%" for k in kinds):
                chars |= _NUMERIC_CHARS
            if "%" in kinds:
                chars.add("%")
            found.append((font, chars | gb2312_round_trip(chars)))
    return found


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


def gb2312_round_trip(chars):
    """Each character as the host decodes it after the compiler encoded it in GB2312; characters
    GB2312 lacks are left out."""
    encoded = _to_gb2312(chars)
    back = subprocess.run(["iconv", "-f", "GB2312", "-t", "UTF-8"],
                          input=b"".join(encoded.values()), capture_output=True, check=True)
    return set(back.stdout.decode())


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


def program_text(root):
    """Every character the program's strings can hold, as the host decodes them."""
    found = literal_chars(root)
    chars = found | gb2312_round_trip(found) | PRINTABLE_ASCII
    return {c for c in chars if c.isprintable()}


def program_chars(root, forms=None):
    """Every character the machine may draw: the program's text, the renderer's own characters
    and their traditional forms."""
    chars = program_text(root) | renderer_chars(root)
    forms = traditional_forms() if forms is None else forms
    return chars | {forms[c] for c in chars if c in forms}


def gb2312_codes(chars):
    """GL codes (0x2121-0x7E7E) of the characters that GB2312 has: the text cells' keys."""
    return {(gb[0] & 0x7F) << 8 | (gb[1] & 0x7F) for gb in _to_gb2312(chars).values()
            if len(gb) == 2}
