#include "devices/vga.h"

#include "devices/ports.h"

#include <algorithm>

namespace vpc {
namespace {

// The 16-colour modes map index i to DAC register: 0-5 as is, 6 to 20 (brown), 7 as is, 8-15 to
// 56-63.
constexpr std::array<uint8_t, 16> kDefaultAttributes = {0,  1,  2,  3,  4,  5,  20, 7,
                                                        56, 57, 58, 59, 60, 61, 62, 63};

// Registers 0-63 hold the EGA-compatible set: bits 0-2 are blue, green and red at 2/3, bits 3-5
// the same at 1/3 intensity. The rest repeat it.
Rgb6 default_dac(int reg) {
  const int i = reg & 63;
  auto c = [i](int hi, int lo) { return uint8_t(((i >> hi) & 1) * 42 + ((i >> lo) & 1) * 21); };
  return {c(2, 5), c(1, 4), c(0, 3)};
}

} // namespace

Vga::Vga() { set_mode(0, 0); }

void Vga::set_mode(int width, int height) {
  width_ = width;
  height_ = height;
  pixels_.assign(size_t(width) * size_t(height), 0);
  attribute_ = kDefaultAttributes;
  for (int r = 0; r < 256; ++r)
    dac_[r] = default_dac(r);
  write_index_ = 0;
  write_component_ = 0;
}

uint8_t Vga::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[size_t(y) * width_ + x];
}

void Vga::plot(int x, int y, uint8_t c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[size_t(y) * width_ + x] = c & 15;
}

void Vga::fill(int left, int top, int right, int bottom, uint8_t c) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, width_ - 1);
  bottom = std::min(bottom, height_ - 1);
  if (left > right || top > bottom) return;
  for (int y = top; y <= bottom; ++y) {
    uint8_t* row = pixels_.data() + size_t(y) * width_;
    std::fill(row + left, row + right + 1, uint8_t(c & 15));
  }
}

void Vga::attach(Ports& ports) {
  ports.on_write(kDacWriteIndex, [this](uint8_t v) { write_dac_index(v); });
  ports.on_write(kDacData, [this](uint8_t v) { write_dac_data(v); });
}

void Vga::write_dac_index(uint8_t value) {
  write_index_ = value;
  write_component_ = 0;
}

void Vga::write_dac_data(uint8_t value) {
  const uint8_t v = value & 63;
  if (write_component_ == 0) pending_.r = v;
  if (write_component_ == 1) pending_.g = v;
  if (write_component_ == 2) {
    pending_.b = v;
    dac_[write_index_] = pending_;
    ++write_index_;
  }
  write_component_ = (write_component_ + 1) % 3;
}

std::array<Rgb8, 16> Vga::colours() const {
  std::array<Rgb8, 16> out;
  for (int i = 0; i < 16; ++i) {
    const Rgb6 c = dac_[attribute_[i]];
    out[i] = {widen6(c.r), widen6(c.g), widen6(c.b)};
  }
  return out;
}

} // namespace vpc
