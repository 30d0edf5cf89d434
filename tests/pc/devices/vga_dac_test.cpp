// The VGA's colour path: DAC port protocol, 6-bit values, the default attribute palette and DAC
// colours, and recolouring of pixels already drawn.
#include "pc/devices/ports.h"
#include "pc/devices/vga.h"

#include <cmath>
#include <gtest/gtest.h>

namespace vpc {
namespace {

// Drives the colour registers the way a program does, through port writes, and reads them back
// from the Vga directly. The mode is set first because that loads the default colours, and the Vga
// is then attached to the ports so that the writes reach it. As the last member declared, the Vga
// is destroyed before the Ports it is attached to.
class VgaDac : public ::testing::Test {
protected:
  void SetUp() override {
    vga.set_mode(640, 480);
    vga.attach(ports);
  }
  // Writes the index once and then every component to the data port. The list need not hold three:
  // two leave a register half written, and six run on into the next one.
  void write_dac(uint8_t index, std::initializer_list<uint8_t> components) {
    ports.write(0x3C8, index);
    for (uint8_t c : components)
      ports.write(0x3C9, c);
  }
  Ports ports;
  Vga vga;
};

TEST_F(VgaDac, WritesRedGreenBlueInThatOrder) {
  write_dac(56, {10, 20, 30});
  EXPECT_EQ(vga.dac(56), (Rgb6{10, 20, 30}));
}

TEST_F(VgaDac, IndexMovesOnAfterEachRegisterSoOneRunFillsTwo) {
  write_dac(20, {1, 2, 3, 4, 5, 6});
  EXPECT_EQ(vga.dac(20), (Rgb6{1, 2, 3}));
  EXPECT_EQ(vga.dac(21), (Rgb6{4, 5, 6}));
  // A second Vga in the same mode supplies the untouched default, so the test does not have to
  // spell out its value.
  Vga fresh;
  fresh.set_mode(640, 480);
  EXPECT_EQ(vga.dac(22), fresh.dac(22)) << "a third register must stay as it was";
}

TEST_F(VgaDac, RegisterIsWrittenOnlyWhenItsBlueArrives) {
  const Rgb6 before = vga.dac(3);
  write_dac(3, {63, 63});
  EXPECT_EQ(vga.dac(3), before);
  ports.write(0x3C9, 63);
  EXPECT_EQ(vga.dac(3), (Rgb6{63, 63, 63}));
}

TEST_F(VgaDac, NewIndexRestartsAtRed) {
  write_dac(5, {9, 9}); // abandoned half-way
  // Had the two nines been kept, register 6 would come out as 9, 9, 1.
  write_dac(6, {1, 2, 3});
  EXPECT_EQ(vga.dac(6), (Rgb6{1, 2, 3}));
}

TEST_F(VgaDac, KeepsOnlySixBitsOfEachComponent) {
  // The top two bits are dropped and the value is not clamped: 0x40 becomes 0, not 63.
  write_dac(7, {0xFF, 0x40, 0x7F});
  EXPECT_EQ(vga.dac(7), (Rgb6{63, 0, 63}));
}

TEST_F(VgaDac, IndexWrapsFrom255To0) {
  write_dac(255, {1, 1, 1, 2, 2, 2});
  EXPECT_EQ(vga.dac(255), (Rgb6{1, 1, 1}));
  EXPECT_EQ(vga.dac(0), (Rgb6{2, 2, 2}));
}

TEST_F(VgaDac, OtherPortsLeaveTheDacAlone) {
  const Rgb6 before = vga.dac(0);
  // 0x3C7 and 0x3C6 are the DAC's read index and pixel mask, neighbours of the two ports used
  // above.
  ports.write(0x3C7, 0);
  ports.write(0x3C6, 0x11);
  EXPECT_EQ(vga.dac(0), before);
  write_dac(0, {4, 5, 6});
  EXPECT_EQ(vga.dac(0), (Rgb6{4, 5, 6}));
}

TEST_F(VgaDac, PixelDrawnBeforeTheWriteShowsTheNewColour) {
  vga.plot(10, 10, 8);
  // Colour index 8 reaches the DAC through the attribute palette as register 56, so that is the
  // one to write. The pixel stores only its index, and the new colour appears when colours() is
  // looked up.
  write_dac(56, {0, 31, 63});
  ASSERT_EQ(vga.pixel(10, 10), 8);
  EXPECT_EQ(vga.colours()[8], (Rgb8{0, 125, 255}));
  EXPECT_EQ(vga.colours()[7], (Rgb8{170, 170, 170})) << "other indices keep their colours";
}

TEST(VgaDefaults, StandardSixteenColours) {
  struct Case {
    int index;
    Rgb6 colour;
  };
  // Through the default attribute palette (index 6 brown, 8 to 15 the bright ones).
  const Case cases[] = {
      {0, {0, 0, 0}},     {1, {0, 0, 42}},    {2, {0, 42, 0}},    {3, {0, 42, 42}},
      {4, {42, 0, 0}},    {5, {42, 0, 42}},   {6, {42, 21, 0}},   {7, {42, 42, 42}},
      {8, {21, 21, 21}},  {9, {21, 21, 63}},  {10, {21, 63, 21}}, {11, {21, 63, 63}},
      {12, {63, 21, 21}}, {13, {63, 21, 63}}, {14, {63, 63, 21}}, {15, {63, 63, 63}},
  };
  Vga vga;
  vga.set_mode(640, 480);
  for (const Case& c : cases)
    EXPECT_EQ(vga.dac(vga.attribute(c.index)), c.colour) << "index " << c.index;
}

TEST(VgaDefaults, ModeSwitchRestoresTheDefaultDacAndClearsTheScreen) {
  Ports ports;
  Vga vga;
  vga.attach(ports);
  vga.set_mode(640, 480);
  vga.plot(1, 1, 9);
  // Colour 7 maps to register 7, which is blackened here so that the second set_mode has something
  // to restore.
  ports.write(0x3C8, 7);
  for (int i = 0; i < 3; ++i)
    ports.write(0x3C9, 0);
  vga.set_mode(640, 480);
  EXPECT_EQ(vga.pixel(1, 1), 0);
  EXPECT_EQ(vga.dac(7), (Rgb6{42, 42, 42}));
}

TEST(VgaWiden, SixBitValuesWidenWithRounding) {
  struct Case {
    uint8_t six, eight;
  };
  // Repeating the top bits below would not do: 13 would give 52, but 13 * 255 / 63 is 52.6 and
  // must become 53.
  const Case cases[] = {{0, 0},    {1, 4},    {13, 53},  {21, 85}, {28, 113},
                        {31, 125}, {33, 134}, {42, 170}, {63, 255}};
  for (const Case& c : cases)
    EXPECT_EQ(widen6(c.six), c.eight) << "6-bit " << int(c.six);
  for (int v = 0; v < 64; ++v)
    EXPECT_EQ(widen6(uint8_t(v)), std::lround(v * 255.0 / 63.0)) << "6-bit " << v;
}

TEST(VgaFramebuffer, PlotAndFillClipToTheScreen) {
  Vga vga;
  vga.set_mode(16, 8);
  vga.plot(-1, 0, 5);
  vga.plot(16, 0, 5);
  vga.plot(0, 8, 5);
  vga.fill(-100, -100, 100, 100, 3);
  for (uint8_t p : vga.pixels())
    ASSERT_EQ(p, 3);
  EXPECT_EQ(vga.pixel(16, 0), 0) << "outside the screen reads as 0";
  // 0x1C keeps its low four bits, 0xC.
  vga.plot(15, 7, 0x1C);
  EXPECT_EQ(vga.pixel(15, 7), 0xC) << "only the low nibble is a colour index";
}

} // namespace
} // namespace vpc
