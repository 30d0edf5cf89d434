#include "devices/graphics.h"

#include "devices/vga.h"
#include "pc.h"
#include "screen_text/screen_text.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace vpc {

Graphics::Graphics(Vga& vga, Adapter adapter, OpenDisplay open, CloseDisplay close)
    : vga_(vga), adapter_(adapter), open_(std::move(open)), close_(std::move(close)) {}

void Graphics::register_driver(int driver) {
  if (driver == gfx::EGAVGA) egavga_registered_ = true;
  if (driver == gfx::HERCULES) hercules_registered_ = true;
}

void Graphics::start(int* driver, int* mode, const char* path) {
  start_tried_ = true;
  struct Choice {
    int driver, mode, width, height;
    bool registered;
  };
  Choice c{};
  switch (adapter_) {
  case Adapter::vga: c = {gfx::EGAVGA, gfx::VGAHI, 640, 480, egavga_registered_}; break;
  case Adapter::ega: c = {gfx::EGAVGA, gfx::EGAHI, 640, 350, egavga_registered_}; break;
  case Adapter::hercules:
    c = {gfx::HERCULES, gfx::HERCMONOHI, 720, 348, hercules_registered_};
    break;
  }
  if (*driver != gfx::DETECT && *driver != c.driver) {
    failure_ = "the adapter does not match the driver asked for";
    *driver = gfx::ERR_NOT_DETECTED;
    return;
  }
  // Drivers not built in would be loaded from PATH; this machine ships none as files.
  (void)path;
  if (!c.registered) {
    failure_ = "no driver for this adapter is built in";
    *driver = gfx::ERR_NO_DRIVER;
    return;
  }
  std::string why;
  if (!open_(c.width, c.height, why)) {
    failure_ = why;
    *driver = gfx::ERR_NOT_DETECTED;
    return;
  }
  vga_.set_mode(c.width, c.height);
  if (text_) text_->clear(c.width, c.height);
  color_ = 15;
  fill_ = 15;
  running_ = true;
  failure_.clear();
  *driver = c.driver;
  *mode = c.mode;
}

void Graphics::shutdown() {
  if (!running_) return;
  running_ = false;
  close_();
}

void Graphics::outline(int left, int top, int right, int bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  vga_.fill(left, top, right, top, color_);
  vga_.fill(left, bottom, right, bottom, color_);
  vga_.fill(left, top, left, bottom, color_);
  vga_.fill(right, top, right, bottom, color_);
}

void Graphics::bar(int left, int top, int right, int bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  vga_.fill(left, top, right, bottom, fill_);
  // Corners included; the sums are wide, as a corner may be any int.
  if (text_)
    text_->cover({std::max(left, 0), std::max(top, 0),
                  int(std::min<long long>(right + 1LL, vga_.width())),
                  int(std::min<long long>(bottom + 1LL, vga_.height()))});
}

unsigned Graphics::image_size(int left, int top, int right, int bottom) {
  // Wide arithmetic: corners far apart must not overflow on the way to "too big".
  const long long w = std::llabs(static_cast<long long>(right) - left) + 1,
                  h = std::llabs(static_cast<long long>(bottom) - top) + 1;
  if (w > 0xFFFF || h > 0xFFFF) return 0;
  return unsigned(4 + (w + 1) / 2 * h);
}

void Graphics::get_image(int left, int top, int right, int bottom, std::span<uint8_t> out) const {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  const unsigned size = image_size(left, top, right, bottom);
  if (size == 0 || out.size() < size) return;
  const int w = right - left + 1, h = bottom - top + 1;
  out[0] = uint8_t(w);
  out[1] = uint8_t(w >> 8);
  out[2] = uint8_t(h);
  out[3] = uint8_t(h >> 8);
  const size_t stride = size_t(w + 1) / 2;
  std::memset(out.data() + 4, 0, stride * h);
  for (int y = 0; y < h; ++y) {
    uint8_t* row = out.data() + 4 + stride * y;
    for (int x = 0; x < w; ++x) {
      const uint8_t c = vga_.pixel(left + x, top + y);
      row[x / 2] |= (x & 1) ? c : uint8_t(c << 4);
    }
  }
  if (text_) text_->got_image(left, top, w, h, out.first(size));
}

void Graphics::put_image(int left, int top, std::span<const uint8_t> image) {
  if (image.size() < 4) return;
  const int w = image[0] | (image[1] << 8), h = image[2] | (image[3] << 8);
  const size_t stride = size_t(w + 1) / 2;
  if (image.size() < 4 + stride * h) return;
  // Only the part on the screen is copied; the bounds are wide so no sum can overflow.
  const long long x0 = std::max(0LL, -static_cast<long long>(left)),
                  x1 = std::min<long long>(w, static_cast<long long>(vga_.width()) - left),
                  y0 = std::max(0LL, -static_cast<long long>(top)),
                  y1 = std::min<long long>(h, static_cast<long long>(vga_.height()) - top);
  for (long long y = y0; y < y1; ++y) {
    const uint8_t* row = image.data() + 4 + stride * size_t(y);
    for (long long x = x0; x < x1; ++x) {
      const uint8_t c = (x & 1) ? (row[x / 2] & 15) : (row[x / 2] >> 4);
      vga_.plot(int(left + x), int(top + y), c);
    }
  }
  if (text_) text_->put_image(left, top, w, h, image.first(4 + stride * size_t(h)));
}

} // namespace vpc
