"""Scalable fonts cut to a set of characters with fontTools, keeping what FreeType renders from.

A collection keeps the faces the machine opens at their indices. Its faces share one set of
outlines in the original, so each kept face is cut to the same glyphs (the union of what their
character maps give for the set) and the collection is written with shared tables: the outlines
are stored once. An index below the highest kept one that the machine never opens holds a copy of
a kept face (shared too, so it costs only its table directory). Hinting stays (monochrome
rendering runs it); layout tables and variation-sequence maps go, as FreeType's glyph loading never
reads them; embedded bitmaps go, as the machine asks for outlines only. Of the names only the
face's own (family, style, unique, full, version, PostScript) stay, in every language: the
copyright and licence texts, most of the names' bytes, are never read.
"""

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

DROPPED = ["GSUB", "GPOS", "GDEF", "BASE", "JSTF", "MATH", "DSIG", "EBDT", "EBLC", "EBSC",
           "bdat", "bloc", "morx", "kerx", "mort", "kern", "vhea", "vmtx", "VORG", "FFTM", "BDF "]


def _options():
    o = subset.Options()
    o.layout_features = []
    o.drop_tables = list(o.drop_tables) + DROPPED
    o.hinting = True
    o.name_IDs = [1, 2, 3, 4, 5, 6]
    o.name_languages = ["*"]
    o.name_legacy = True
    o.notdef_glyph = True
    o.notdef_outline = True
    o.recommended_glyphs = True
    o.glyph_names = False
    o.prune_unicode_ranges = False
    o.ignore_missing_unicodes = True
    return o


def _load(path, number=-1):
    font = TTFont(path, fontNumber=number, lazy=True, recalcBBoxes=False, recalcTimestamp=False)
    if "cmap" in font:
        # Variation sequences would pull in glyphs FreeType's plain character lookup never gives.
        cmap = font["cmap"]
        cmap.tables = [t for t in cmap.tables if t.format != 14]
    return font


def is_collection(path):
    with open(path, "rb") as f:
        return f.read(4) == b"ttcf"


class CharacterMaps:
    """has(path, face, char): whether FreeType's lookup in that face finds CHAR."""

    def __init__(self):
        self._maps = {}

    def __call__(self, path, face, char):
        key = (path, face)
        if key not in self._maps:
            try:
                font = _load(path, face if is_collection(path) else -1)
                self._maps[key] = set((font.getBestCmap() or {}).keys())
            except OSError:
                self._maps[key] = set()
        return ord(char) in self._maps[key]


def _cut(fonts, codes):
    glyphs = set()
    for font in fonts:
        cmap = font.getBestCmap() or {}
        glyphs |= {cmap[c] for c in codes if c in cmap}
    for font in fonts:
        sub = subset.Subsetter(_options())
        sub.populate(glyphs=sorted(glyphs), unicodes=codes)
        sub.subset(font)


def subset_file(src, dst, chars, faces=(0,)):
    """Writes SRC cut to CHARS (one-character strings) at DST, keeping FACES of a collection."""
    codes = sorted(ord(c) for c in chars)
    if not is_collection(src):
        font = _load(src)
        _cut([font], codes)
        font.save(dst)
        return
    kept = sorted(set(faces))
    fonts = {i: _load(src, i) for i in kept}
    _cut(list(fonts.values()), codes)
    collection = TTCollection()
    collection.fonts = [fonts.get(i, fonts[kept[0]]) for i in range(kept[-1] + 1)]
    collection.save(dst, shareTables=True)
