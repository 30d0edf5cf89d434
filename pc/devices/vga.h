// The VGA adapter in its 16-colour graphics modes: an indexed framebuffer (one byte a pixel
// holding the colour index 0-15), the attribute palette that maps each index to a DAC register,
// and the 256 DAC registers of 6-bit red, green and blue, written through ports 0x3C8 (write
// index) and 0x3C9 (red, green, blue; the index then moves on). Colours are looked up when the
// screen is shown, so a DAC write recolours every pixel already drawn, as on the hardware.
#pragma once

#include "devices/colours.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace vpc {

class Ports;

class Vga {
public:
  Vga();

  // Switch to a graphics mode of WIDTH x HEIGHT: the framebuffer is cleared to colour 0, the
  // attribute palette and the DAC take their defaults.
  void set_mode(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  bool graphics() const { return width_ > 0; }

  std::span<uint8_t> pixels() { return pixels_; }
  std::span<const uint8_t> pixels() const { return pixels_; }
  uint8_t pixel(int x, int y) const;                              // 0 outside the screen
  void plot(int x, int y, uint8_t c);                             // clipped
  void fill(int left, int top, int right, int bottom, uint8_t c); // clipped, corners included

  // The DAC's ports: the register to write next, then its red, green and blue in turn.
  static constexpr uint16_t kDacWriteIndex = 0x3C8, kDacData = 0x3C9;
  // Answers the DAC's ports on PORTS.
  void attach(Ports& ports);
  Rgb6 dac(int reg) const { return dac_[reg & 0xFF]; }
  uint8_t attribute(int index) const { return attribute_[index & 15]; }
  // The current colour of each of the 16 indices, through the attribute palette and the DAC.
  std::array<Rgb8, 16> colours() const;

private:
  void write_dac_index(uint8_t value);
  void write_dac_data(uint8_t value);

  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
  std::array<uint8_t, 16> attribute_{};
  std::array<Rgb6, 256> dac_{};
  uint8_t write_index_ = 0;
  int write_component_ = 0;
  Rgb6 pending_{};
};

} // namespace vpc
