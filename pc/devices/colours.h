// Colours as the VGA's DAC holds them, 6 bits a component, and as a picture shows them, 8 bits a
// component: what the adapter and every back end that shows its picture share.
#pragma once

#include <cstdint>

namespace vpc {

struct Rgb6 {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb6&) const = default;
};

struct Rgb8 {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb8&) const = default;
};

// 6-bit DAC value widened to 8 bits, rounded.
constexpr uint8_t widen6(uint8_t v) { return uint8_t(((v & 63) * 255 + 31) / 63); }

} // namespace vpc
