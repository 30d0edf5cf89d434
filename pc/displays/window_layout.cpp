#include "displays/window_layout.h"

#include <algorithm>
#include <cstring>

namespace vpc::window {
namespace {

constexpr int kMaxScale = 8;

} // namespace

int choose_scale(int requested, Size mode, Size usable) {
  const int most = requested >= 1 ? requested : kMaxScale;
  if (mode.w <= 0 || mode.h <= 0) return std::clamp(requested, 1, kMaxScale);
  if (usable.w <= 0 || usable.h <= 0) return requested >= 1 ? requested : 1;
  return std::clamp(std::min(usable.w / mode.w, usable.h / mode.h), 1, most);
}

Rect letterbox(Size mode, Size window) {
  if (mode.w <= 0 || mode.h <= 0 || window.w <= 0 || window.h <= 0) return {};
  Size picture;
  if (const int s = std::min(window.w / mode.w, window.h / mode.h); s >= 1) {
    picture = {mode.w * s, mode.h * s};
  } else if (int64_t(window.w) * mode.h <= int64_t(window.h) * mode.w) {
    picture = {window.w, int(int64_t(window.w) * mode.h / mode.w)};
  } else {
    picture = {int(int64_t(window.h) * mode.w / mode.h), window.h};
  }
  return {(window.w - picture.w) / 2, (window.h - picture.h) / 2, picture.w, picture.h};
}

void draw_letterboxed(std::span<const uint8_t> pixels, Size mode,
                      const std::array<uint32_t, 16>& colours, uint32_t bar,
                      std::span<uint32_t> out, Size out_size, int out_pitch) {
  if (out_size.w <= 0 || out_size.h <= 0 || out_pitch < out_size.w) return;
  if (out.size() < size_t(out_size.h - 1) * out_pitch + out_size.w) return;
  const bool have_picture =
      mode.w > 0 && mode.h > 0 && pixels.size() >= size_t(mode.w) * size_t(mode.h);
  const Rect r = have_picture ? letterbox(mode, out_size) : Rect{};

  // Nearest neighbour: each output column and row takes the source pixel it falls in.
  std::vector<int> source_x(size_t(r.w));
  for (int x = 0; x < r.w; ++x)
    source_x[x] = int(int64_t(x) * mode.w / r.w);

  int previous_row = -1;
  for (int y = 0; y < out_size.h; ++y) {
    uint32_t* row = out.data() + size_t(y) * out_pitch;
    if (y < r.y || y >= r.y + r.h) {
      std::fill(row, row + out_size.w, bar);
      previous_row = -1;
      continue;
    }
    const int sy = int(int64_t(y - r.y) * mode.h / r.h);
    if (sy == previous_row) {
      std::memcpy(row, row - out_pitch, size_t(out_size.w) * sizeof(uint32_t));
      continue;
    }
    previous_row = sy;
    std::fill(row, row + r.x, bar);
    const uint8_t* source = pixels.data() + size_t(sy) * mode.w;
    for (int x = 0; x < r.w; ++x)
      row[r.x + x] = colours[source[source_x[x]] & 15];
    std::fill(row + r.x + r.w, row + out_size.w, bar);
  }
}

void draw_letterboxed(const Frame& frame, const std::array<uint32_t, 16>& colours, uint32_t bar,
                      std::span<uint32_t> out, Size out_size, int out_pitch) {
  draw_letterboxed(frame.pixels, {frame.width, frame.height}, colours, bar, out, out_size,
                   out_pitch);
}

} // namespace vpc::window
