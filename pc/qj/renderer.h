// The special-display renderer: lays a parsed display sequence out in cells (a GB2312 character W
// wide, a single byte W/2, both H high; the host's size "A" is 24 x 24 glyphs in rows 30 pixels
// high) and draws it straight away into the framebuffer: the background fills the text's whole
// extent first, then the glyphs in the text colour, everything clipped to the extent and the
// screen. A byte that is no character (a lone lead byte, a pair outside GB2312, a control byte)
// and a character no font has are drawn as hollow boxes. TEXT, when given, is told what was drawn:
// the extent covered, each character as shown.
#pragma once

#include "devices/vga.h"
#include "glyphs/fontmap.h"
#include "glyphs/scalable.h"
#include "qj/sequence.h"

namespace vpc {
class ScreenText;
} // namespace vpc

namespace vpc::qj {

// The host's size "A": glyphs of 24 x 24 centred in rows 30 pixels high.
constexpr int kHostGlyph = 24, kHostRow = 30;

void render(const Sequence& seq, const FontMap& map, ScalableFonts& fonts, Vga& vga,
            ScreenText* text = nullptr);

} // namespace vpc::qj
