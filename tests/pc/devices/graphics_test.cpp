// The graphics library's drawing: outline and bar corners, clipping at every edge, the saved
// image format and its round trip, and the start-up choices of driver and mode.
#include "pc/devices/graphics.h"
#include "pc/devices/vga.h"
#include "pc/pc.h"
#include "support/case_name.h"

#include <algorithm>
#include <climits>
#include <gtest/gtest.h>
#include <vector>

namespace vpc {
namespace {

// Draws through Graphics onto a Vga whose pixels can be read back, and checks single points or
// counts the pixels of a colour set aside for the shape. The fixture registers a driver before
// start, which fails without one, and leaves a 640 x 480 screen. Image tests size their buffer
// with image_size, fill it with get_image and draw it with put_image. The start-up tests build
// their own Graphics, with callbacks that note what is opened and closed.
class GraphicsDrawing : public ::testing::Test {
protected:
  // The display callbacks do nothing but report success, so drawing is tested without a window.
  GraphicsDrawing()
      : gfx(
            vga, Adapter::vga, [](int, int, std::string&) { return true; }, [] {}) {}
  // start overwrites DETECT with the driver it chose or with an error code, so the assertion stops
  // a test whose screen never came up.
  void SetUp() override {
    gfx.register_driver(gfx::EGAVGA);
    int driver = gfx::DETECT, mode = 0;
    gfx.start(&driver, &mode, "");
    ASSERT_EQ(driver, gfx::EGAVGA);
  }
  // Pixels of colour C, as "x,y" pairs in row order.
  std::vector<std::pair<int, int>> pixels_of(uint8_t c) const {
    // Rows are the outer loop, so the result can be compared directly with a list written top to
    // bottom, left to right.
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < vga.height(); ++y)
      for (int x = 0; x < vga.width(); ++x)
        if (vga.pixel(x, y) == c) out.emplace_back(x, y);
    return out;
  }
  size_t count_of(uint8_t c) const { return pixels_of(c).size(); }

  // Declared before gfx, which is constructed with it and must be destroyed first.
  Vga vga;
  Graphics gfx;
};

// Both corners count: columns 10 to 14 and rows 20 to 23 give 5 + 5 for top and bottom and 2 + 2
// for the sides, 14 in all. Comparing the whole list also rules out stray pixels in that colour.
TEST_F(GraphicsDrawing, OutlineIncludesCornersAndIsOnePixelWide) {
  gfx.set_color(12);
  gfx.outline(10, 20, 14, 23);
  const std::vector<std::pair<int, int>> expected = {
      {10, 20}, {11, 20}, {12, 20}, {13, 20}, {14, 20}, {10, 21}, {14, 21},
      {10, 22}, {14, 22}, {10, 23}, {11, 23}, {12, 23}, {13, 23}, {14, 23}};
  EXPECT_EQ(pixels_of(12), expected);
}

TEST_F(GraphicsDrawing, OutlineWithCornersGivenBackwardsDrawsTheSameRectangle) {
  gfx.set_color(3);
  gfx.outline(14, 23, 10, 20);
  EXPECT_EQ(count_of(3), 14u);
  EXPECT_EQ(vga.pixel(10, 20), 3);
  EXPECT_EQ(vga.pixel(14, 23), 3);
  // An inner pixel, which shows that the rectangle is not filled.
  EXPECT_EQ(vga.pixel(12, 21), 0);
}

TEST_F(GraphicsDrawing, BarFillsCornersIncludedInTheFillColourNotTheLineColour) {
  gfx.set_color(4);
  gfx.set_fill_solid(9);
  // Three columns by two rows, hence six pixels. The neighbours checked below must keep colour 0,
  // which also catches spill in a colour that is not counted.
  gfx.bar(100, 50, 102, 51);
  EXPECT_EQ(count_of(9), 6u);
  EXPECT_EQ(count_of(4), 0u);
  EXPECT_EQ(vga.pixel(100, 50), 9);
  EXPECT_EQ(vga.pixel(102, 51), 9);
  EXPECT_EQ(vga.pixel(103, 51), 0);
  EXPECT_EQ(vga.pixel(102, 52), 0);
  EXPECT_EQ(vga.pixel(99, 50), 0);
  EXPECT_EQ(vga.pixel(100, 49), 0);
}

struct ClipCase {
  const char* name;
  int left, top, right, bottom;
  // Expected counts of visible pixels. For Top, rows 0 to 4 remain: two sides of 5 and 3 more
  // along the bottom make 13, and the bar fills 5 x 5.
  size_t outline_pixels, bar_pixels;
};

void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

class GraphicsClipping : public GraphicsDrawing, public ::testing::WithParamInterface<ClipCase> {};

// The outline is counted before the bar is drawn, since the bar covers the same rectangle in
// another colour. In the Extreme case the width does not fit an int, so the clipping must cope
// with coordinates whose difference overflows.
TEST_P(GraphicsClipping, DrawsOnlyTheVisiblePart) {
  const ClipCase& c = GetParam();
  gfx.set_color(5);
  gfx.outline(c.left, c.top, c.right, c.bottom);
  EXPECT_EQ(count_of(5), c.outline_pixels);
  gfx.set_fill_solid(6);
  gfx.bar(c.left, c.top, c.right, c.bottom);
  EXPECT_EQ(count_of(6), c.bar_pixels);
}

// The screen is 640 x 480. Each case crosses or misses an edge; the counts are the rectangle's
// pixels that fall on the screen.
INSTANTIATE_TEST_SUITE_P(
    Edges, GraphicsClipping,
    ::testing::Values(
        // Left edge cut: the left side is gone, top and bottom run from x = 0 to 4.
        ClipCase{"Left", -5, 10, 4, 14, 5 + 5 + 3, 5 * 5},
        ClipCase{"Top", 10, -5, 14, 4, 5 + 5 + 3, 5 * 5},
        ClipCase{"Right", 635, 10, 644, 14, 5 + 5 + 3, 5 * 5},
        ClipCase{"Bottom", 10, 475, 14, 484, 5 + 5 + 3, 5 * 5},
        // Edges exactly on the screen's last row and column.
        ClipCase{"LastColumnAndRow", 637, 477, 639, 479, 8, 9},
        // Larger than the screen on all sides: the outline is off screen, the bar covers it all.
        ClipCase{"Around", -1, -1, 640, 480, 0, 640 * 480},
        ClipCase{"FarOff", -100000, 200000, -90000, 300000, 0, 0},
        ClipCase{"Extreme", INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 640 * 480},
        ClipCase{"ExtremeRight", INT_MAX - 1, 0, INT_MAX, 10, 0, 0}),
    support::case_name);

// The size is 4 header bytes plus half the width, rounded up, times the height: 344 x 146 gives
// 172 * 146 = 25112. Rounding is per row, so 3 x 2 pixels take 4 bytes, not 3. A size that cannot
// be represented gives 0.
TEST(GraphicsImageSize, HeaderPlusPackedRowsPaddedToWholeBytes) {
  struct Case {
    int left, top, right, bottom;
    unsigned size;
  };
  const Case cases[] = {
      {0, 0, 343, 145, 4 + 25112}, // the About box's save area must fit 30000 bytes
      {0, 0, 0, 0, 4 + 1},         {0, 0, 1, 0, 4 + 1},
      {0, 0, 2, 0, 4 + 2},                                  // three pixels: a padded byte
      {5, 5, 7, 6, 4 + 2 * 2},     {7, 6, 5, 5, 4 + 2 * 2}, // corners given backwards
      {0, 0, 65535, 0, 0},                                  // too wide for the header's word
      {INT_MIN, 0, INT_MAX, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Graphics::image_size(c.left, c.top, c.right, c.bottom), c.size)
        << c.left << "," << c.top << " - " << c.right << "," << c.bottom;
  EXPECT_LE(Graphics::image_size(0, 0, 343, 145), 30000u);
}

TEST_F(GraphicsDrawing, GetImageWritesSizeHeaderAndHighNibbleFirst) {
  vga.plot(20, 30, 1);
  vga.plot(21, 30, 2);
  vga.plot(22, 30, 3);
  vga.plot(20, 31, 15);
  std::vector<uint8_t> image(Graphics::image_size(20, 30, 22, 31));
  gfx.get_image(20, 30, 22, 31, image);
  // Width 3 and height 2 come first as little-endian words. The first row 1, 2, 3 packs to 0x12
  // 0x30, with the low nibble as padding; the second, 15, 0, 0, packs to 0xF0 0x00.
  const std::vector<uint8_t> expected = {3, 0, 2, 0, 0x12, 0x30, 0xF0, 0x00};
  EXPECT_EQ(image, expected);
}

TEST_F(GraphicsDrawing, ImageRoundTripRestoresEveryPixel) {
  // A pattern with all 16 colours and odd width, so nibble order and padding both matter.
  for (int y = 0; y < 146; ++y)
    for (int x = 0; x < 345; ++x)
      vga.plot(100 + x, 80 + y, uint8_t((x * 7 + y * 3) % 16));
  // A copy of the whole screen, not just the saved area, so that a stray write outside the
  // rectangle also shows.
  const std::vector<uint8_t> before(vga.pixels().begin(), vga.pixels().end());
  std::vector<uint8_t> image(Graphics::image_size(100, 80, 444, 225));
  gfx.get_image(100, 80, 444, 225, image);
  gfx.set_fill_solid(0);
  // Blanks the screen, so the pattern can come back only from the image.
  gfx.bar(0, 0, 639, 479);
  gfx.put_image(100, 80, image);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), vga.pixels().begin()));
}

TEST_F(GraphicsDrawing, ImageMovedElsewhereLandsAtTheNewCorner) {
  vga.plot(0, 0, 7);
  vga.plot(1, 1, 9);
  std::vector<uint8_t> image(Graphics::image_size(0, 0, 1, 1));
  gfx.get_image(0, 0, 1, 1, image);
  gfx.put_image(300, 200, image);
  EXPECT_EQ(vga.pixel(300, 200), 7);
  EXPECT_EQ(vga.pixel(301, 201), 9);
  EXPECT_EQ(vga.pixel(301, 200), 0);
  // One pixel is the original and one the copy, so saving leaves the source in place.
  EXPECT_EQ(count_of(7), 2u);
}

// Each row is two bytes, and each nibble of 0xAA is colour 10. Placed at -3,-2, only the image's
// last pixel, column 3 of row 2, is visible, and it lands on 0,0.
TEST_F(GraphicsDrawing, PutImageAtAnEdgeCopiesOnlyTheVisiblePart) {
  // A 4 x 3 image of colour 10.
  std::vector<uint8_t> image = {4, 0, 3, 0, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
  struct Case {
    int left, top;
    size_t visible;
    int x, y; // a pixel that must be set
  };
  // Cases with nothing visible carry -1,-1, which is never looked up. Those near INT_MAX would
  // overflow if the image's size were simply added to the corner.
  const Case cases[] = {
      {-2, 0, 2 * 3, 0, 0},         {638, 0, 2 * 3, 639, 2}, {0, -2, 4, 3, 0},
      {0, 478, 4 * 2, 3, 479},      {-3, -2, 1, 0, 0},       {639, 479, 1, 639, 479},
      {INT_MIN, 0, 0, -1, -1},      {INT_MAX, 0, 0, -1, -1}, {0, INT_MAX - 1, 0, -1, -1},
      {-100000, -100000, 0, -1, -1}};
  for (const Case& c : cases) {
    gfx.set_fill_solid(0);
    // Wipes the previous case's pixels, which would otherwise be counted again.
    gfx.bar(0, 0, 639, 479);
    gfx.put_image(c.left, c.top, image);
    EXPECT_EQ(count_of(10), c.visible) << "at " << c.left << "," << c.top;
    if (c.visible) {
      EXPECT_EQ(vga.pixel(c.x, c.y), 10) << "at " << c.left << "," << c.top;
    }
  }
}

// The header asks for 4 + 3 * 2 = 10 bytes and only 5 are there. Even the two pixels that are
// present must not be drawn.
TEST_F(GraphicsDrawing, PutImageIgnoresAnImageShorterThanItsHeaderSays) {
  const std::vector<uint8_t> image = {4, 0, 3, 0, 0xAA}; // rows missing
  gfx.put_image(0, 0, image);
  EXPECT_EQ(count_of(10), 0u);
}

TEST(GraphicsStart, ReportsTheDriverAndModeOfEachAdapter) {
  struct Case {
    Adapter adapter;
    int driver, mode, width, height;
  };
  const Case cases[] = {{Adapter::vga, gfx::EGAVGA, gfx::VGAHI, 640, 480},
                        {Adapter::ega, gfx::EGAVGA, gfx::EGAHI, 640, 350},
                        {Adapter::hercules, gfx::HERCULES, gfx::HERCMONOHI, 720, 348}};
  for (const Case& c : cases) {
    Vga vga;
    // Stay 0 if the display callback is never called, so the size checks below also prove the
    // call.
    int opened_w = 0, opened_h = 0;
    Graphics g(
        vga, c.adapter,
        [&](int w, int h, std::string&) {
          opened_w = w;
          opened_h = h;
          return true;
        },
        [] {});
    // Both drivers are registered for each adapter, so the choice must follow the adapter and not
    // what happens to be available.
    g.register_driver(gfx::EGAVGA);
    g.register_driver(gfx::HERCULES);
    // Starts at -1, which no case expects, so start must really write the mode.
    int driver = gfx::DETECT, mode = -1;
    g.start(&driver, &mode, "");
    EXPECT_EQ(driver, c.driver);
    EXPECT_EQ(mode, c.mode);
    EXPECT_EQ(vga.width(), c.width);
    EXPECT_EQ(vga.height(), c.height);
    EXPECT_EQ(opened_w, c.width);
    EXPECT_EQ(opened_h, c.height);
    EXPECT_TRUE(g.running());
  }
}

TEST(GraphicsStart, FailsWithoutARegisteredDriverOrADisplay) {
  Vga vga;
  // Captured by reference, so the test can make the display fail after g is built.
  bool display = true;
  Graphics g(
      vga, Adapter::vga,
      [&](int, int, std::string& why) {
        why = "no screen";
        return display;
      },
      [] {});
  int driver = gfx::DETECT, mode = 0;
  // The display would open here, so the missing driver alone causes the error.
  g.start(&driver, &mode, "");
  EXPECT_EQ(driver, gfx::ERR_NO_DRIVER);
  EXPECT_FALSE(g.running());

  g.register_driver(gfx::EGAVGA);
  display = false;
  // The first start left its error code here, so detection must be asked for again.
  driver = gfx::DETECT;
  g.start(&driver, &mode, "");
  EXPECT_EQ(driver, gfx::ERR_NOT_DETECTED);
  // The text the callback put in its string argument must come back through failure.
  EXPECT_EQ(g.failure(), "no screen");
  // A failed start must not leave the Vga in graphics mode.
  EXPECT_FALSE(vga.graphics());
}

TEST(GraphicsStart, ShutdownClosesTheDisplayOnce) {
  Vga vga;
  // Declared before g so that the closing callback never refers to a dead counter, even while g is
  // destroyed.
  int closed = 0;
  Graphics g(
      vga, Adapter::vga, [](int, int, std::string&) { return true; }, [&] { ++closed; });
  g.register_driver(gfx::EGAVGA);
  int driver = gfx::DETECT, mode = 0;
  g.start(&driver, &mode, "");
  g.shutdown();
  // The second call finds nothing running and must not close the display again.
  g.shutdown();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(g.running());
}

} // namespace
} // namespace vpc
