// Writes the window's icon as a palette PNG with transparency, for the desktop entry's icon.
// Usage: window_icon_png OUT.png
#include "pc/displays/window_icon.h"

#include <cstdio>
#include <memory>
#include <png.h>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT.png\n", argv[0]);
    return 2;
  }
  const vpc::window::Icon icon = vpc::window::window_icon();
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(argv[1], "wb"), &std::fclose);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!file || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::perror(argv[1]);
    return 1;
  }
  constexpr int n = vpc::window::Icon::kSize;
  png_init_io(png, file.get());
  png_set_IHDR(png, info, n, n, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> colours;
  std::vector<png_byte> alpha;
  for (const auto& c : icon.palette) {
    colours.push_back({c.r, c.g, c.b});
    alpha.push_back(c.a);
  }
  png_set_PLTE(png, info, colours.data(), int(colours.size()));
  png_set_tRNS(png, info, alpha.data(), int(alpha.size()), nullptr);
  std::vector<png_bytep> rows;
  std::vector<png_byte> pixels(icon.index.begin(), icon.index.end());
  for (int y = 0; y < n; ++y)
    rows.push_back(pixels.data() + size_t(y) * n);
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return 0;
}
