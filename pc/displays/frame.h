// The picture as every back end reads it: the mode's pixels, one colour index each, and the 16
// colours the attribute palette and the DAC give those indices now. A back end only maps the
// colours to its own pixels.
#pragma once

#include "devices/colours.h"

#include <array>
#include <cstdint>
#include <span>

namespace vpc {

class Vga;

struct Frame {
  int width = 0, height = 0;       // none outside a graphics mode
  std::span<const uint8_t> pixels; // row by row
  std::array<Rgb8, 16> colours{};
  bool empty() const { return width <= 0 || height <= 0; }
};

// VGA's picture; empty outside a graphics mode. Valid until VGA changes its mode.
Frame frame_of(const Vga& vga);

// The frame's colours as a back end's pixel values: MAP(Rgb8) for each index.
template <typename Map> std::array<uint32_t, 16> mapped_colours(const Frame& frame, Map map) {
  std::array<uint32_t, 16> out{};
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = map(frame.colours[i]);
  return out;
}

} // namespace vpc
