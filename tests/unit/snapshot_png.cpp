// Snapshots decoded back with libpng: a palette image of the mode's size whose pixel values are
// the colour indices and whose palette holds each index's current DAC colour, widened.
#include "pc/display/snapshot.h"
#include "pc/vga.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <png.h>
#include <vector>

namespace vpc {
namespace {

struct DecodedPng {
  int width = 0, height = 0, colour_type = -1, bit_depth = 0;
  std::vector<Rgb8> palette;
  std::vector<uint8_t> indices; // one a pixel, unpacked here rather than by libpng
};

// Reads PATH with libpng's own reader; false with a message when it is not a PNG.
bool decode(const std::string& path, DecodedPng& out, std::string& why) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    why = "cannot open";
    return false;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<uint8_t> raw;
  std::vector<png_bytep> rows;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    why = "libpng rejected it";
    return false;
  }
  png_init_io(png, f);
  png_read_info(png, info);
  out.width = int(png_get_image_width(png, info));
  out.height = int(png_get_image_height(png, info));
  out.colour_type = png_get_color_type(png, info);
  out.bit_depth = png_get_bit_depth(png, info);
  png_colorp plte = nullptr;
  int entries = 0;
  if (png_get_PLTE(png, info, &plte, &entries))
    for (int i = 0; i < entries; ++i)
      out.palette.push_back({plte[i].red, plte[i].green, plte[i].blue});
  const size_t stride = png_get_rowbytes(png, info);
  raw.resize(stride * size_t(out.height));
  for (int y = 0; y < out.height; ++y)
    rows.push_back(raw.data() + stride * size_t(y));
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  const int per_byte = 8 / out.bit_depth;
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      const uint8_t byte = rows[size_t(y)][x / per_byte];
      const int shift = 8 - out.bit_depth * (x % per_byte + 1);
      out.indices.push_back(uint8_t((byte >> shift) & ((1 << out.bit_depth) - 1)));
    }
  return true;
}

class SnapshotPng : public ::testing::Test {
protected:
  void SetUp() override {
    path = (std::filesystem::temp_directory_path() /
            ("typovarn-snapshot-" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".png"))
               .string();
  }
  void TearDown() override { std::filesystem::remove(path); }
  void set_dac(uint8_t reg, uint8_t r, uint8_t g, uint8_t b) {
    vga.port_write(0x3C8, reg);
    vga.port_write(0x3C9, r);
    vga.port_write(0x3C9, g);
    vga.port_write(0x3C9, b);
  }
  DecodedPng snap_and_decode() {
    std::string why;
    EXPECT_TRUE(write_snapshot(vga, path, why)) << why;
    DecodedPng png;
    EXPECT_TRUE(decode(path, png, why)) << why;
    return png;
  }
  Vga vga;
  std::string path;
};

TEST_F(SnapshotPng, DecodesIndexedPngInPaletteOrder) {
  // Odd width, so the last pixel of a row shares its byte with padding.
  vga.set_mode(13, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 13; ++x)
      vga.plot(x, y, uint8_t((x + 3 * y) % 16));
  const DecodedPng png = snap_and_decode();
  EXPECT_EQ(png.width, 13);
  EXPECT_EQ(png.height, 5);
  EXPECT_EQ(png.colour_type, PNG_COLOR_TYPE_PALETTE);
  EXPECT_TRUE(png.bit_depth == 4 || png.bit_depth == 8) << png.bit_depth;
  const std::vector<uint8_t> expected(vga.pixels().begin(), vga.pixels().end());
  EXPECT_EQ(png.indices, expected);
}

TEST_F(SnapshotPng, PaletteHoldsTheCurrentDacColoursWidenedWithRounding) {
  vga.set_mode(640, 480);
  vga.fill(0, 0, 639, 479, 8);
  set_dac(56, 33, 28, 31); // index 8, after the pixels were drawn
  set_dac(7, 63, 21, 0);   // index 7
  set_dac(20, 1, 2, 13);   // index 6 (brown's register)
  set_dac(15, 9, 9, 9);    // register 15 backs no index in this palette
  const DecodedPng png = snap_and_decode();
  ASSERT_GE(png.palette.size(), 16u);
  EXPECT_EQ(png.palette[8], (Rgb8{134, 113, 125}));
  EXPECT_EQ(png.palette[7], (Rgb8{255, 85, 0}));
  EXPECT_EQ(png.palette[6], (Rgb8{4, 8, 53}));
  EXPECT_EQ(png.palette[15], (Rgb8{255, 255, 255}));
  EXPECT_EQ(png.palette[0], (Rgb8{0, 0, 0}));
  EXPECT_EQ(png.palette[1], (Rgb8{0, 0, 170}));
  EXPECT_EQ(png.palette[9], (Rgb8{85, 85, 255}));
  EXPECT_EQ(png.indices.front(), 8);
  EXPECT_EQ(png.indices.back(), 8);
}

TEST_F(SnapshotPng, EveryIndexSurvivesOnAFullScreen) {
  vga.set_mode(640, 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      vga.plot(x, y, uint8_t((x / 3 + y * 5) & 15));
  const DecodedPng png = snap_and_decode();
  ASSERT_EQ(png.indices.size(), size_t(640 * 480));
  const std::vector<uint8_t> expected(vga.pixels().begin(), vga.pixels().end());
  EXPECT_TRUE(png.indices == expected);
}

TEST_F(SnapshotPng, RefusedWithAReason) {
  std::string why;
  EXPECT_FALSE(write_snapshot(vga, path, why)) << "no graphics mode yet";
  EXPECT_FALSE(why.empty());
  vga.set_mode(8, 8);
  why.clear();
  EXPECT_FALSE(write_snapshot(vga, "/nonexistent-dir/x.png", why));
  EXPECT_NE(why.find("No such file"), std::string::npos) << why;
}

} // namespace
} // namespace vpc
