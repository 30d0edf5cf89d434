// Snapshots decoded back with libpng: a palette image of the mode's size whose pixel values are
// the colour indices and whose palette holds each index's current DAC colour, widened.
#include "pc/devices/ports.h"
#include "pc/devices/vga.h"
#include "pc/displays/frame.h"
#include "pc/failures/cause.h"
#include "pc/platform.h"
#include "support/text.h"

#include <array>
#include <filesystem>
#include <gtest/gtest.h>
#include <png.h>
#include <vector>

namespace vpc {
namespace {

class SnapshotPng : public ::testing::Test {
protected:
  void SetUp() override {
    path = (std::filesystem::temp_directory_path() /
            ("typovarn-snapshot-" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".png"))
               .string();
    vga.attach(ports);
  }
  void TearDown() override { std::filesystem::remove(path); }
  void set_dac(uint8_t reg, uint8_t r, uint8_t g, uint8_t b) {
    ports.write(0x3C8, reg);
    ports.write(0x3C9, r);
    ports.write(0x3C9, g);
    ports.write(0x3C9, b);
  }
  Png snap_and_decode() {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    EXPECT_NE(file, nullptr) << path;
    if (!file) return {};
    const Result<void> written = platform::write_snapshot(frame_of(vga), file);
    EXPECT_TRUE(written) << (written ? "" : cause(written.failure()));
    EXPECT_EQ(std::fclose(file), 0);
    Png png;
    EXPECT_TRUE(read_png(path, png)) << path;
    return png;
  }
  Ports ports;
  Vga vga;
  std::string path;
};

TEST_F(SnapshotPng, DecodesIndexedPngInPaletteOrder) {
  // Odd width, so the last pixel of a row shares its byte with padding.
  vga.set_mode(13, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 13; ++x)
      vga.plot(x, y, uint8_t((x + 3 * y) % 16));
  const Png png = snap_and_decode();
  EXPECT_EQ(png.width, 13);
  EXPECT_EQ(png.height, 5);
  EXPECT_EQ(png.colour_type, PNG_COLOR_TYPE_PALETTE);
  EXPECT_TRUE(png.bit_depth == 4 || png.bit_depth == 8) << png.bit_depth;
  const std::vector<uint8_t> expected(vga.pixels().begin(), vga.pixels().end());
  EXPECT_EQ(png.index, expected);
}

TEST_F(SnapshotPng, PaletteHoldsTheCurrentDacColoursWidenedWithRounding) {
  vga.set_mode(640, 480);
  vga.fill(0, 0, 639, 479, 8);
  set_dac(56, 33, 28, 31); // index 8, after the pixels were drawn
  set_dac(7, 63, 21, 0);   // index 7
  set_dac(20, 1, 2, 13);   // index 6 (brown's register)
  set_dac(15, 9, 9, 9);    // register 15 backs no index in this palette
  const Png png = snap_and_decode();
  ASSERT_GE(png.palette.size(), 16u);
  EXPECT_EQ(png.palette[8], (std::array<uint8_t, 3>{134, 113, 125}));
  EXPECT_EQ(png.palette[7], (std::array<uint8_t, 3>{255, 85, 0}));
  EXPECT_EQ(png.palette[6], (std::array<uint8_t, 3>{4, 8, 53}));
  EXPECT_EQ(png.palette[15], (std::array<uint8_t, 3>{255, 255, 255}));
  EXPECT_EQ(png.palette[0], (std::array<uint8_t, 3>{0, 0, 0}));
  EXPECT_EQ(png.palette[1], (std::array<uint8_t, 3>{0, 0, 170}));
  EXPECT_EQ(png.palette[9], (std::array<uint8_t, 3>{85, 85, 255}));
  EXPECT_EQ(png.index.front(), 8);
  EXPECT_EQ(png.index.back(), 8);
}

TEST_F(SnapshotPng, EveryIndexSurvivesOnAFullScreen) {
  vga.set_mode(640, 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      vga.plot(x, y, uint8_t((x / 3 + y * 5) & 15));
  const Png png = snap_and_decode();
  ASSERT_EQ(png.index.size(), size_t(640 * 480));
  const std::vector<uint8_t> expected(vga.pixels().begin(), vga.pixels().end());
  EXPECT_TRUE(png.index == expected);
}

} // namespace
} // namespace vpc
