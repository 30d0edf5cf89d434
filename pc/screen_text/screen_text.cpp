#include "screen_text/screen_text.h"

#include "glyphs/gb2312.h"
#include "korva/text_cells.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace vpc {
namespace {

constexpr int kCellW = TextCells::kCellWidth, kCellH = TextCells::kCellHeight;

bool middle_in(const ShownChar& c, PixelRect a) {
  const int mx = c.x + c.width / 2, my = c.y + c.height / 2;
  return mx >= a.left && mx < a.right && my >= a.top && my < a.bottom;
}

// The order characters are joined in: by pixel row, then from left to right.
auto line_order(const ShownChar& c) {
  return std::tie(c.y, c.x, c.height, c.width, c.font, c.foreground, c.background, c.code_point);
}
// The reading order of runs: by row, then from left to right.
auto reading_order(const TextRun& r) {
  return std::tie(r.row, r.x, r.y, r.height, r.width, r.font, r.foreground, r.background, r.text);
}

// qsort's comparison of two pointers by ORDER: the C library's one sort, where std::sort would
// add its code for every type it sorts to the page's.
template <typename T, auto order> int by(const void* a, const void* b) {
  const auto l = order(**static_cast<T*const*>(a)), r = order(**static_cast<T*const*>(b));
  return l < r ? -1 : r < l ? 1 : 0;
}
template <auto order, typename T> void sort_by(std::vector<T*>& items) {
  // An empty vector may have no data at all, which qsort must not be given.
  if (items.size() > 1) std::qsort(items.data(), items.size(), sizeof(T*), by<T, order>);
}

} // namespace

void ScreenText::clear(int width, int height) {
  width_ = width;
  height_ = height;
  rows_.assign(size_t(rows()), {});
  kept_.clear();
}

std::vector<ShownChar>& ScreenText::bucket_of(const ShownChar& c) {
  return rows_[size_t(std::clamp((c.y + c.height / 2) / kCellH, 0, int(rows_.size()) - 1))];
}

int ScreenText::columns() const { return (width_ + kCellW - 1) / kCellW; }
int ScreenText::rows() const { return (height_ + kCellH - 1) / kCellH; }

void ScreenText::cover(PixelRect area) {
  if (area.left >= area.right || area.top >= area.bottom || rows_.empty()) return;
  const int last = int(rows_.size()) - 1;
  for (int r = std::clamp(area.top / kCellH, 0, last),
           end = std::clamp((area.bottom - 1) / kCellH, 0, last);
       r <= end; ++r)
    std::erase_if(rows_[size_t(r)], [&](const ShownChar& c) { return middle_in(c, area); });
}

void ScreenText::show(const ShownChar& c) {
  cover({c.x, c.y, c.x + c.width, c.y + c.height});
  add(c);
}

void ScreenText::add(const ShownChar& c) {
  if (c.width > 0 && c.height > 0 && !rows_.empty()) bucket_of(c).push_back(c);
}

PixelRect ScreenText::on_screen(int left, int top, int width, int height) const {
  // Wide sums: a corner may lie anywhere an int can say.
  const auto clamp = [](long long v, int most) { return int(std::clamp<long long>(v, 0, most)); };
  return {clamp(left, width_), clamp(top, height_), clamp(0LL + left + width, width_),
          clamp(0LL + top + height, height_)};
}

void ScreenText::got_image(int left, int top, int width, int height,
                           std::span<const uint8_t> image) {
  const PixelRect area = on_screen(left, top, width, height);
  Kept k{{image.begin(), image.end()}, {}};
  for (const std::vector<ShownChar>& row : rows_)
    for (const ShownChar& c : row)
      if (middle_in(c, area)) {
        ShownChar moved = c;
        moved.x = int(0LL + c.x - left);
        moved.y = int(0LL + c.y - top);
        k.chars.push_back(moved);
      }
  std::erase_if(kept_, [&](const Kept& old) { return old.image == k.image; });
  if (kept_.size() == kKeptImages) kept_.pop_back();
  kept_.insert(kept_.begin(), std::move(k));
}

void ScreenText::put_image(int left, int top, int width, int height,
                           std::span<const uint8_t> image) {
  cover(on_screen(left, top, width, height));
  const auto same = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& k) {
    return std::equal(k.image.begin(), k.image.end(), image.begin(), image.end());
  });
  if (same == kept_.end()) return; // pixels of unknown text: nothing to read there
  // What comes back is what shows: a character whose middle the screen holds.
  for (ShownChar c : same->chars) {
    const long long x = 0LL + c.x + left, y = 0LL + c.y + top;
    const long long mx = x + c.width / 2, my = y + c.height / 2;
    if (mx < 0 || my < 0 || mx >= width_ || my >= height_) continue;
    c.x = int(x);
    c.y = int(y);
    add(c);
  }
}

std::vector<TextRun> ScreenText::runs() const {
  std::vector<const ShownChar*> order;
  for (const std::vector<ShownChar>& row : rows_)
    for (const ShownChar& c : row)
      order.push_back(&c);
  sort_by<line_order>(order);
  std::vector<TextRun> out;
  for (const ShownChar* c : order) {
    TextRun* run = out.empty() ? nullptr : &out.back();
    if (!run || run->y != c->y || run->height != c->height || run->x + run->width != c->x ||
        run->font != c->font || run->foreground != c->foreground ||
        run->background != c->background) {
      out.push_back({0, 0, c->x, c->y, 0, c->height, c->foreground, c->background, c->font, {}});
      run = &out.back();
    }
    run->width += c->width;
    append_utf8(c->code_point, run->text);
  }
  const int last_row = std::max(0, rows() - 1), last_column = std::max(0, columns() - 1);
  for (TextRun& r : out) {
    r.row = std::clamp((r.y + r.height / 2) / kCellH, 0, last_row);
    r.column = std::clamp(r.x / kCellW, 0, last_column);
  }
  std::vector<TextRun*> reading;
  for (TextRun& r : out)
    reading.push_back(&r);
  sort_by<reading_order>(reading);
  std::vector<TextRun> sorted;
  sorted.reserve(out.size());
  for (TextRun* r : reading)
    sorted.push_back(std::move(*r));
  return sorted;
}

} // namespace vpc
