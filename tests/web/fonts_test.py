"""The page's fonts: the character set the program draws, and the cut fonts against Debian's.

Run with Debian's python3: python3 -m unittest tests/web/fonts_test.py
"""

import gzip
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tools", "web"))
sys.path.insert(0, HERE)

import font_notices  # noqa: E402
import native  # noqa: E402
import character_set  # noqa: E402
import native_build  # noqa: E402
import subset_fonts  # noqa: E402


def write_tree(root, files):
    for rel, text in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


_drawn = {}


def drawn():
    """What program_chars records of the program, made once for the whole run."""
    if not _drawn:
        _drawn["value"] = character_set.program_chars()
    return _drawn["value"]


@unittest.skipUnless(os.path.exists(native.binary()), "no native build at " + native.binary())
class ProgramCharsTest(unittest.TestCase):
    """The program's own run through its screens finds what the program writes."""

    def test_every_message_of_a_failed_start_is_in_the_set(self):
        demo = native.demo_bytes()
        for case in native.runs()["failures"] + [{"name": "no ZEL.COM", "file_bytes": 0}]:
            with self.subTest(case["name"]):
                data = demo[:case["file_bytes"]] if "file_bytes" in case else demo
                r = native.run("F4", data, case.get("env"))
                said = {c for c in r["stdout"] if c.isprintable()}
                self.assertTrue(said)
                self.assertLessEqual(said, drawn().text, case["name"])

    def test_each_library_drew_the_preview_and_the_default_one_the_labels(self):
        d = drawn()
        self.assertEqual(len(d.libraries), 26)
        for number, chars in d.libraries.items():
            self.assertLessEqual(set("汉字系统"), chars, number)
        self.assertLessEqual(set("宋体简仿宋繁综艺"), d.libraries[0])
        self.assertNotIn("汉", d.libraries[3] - set("汉字系统"))
        self.assertLessEqual(set("国龍"), d.renderer)


class FaceCharactersTest(unittest.TestCase):
    """Which face must hold which character, from the display sequences and the chains."""

    SONG, KAI, TRAD, FALLBACK, TRAD_FALLBACK = "/f/song.ttf", "/f/kai.ttf", "/f/trad.ttf", \
        "/f/fallback.ttc", "/f/tradfallback.ttc"
    RECORDS = [
        ["library", "0", "0", SONG, "0"],
        ["library", "3", "0", KAI, "0"],
        ["library", "20", "1", TRAD, "0"],
        ["fallback", "0", FALLBACK, "2"],
        ["fallback", "1", TRAD_FALLBACK, "1"],
        ["bitmap", "/f/cells.pcf.gz"],
    ]
    FORMS = {"汉": "漢", "鸡": "雞"}

    def faces(self, output, has):
        return subset_fonts.face_chars(self.RECORDS, character_set.ProgramChars(output), {"国"},
                                       self.FORMS, has)

    def chars(self, faces, path, face=0):
        return faces.get(("scalable", path), {}).get(face, set())

    def test_what_a_library_drew_reaches_its_faces_alone(self):
        everyone = lambda path, face, c: True  # noqa: E731
        cases = [
            # (what, tool output, path that must hold, characters, path that must not)
            ("a named library", "library\t3\t设置", self.KAI, "设置", self.SONG),
            ("the default library", "library\t0\t默认", self.SONG, "默认", self.KAI),
            ("each its own", "library\t0\t标签\nlibrary\t3\t系统", self.KAI, "系统", self.SONG),
        ]
        for what, output, path, wanted, not_path in cases:
            with self.subTest(what):
                faces = self.faces(output, everyone)
                self.assertTrue(set(wanted) <= self.chars(faces, path), what)
                self.assertFalse(self.chars(faces, not_path) & set(wanted), what)
        with self.subTest("a number with no library"):
            # A number the catalogue lacks reaches no face.
            faces = self.faces("library\t9\t空", everyone)
            self.assertFalse(any("空" in chars for by_face in faces.values()
                                 for chars in by_face.values()))

    def test_traditional_library_asks_both_forms_along_its_chain(self):
        # The traditional font has 漢 but neither 鸡 nor 雞; the traditional fallback has both.
        have = {self.TRAD: set("漢"), self.TRAD_FALLBACK: set("雞鸡")}
        faces = self.faces("library\t20\t汉鸡",
                           lambda path, face, c: c in have.get(path, set()))
        self.assertEqual(self.chars(faces, self.TRAD) - {"国"}, {"漢"})
        fallback = self.chars(faces, self.TRAD_FALLBACK, 1)
        self.assertIn("雞", fallback)
        self.assertNotIn("鸡", fallback)  # 雞 was found first
        self.assertNotIn("漢", fallback)  # the library's own face has it

    def test_fallback_gets_only_what_the_faces_before_lack(self):
        have = {self.SONG: set("有"), self.FALLBACK: set("有无")}
        faces = self.faces("library\t0\t有无",
                           lambda path, face, c: c in have.get(path, set()))
        self.assertEqual(self.chars(faces, self.FALLBACK, 2) - {"国"}, {"无"})
        # The renderer's own characters go to every face of every chain.
        for path, face in [(self.SONG, 0), (self.KAI, 0), (self.FALLBACK, 2),
                           (self.TRAD_FALLBACK, 1)]:
            self.assertIn("国", self.chars(faces, path, face))

    def test_text_cells_get_every_program_character(self):
        faces = self.faces("text\t格子", lambda path, face, c: True)
        self.assertTrue(set("格子") <= faces[("bitmap", "/f/cells.pcf.gz")][0])


_overlay = {}


def overlay():
    """The cut fonts, made once for the whole run: (folder, jobs as subset_fonts.jobs gives)."""
    if not _overlay:
        _overlay["tmp"] = tempfile.TemporaryDirectory()
        out = os.path.join(_overlay["tmp"].name, "fonts")
        subprocess.run([sys.executable, os.path.join(ROOT, "tools", "web", "subset_fonts.py"),
                        out], check=True, capture_output=True)
        _overlay["value"] = (out, subset_fonts.jobs(out)[0])
    return _overlay["value"]


class NoticesTest(unittest.TestCase):
    """Every cut font file is listed with the package it came from, and that package's copyright
    file is in the notices whole."""

    def test_every_font_file_with_its_package_and_licence(self):
        out, jobs = overlay()
        text = font_notices.notices(out)
        self.assertTrue(jobs)
        for _, src, _, _ in jobs:
            package = font_notices.package_of(src)
            self.assertIn(f"  {src}  ({package})\n", text)
            with open(f"/usr/share/doc/{package}/copyright", encoding="utf-8") as f:
                copyright_text = f.read().rstrip("\n")
            self.assertTrue(copyright_text in text or f"== {package}: as " in text, package)

    def test_a_file_no_package_holds_is_refused(self):
        with tempfile.TemporaryDirectory() as tmp:
            write_tree(tmp, {"fonts/made-up/none.ttf": "x"})
            with self.assertRaises(SystemExit):
                font_notices.notices(tmp)


class CutGlyphsTest(unittest.TestCase):
    """Every glyph kept in a cut face renders as in Debian's file, the way the machine loads it
    (monochrome outlines, hinted), at cell sizes the program uses and others; every bitmap of the
    text cells' font is the same, bearings and advance included."""

    SIZES = [(16, 16), (24, 24), (48, 48), (56, 64), (64, 64), (12, 24), (28, 56), (32, 64),
             (7, 13), (40, 33)]

    @staticmethod
    def scalable(face, code, w, h):
        import freetype
        index = face.get_char_index(code)
        if not index:
            return None
        face.set_pixel_sizes(w, h)
        face.load_glyph(index, freetype.FT_LOAD_NO_BITMAP | freetype.FT_LOAD_TARGET_MONO)
        g = face.glyph
        advance = g.advance.x
        g.render(freetype.FT_RENDER_MODE_MONO)
        b = g.bitmap
        return bytes(b.buffer), b.rows, b.width, b.pitch, g.bitmap_left, g.bitmap_top, advance

    @staticmethod
    def bitmap(face, code):
        index = face.get_char_index(code)
        if not index:
            return None
        face.load_glyph(index)
        g, b = face.glyph, face.glyph.bitmap
        rows = [bytes(b.buffer[y * b.pitch:y * b.pitch + (b.width + 7) // 8]) for y in range(b.rows)]
        return rows, b.width, g.bitmap_left, g.bitmap_top, g.advance.x

    def test_scalable_faces(self):
        import freetype
        out, jobs = overlay()
        for kind, src, dst, faces in jobs:
            if kind != "scalable":
                continue
            for index, chars in faces.items():
                with self.subTest(f"{src} face {index}"):
                    debian, cut = freetype.Face(src, index), freetype.Face(dst, index)
                    kept = [ord(c) for c in sorted(chars) if cut.get_char_index(ord(c))]
                    self.assertTrue(kept, "no glyph kept")
                    for code in kept:
                        for w, h in self.SIZES:
                            self.assertEqual(self.scalable(debian, code, w, h),
                                             self.scalable(cut, code, w, h),
                                             f"U+{code:04X} at {w} x {h}")
                    # What the cut face lacks, Debian's lacks too: the fallbacks stay the same.
                    for c in chars:
                        self.assertEqual(bool(debian.get_char_index(ord(c))),
                                         bool(cut.get_char_index(ord(c))), f"U+{ord(c):04X}")

    def test_text_cell_font(self):
        import freetype
        out, jobs = overlay()
        (src, dst, faces), = [(j[1], j[2], j[3]) for j in jobs if j[0] == "bitmap"]
        with tempfile.TemporaryDirectory() as tmp:
            with gzip.open(dst) as f:
                cut_path = os.path.join(tmp, "cells")
                with open(cut_path, "wb") as g:
                    g.write(f.read())
            debian, cut = freetype.Face(src), freetype.Face(cut_path)
            for face in (debian, cut):
                face.set_charmap(face.charmaps[0])
                face.select_size(0)
            self.assertEqual(debian.size.ascender, cut.size.ascender)
            codes = character_set.gb2312_codes(faces[0])
            self.assertIn(0x3A3A, codes)  # 汉
            for code in codes:
                self.assertIsNotNone(self.bitmap(debian, code), f"{code:#x}")
                self.assertEqual(self.bitmap(debian, code), self.bitmap(cut, code), f"{code:#x}")


@unittest.skipUnless(os.path.exists(native.binary()), "no native build at " + native.binary())
class CutFontsDrawLikeDebiansTest(unittest.TestCase):
    """The native program on the cut fonts (mounted over /usr/share's) against Debian's (copies,
    mounted the same way): every snapshot, console byte, message and status the same, and every
    character lookup the machine makes in any face giving the same answer, over every key script
    of the page's tests."""

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.overlay, jobs = overlay()
        # Debian's files copied, mounted as the cut ones are: a copy is newer than the build's
        # file, so that the start-up glyphs made from Debian's are not taken, as in the page,
        # which has none, and both sides render every glyph from the files.
        cls.debian = os.path.join(cls.tmp.name, "debian")
        for _, src, _, _ in jobs:
            if os.path.exists(src):
                dst = os.path.join(cls.debian, subset_fonts.relative(src))
                os.makedirs(os.path.dirname(dst), exist_ok=True)
                shutil.copyfile(src, dst)
        cls.preload = native_build.tool("ft_lookups", "ft_lookups.so")
        # What each cut face keeps, by the path the machine opens it at.
        cls.kept = {}
        for kind, src, _, faces in jobs:
            for face, chars in faces.items():
                cls.kept[(os.path.join("/usr/share", subset_fonts.relative(src)), face)] = chars
        cls.cell_codes = character_set.gb2312_codes(drawn().text)
        cls.demo = native.demo_bytes()

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def compare(self, keys, file_bytes, settings=None):
        results = []
        for overlay in (self.debian, self.overlay):
            log = os.path.join(self.tmp.name, "lookups.log")
            if os.path.exists(log):
                os.remove(log)
            r = native.run(keys, file_bytes, settings, overlay, self.preload, log)
            with open(log) if os.path.exists(log) else open(os.devnull) as f:
                r["lookups"] = f.read().splitlines()
            results.append(r)
        debian, cut = results
        for key in ("status", "stdout", "stderr", "console", "snapshot", "file", "lookups"):
            self.assertEqual(debian[key], cut[key], f"{key} differs for keys {keys!r}")
        return debian

    def test_key_scripts(self):
        for case in native.runs()["runs"]:
            with self.subTest(case["name"]):
                r = self.compare(case["keys"], self.demo)
                self.assertIsNotNone(r["snapshot"])
                self.assertTrue(any(line.endswith("\t1") for line in r["lookups"]))
                # Every character the machine found in a face is one the program was found to
                # draw, or one FreeType's hinter reads from that face (which also probes faces
                # for scripts they lack).
                d = drawn()
                found = d.text | d.renderer | set().union(*d.libraries.values())
                for line in r["lookups"]:
                    path, face, code, hit = line.split("\t")
                    if hit != "1":
                        continue
                    c = chr(int(code))
                    if (path, int(face)) in self.kept:
                        self.assertTrue(c in found or c in self.kept[(path, int(face))],
                                        f"{c!r} looked up in {path}")
                    else:
                        # The text cells' font, read into memory, is asked by GB2312 code.
                        self.assertIn(int(code), self.cell_codes, f"{int(code):#x} in {path}")

    def test_start_up_failures(self):
        for case in native.runs()["failures"]:
            with self.subTest(case["name"]):
                data = self.demo[:case["file_bytes"]] if "file_bytes" in case else self.demo
                r = self.compare("F4", data, case.get("env"))
                self.assertEqual(r["status"], 5)


if __name__ == "__main__":
    unittest.main()
