// The graphics library: built-in drivers that must be registered before the start, adapter
// auto-detection, and the drawing operations the program uses (colour, outline rectangle, solid
// fill, bar, get and put image). Coordinates are pixels, corners included; every operation clips
// to the screen. A saved image is a 4-byte header (width and height, little-endian words)
// followed by the rows at 4 bits a pixel, high nibble first, each row padded to a whole byte.
// What it paints and the images it gets and puts are told to the screen's text, when one is kept.
#pragma once

#include "devices/adapter.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace vpc {

class Vga;
class ScreenText;

class Graphics {
public:
  // Opens the display for a mode of the given size; false with a reason when there is none.
  using OpenDisplay = std::function<bool(int width, int height, std::string& why)>;
  using CloseDisplay = std::function<void()>;

  Graphics(Vga& vga, Adapter adapter, OpenDisplay open, CloseDisplay close);

  void register_driver(int driver);
  void start(int* driver, int* mode, const char* path);
  void shutdown();
  bool running() const { return running_; }
  bool start_tried() const { return start_tried_; }       // the program asked for graphics
  const std::string& failure() const { return failure_; } // why the last start failed

  void set_color(int color) { color_ = uint8_t(color & 15); }
  int color() const { return color_; }
  void outline(int left, int top, int right, int bottom);
  void set_fill_solid(int color) { fill_ = uint8_t(color & 15); }
  int fill_color() const { return fill_; }
  void bar(int left, int top, int right, int bottom);
  static unsigned image_size(int left, int top, int right, int bottom);
  void get_image(int left, int top, int right, int bottom, std::span<uint8_t> out) const;
  void put_image(int left, int top, std::span<const uint8_t> image);

  // Where what is painted is told; null: nowhere.
  void record_text_in(ScreenText* text) { text_ = text; }

private:
  Vga& vga_;
  Adapter adapter_;
  OpenDisplay open_;
  CloseDisplay close_;
  bool egavga_registered_ = false, hercules_registered_ = false;
  bool running_ = false;
  bool start_tried_ = false;
  std::string failure_;
  uint8_t color_ = 15, fill_ = 15;
  ScreenText* text_ = nullptr;
};

} // namespace vpc
