"""Bitmap fonts cut to a set of codes, read the way the machine reads them.

The text cells' 16-dot font is a PCF, which fontTools cannot cut. Each wanted glyph is read
through FreeType (the charmap, strike and bitmaps the machine uses) and written back as a BDF,
gzip-compressed under the original name: FreeType tells the formats apart by their content, and
every bitmap, bearing and advance stays as it was. The hex font keeps the lines its reader uses.
"""

import ctypes
import gzip

import freetype


def _charset(face):
    encoding, registry = ctypes.c_char_p(), ctypes.c_char_p()
    error = freetype.raw._lib.FT_Get_BDF_Charset_ID(face._FT_Face, ctypes.byref(encoding),
                                                    ctypes.byref(registry))
    if error:
        return None
    return registry.value.decode(), encoding.value.decode()


def _rows(bitmap):
    """Glyph rows as hex strings, BDF style (whole bytes, bit 7 the leftmost pixel)."""
    width_bytes = (bitmap.width + 7) // 8
    data = bytes(bitmap.buffer)
    return [data[y * bitmap.pitch:y * bitmap.pitch + width_bytes].hex().upper()
            for y in range(bitmap.rows)]


def bdf_subset(src, codes):
    """BDF text of the glyphs of SRC's first charmap at CODES that the font has."""
    face = freetype.Face(src)
    face.set_charmap(face.charmaps[0])
    face.select_size(0)
    ascent, descent = face.size.ascender >> 6, -(face.size.descender >> 6)
    glyphs = []
    for code in sorted(codes):
        index = face.get_char_index(code)
        if not index:
            continue
        face.load_glyph(index, freetype.FT_LOAD_DEFAULT)
        g = face.glyph
        if g.format != freetype.FT_GLYPH_FORMAT_BITMAP or g.bitmap.pixel_mode != 1:
            raise ValueError(f"{src}: glyph {code:#x} is not a monochrome bitmap")
        b = g.bitmap
        glyphs.append((code, g.advance.x >> 6, b.width, b.rows, g.bitmap_left,
                       g.bitmap_top - b.rows, _rows(b)))
    size = ascent + descent
    lines = ["STARTFONT 2.1", "FONT " + face.family_name.decode(errors="replace"),
             f"SIZE {size} 75 75",
             f"FONTBOUNDINGBOX {max((g[2] for g in glyphs), default=size)} {size} 0 {-descent}"]
    props = [f"FONT_ASCENT {ascent}", f"FONT_DESCENT {descent}"]
    charset = _charset(face)
    if charset:
        props += [f'CHARSET_REGISTRY "{charset[0]}"', f'CHARSET_ENCODING "{charset[1]}"']
    lines += [f"STARTPROPERTIES {len(props)}", *props, "ENDPROPERTIES", f"CHARS {len(glyphs)}"]
    for code, advance, width, rows, left, bottom, hexrows in glyphs:
        lines += [f"STARTCHAR c{code:04X}", f"ENCODING {code}",
                  f"SWIDTH {advance * 72000 // (size * 75)} 0", f"DWIDTH {advance} 0",
                  f"BBX {width} {rows} {left} {bottom}", "BITMAP", *hexrows, "ENDCHAR"]
    lines.append("ENDFONT")
    return "\n".join(lines) + "\n"


def write_bitmap_subset(src, dst, codes):
    with open(dst, "wb") as f:
        f.write(gzip.compress(bdf_subset(src, codes).encode(), mtime=0))


def hex_subset(src, dst, first=0x20, last=0x7E):
    """Keeps the lines of code points FIRST-LAST, the only glyphs the machine's hex reader keeps
    (it stops at the first line past LAST)."""
    with open(src, encoding="ascii") as f, open(dst, "w", encoding="ascii") as out:
        for line in f:
            code = line.partition(":")[0]
            try:
                value = int(code, 16)
            except ValueError:
                continue
            if value > last:
                break
            if value >= first:
                out.write(line)
