// Writes the window's icon as a palette PNG with transparency, for the desktop entry's icon; or,
// for a name ending in .ico, as a Windows icon holding it at 32, 64 and 256 pixels (each a PNG,
// enlarged by whole pixels), for the executable's resources.
// Usage: window_icon_png OUT.png|OUT.ico
#include "pc/displays/window_icon.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <png.h>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<png_byte>;

void append(png_structp png, png_bytep data, size_t size) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + size);
}

// The icon enlarged SCALE times as a palette PNG; false when libpng failed.
bool icon_png(const vpc::window::Icon& icon, int scale, Bytes& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  const int n = vpc::window::Icon::kSize * scale;
  png_set_write_fn(png, &out, &append, nullptr);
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
  std::vector<png_byte> pixels(size_t(n) * n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x)
      pixels[size_t(y) * n + x] =
          icon.index[size_t(y / scale) * vpc::window::Icon::kSize + x / scale];
  std::vector<png_bytep> rows;
  for (int y = 0; y < n; ++y)
    rows.push_back(pixels.data() + size_t(y) * n);
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

void put16(Bytes& out, unsigned v) {
  out.push_back(png_byte(v));
  out.push_back(png_byte(v >> 8));
}
void put32(Bytes& out, unsigned long v) {
  put16(out, unsigned(v & 0xFFFF));
  put16(out, unsigned(v >> 16));
}

// An icon file: its header, a directory entry for each image, then the images, PNGs as Windows
// takes them since Vista.
bool icon_file(const vpc::window::Icon& icon, Bytes& out) {
  constexpr int kScales[] = {1, 2, 8};
  std::vector<Bytes> images;
  for (int scale : kScales)
    if (!icon_png(icon, scale, images.emplace_back())) return false;
  put16(out, 0);
  put16(out, 1); // an icon, not a cursor
  put16(out, unsigned(images.size()));
  unsigned long offset = 6 + 16 * images.size();
  for (size_t i = 0; i < images.size(); ++i) {
    const int n = vpc::window::Icon::kSize * kScales[i];
    out.push_back(png_byte(n == 256 ? 0 : n)); // 0 is 256
    out.push_back(png_byte(n == 256 ? 0 : n));
    out.push_back(0); // no palette count: the PNG has its own
    out.push_back(0);
    put16(out, 1);  // planes
    put16(out, 32); // bits a pixel, as the PNG is shown
    put32(out, images[i].size());
    put32(out, offset);
    offset += images[i].size();
  }
  for (const Bytes& image : images)
    out.insert(out.end(), image.begin(), image.end());
  return true;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT.png|OUT.ico\n", argv[0]);
    return 2;
  }
  const std::string name = argv[1];
  const bool ico = name.size() > 4 && name.compare(name.size() - 4, 4, ".ico") == 0;
  const vpc::window::Icon icon = vpc::window::window_icon();
  Bytes bytes;
  if (!(ico ? icon_file(icon, bytes) : icon_png(icon, 1, bytes))) {
    std::fprintf(stderr, "%s: libpng failed\n", argv[0]);
    return 1;
  }
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(argv[1], "wb"), &std::fclose);
  if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size() ||
      std::fclose(file.release()) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
