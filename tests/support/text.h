// Test helpers shared by the in-process and end-to-end tests.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The whole of a file's bytes; empty when it cannot be read.
std::string read_file(const std::filesystem::path& path);

// GB2312 bytes of a UTF-8 string (the program's texts are GB2312), and back.
std::string gb(const std::string& utf8);
std::string utf8_of(const std::string& gb2312);

// A palette PNG read back: indices and palette colours.
struct Png {
  int width = 0, height = 0, bit_depth = 0, colour_type = -1;
  std::vector<uint8_t> index;                  // one byte a pixel
  std::vector<std::array<uint8_t, 3>> palette; // RGB
  uint8_t at(int x, int y) const { return index[size_t(y) * width + x]; }
};
bool read_png(const std::string& path, Png& out);
