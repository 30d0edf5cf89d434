#include "qj/renderer.h"

#include "glyphs/gb2312.h"
#include "screen_text/screen_text.h"

#include <algorithm>
#include <cstdint>

namespace vpc::qj {
namespace {

struct Rect {
  int left, top, right, bottom; // right and bottom exclusive
  bool empty() const { return left >= right || top >= bottom; }
};

struct Layout {
  int glyph_w, glyph_h; // a GB2312 character's em box; a single byte is glyph_w / 2 wide
  int row_h, dy;        // the extent's height and the glyphs' offset in it
};

enum class Item : uint8_t { glyph, blank, box };

struct Cell {
  Item item;
  CellKind kind;
  char32_t cp;
};

// The next cell of TEXT from byte I on; I moves past it.
Cell next_cell(std::string_view text, size_t& i) {
  const auto b = uint8_t(text[i++]);
  if (is_gb2312_byte(b) && i < text.size() && is_gb2312_byte(uint8_t(text[i]))) {
    const char32_t cp = gb2312_to_unicode(b, uint8_t(text[i++]));
    return {cp ? Item::glyph : Item::box, CellKind::full, cp};
  }
  if (b == ' ') return {Item::blank, CellKind::half, 0};
  if (b > ' ' && b < 0x7F) return {Item::glyph, CellKind::half, b};
  return {Item::box, CellKind::half, 0};
}

class Canvas {
public:
  Canvas(Vga& vga, Rect clip) : px_(vga.pixels()), pitch_(vga.width()), clip_(clip) {}

  void fill(Rect r, uint8_t c) {
    r = intersect(r);
    for (int y = r.top; y < r.bottom; ++y) {
      uint8_t* row = px_.data() + size_t(y) * size_t(pitch_);
      std::fill(row + r.left, row + r.right, c);
    }
  }

  void blit(const GlyphMask& g, int x, int y, uint8_t c) {
    const Rect r = intersect({x + g.left, y + g.top, x + g.left + g.width, y + g.top + g.height});
    for (int py = r.top; py < r.bottom; ++py) {
      const uint8_t* ink =
          g.ink.data() + size_t(py - y - g.top) * size_t(g.width) + size_t(r.left - x - g.left);
      uint8_t* row = px_.data() + size_t(py) * size_t(pitch_);
      for (int px = r.left; px < r.right; ++px, ++ink)
        row[px] = uint8_t(row[px] ^ ((row[px] ^ c) & -*ink)); // branch-free: vectorises
    }
  }

  // A hollow box inside the cell at X, Y of W x H: what stands for a character not drawn.
  void box(int x, int y, int w, int h, uint8_t c) {
    const int ix = std::max(1, w / 8), iy = std::max(1, h / 8), t = std::max(1, h / 16);
    const Rect o{x + ix, y + iy, x + w - ix, y + h - iy};
    if (o.empty()) return;
    fill({o.left, o.top, o.right, std::min(o.bottom, o.top + t)}, c);
    fill({o.left, std::max(o.top, o.bottom - t), o.right, o.bottom}, c);
    fill({o.left, o.top, std::min(o.right, o.left + t), o.bottom}, c);
    fill({std::max(o.left, o.right - t), o.top, o.right, o.bottom}, c);
  }

private:
  Rect intersect(Rect r) const {
    r = {std::max(r.left, clip_.left), std::max(r.top, clip_.top), std::min(r.right, clip_.right),
         std::min(r.bottom, clip_.bottom)};
    if (r.empty()) r.right = r.left, r.bottom = r.top;
    return r;
  }

  std::span<uint8_t> px_;
  int pitch_;
  Rect clip_;
};

} // namespace

void render(const Sequence& seq, const FontMap& map, ScalableFonts& fonts, Vga& vga,
            ScreenText* text) {
  const Layout L = seq.host_size
                       ? Layout{kHostGlyph, kHostGlyph, kHostRow, (kHostRow - kHostGlyph) / 2}
                       : Layout{seq.width, seq.height, seq.height, 0};
  const int half_w = L.glyph_w / 2;

  // The extent: as wide as its cells, clipped to the screen (positions are never negative).
  int64_t width = 0;
  for (size_t i = 0; i < seq.text.size() && seq.x + width < vga.width();)
    width += next_cell(seq.text, i).kind == CellKind::full ? L.glyph_w : half_w;
  const Rect clip{seq.x, seq.y, int(std::min<int64_t>(seq.x + width, vga.width())),
                  std::min(seq.y + L.row_h, vga.height())};
  if (clip.empty()) return;

  Canvas canvas(vga, clip);
  const auto fg = uint8_t(seq.foreground & 15), bg = uint8_t(seq.background & 15);
  canvas.fill(clip, bg);
  if (text) text->cover({clip.left, clip.top, clip.right, clip.bottom});

  const int slot = map.slot(seq.font.value_or(0));
  const int top = seq.y + L.dy;
  int pen = seq.x;
  for (size_t i = 0; i < seq.text.size() && pen < clip.right;) {
    const Cell cell = next_cell(seq.text, i);
    const int w = cell.kind == CellKind::full ? L.glyph_w : half_w;
    char32_t shown = U' ';
    if (w > 0 && cell.item != Item::blank) {
      const GlyphMask* g =
          cell.item == Item::glyph ? fonts.glyph(slot, cell.cp, cell.kind, w, L.glyph_h) : nullptr;
      if (g)
        canvas.blit(*g, pen, top, fg);
      else
        canvas.box(pen, top, w, L.glyph_h, fg);
      shown = g ? g->code_point : ShownChar::kBox;
    }
    if (text)
      text->add({pen, clip.top, std::min(w, clip.right - pen), clip.bottom - clip.top, shown, fg,
                 bg, seq.font.value_or(0)});
    pen += w;
  }
}

} // namespace vpc::qj
