// Snapshots as palette PNG files, through libpng.
#include "../formatted.h"
#include "../frame.h"
#include "../platform.h"
#include "../translation.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <png.h>
#include <vector>

namespace vpc::platform {

bool write_snapshot(const Frame& frame, std::FILE* file, std::string& why) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    why = _("out of memory");
    return false;
  }
  const int w = frame.width, h = frame.height;
  // Two pixels a byte, high nibble first.
  std::vector<uint8_t> packed(size_t((w + 1) / 2) * h);
  for (int y = 0; y < h; ++y) {
    const uint8_t* src = frame.pixels.data() + size_t(y) * w;
    uint8_t* dst = packed.data() + size_t((w + 1) / 2) * y;
    for (int x = 0; x + 1 < w; x += 2)
      dst[x / 2] = uint8_t(src[x] << 4 | src[x + 1]);
    if (w & 1) dst[w / 2] = uint8_t(src[w - 1] << 4);
  }
  std::vector<png_bytep> rows(static_cast<size_t>(h));
  for (int y = 0; y < h; ++y)
    rows[y] = packed.data() + size_t((w + 1) / 2) * y;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    why = _("libpng failed");
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 4, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i)
    palette[i] = {frame.colours[i].r, frame.colours[i].g, frame.colours[i].b};
  png_set_PLTE(png, info, palette, 16);
  // Screens are mostly flat colour: no filtering and fast deflate keep this cheap.
  png_set_filter(png, 0, PNG_FILTER_NONE);
  png_set_compression_level(png, 1);
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  if (std::fflush(file) != 0) {
    why = std::strerror(errno);
    return false;
  }
  return true;
}

} // namespace vpc::platform
