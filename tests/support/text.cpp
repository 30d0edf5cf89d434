#include "text.h"

#include <cstdio>
#include <fstream>
#include <iconv.h>
#include <iterator>
#include <memory>
#include <png.h>
#include <stdexcept>

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

namespace {

std::string converted(const char* to, const char* from, const std::string& text) {
  iconv_t cd = iconv_open(to, from);
  std::string in = text, out(text.size() * 2 + 4, '\0');
  char* ip = in.data();
  char* op = out.data();
  size_t il = in.size(), ol = out.size();
  const size_t r = iconv(cd, &ip, &il, &op, &ol);
  iconv_close(cd);
  if (r == size_t(-1)) throw std::runtime_error(std::string("not ") + from + ": " + text);
  out.resize(out.size() - ol);
  return out;
}

} // namespace

std::string gb(const std::string& utf8) { return converted("GB2312", "UTF-8", utf8); }
std::string utf8_of(const std::string& gb2312) { return converted("UTF-8", "GB2312", gb2312); }

bool read_png(const std::string& path, Png& out) {
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!f) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, f.get());
  png_read_info(png, info);
  out.width = int(png_get_image_width(png, info));
  out.height = int(png_get_image_height(png, info));
  out.bit_depth = png_get_bit_depth(png, info);
  out.colour_type = png_get_color_type(png, info);
  png_colorp plte = nullptr;
  int n = 0;
  if (png_get_PLTE(png, info, &plte, &n))
    for (int i = 0; i < n; ++i)
      out.palette.push_back({plte[i].red, plte[i].green, plte[i].blue});
  if (out.bit_depth < 8) png_set_packing(png); // one byte a pixel, value unchanged
  png_read_update_info(png, info);
  out.index.assign(size_t(out.width) * out.height, 0);
  std::vector<png_bytep> rows(static_cast<size_t>(out.height));
  for (int y = 0; y < out.height; ++y)
    rows[y] = out.index.data() + size_t(y) * out.width;
  png_read_image(png, rows.data());
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}
