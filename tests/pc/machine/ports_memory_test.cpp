// The machine's side of the seam for ports and guest memory: port writes decoded in the machine
// (the DAC's two ports; ports it does not have are ignored), and screen images that are read
// into, and drawn from, only the guest memory their buffer lies in.
#include "pc/machine/machine.h"
#include "pc/pc.h"

#include <algorithm>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <vector>

namespace vpc {
namespace {

class MachineSeam : public ::testing::Test {
protected:
  void SetUp() override {
    Settings s;
    s.display = DisplayKind::headless;
    s.qj = false;
    machine_ = std::make_unique<Machine>(s, open("/dev/null", O_WRONLY));
    int driver = gfx::DETECT, mode = -1;
    gfx::register_driver(gfx::EGAVGA);
    gfx::start(&driver, &mode, "");
    ASSERT_EQ(driver, gfx::EGAVGA);
  }
  Machine& m() { return *machine_; }
  std::unique_ptr<Machine> machine_;
};

TEST_F(MachineSeam, DacPortsReachTheVgaAndOtherPortsAreIgnored) {
  const Vga before = m().vga;
  // Ports of a real PC this machine has nothing behind, among them the VGA's own neighbours:
  // none may start, move or finish a DAC write.
  for (const uint16_t port : {0x3C7, 0x3C6, 0x3C0, 0x3CA, 0x3D4, 0x3D5, 0x60, 0x61, 0x20, 0x0})
    outp(port, 0x2A);
  for (int reg = 0; reg < 256; ++reg)
    ASSERT_EQ(m().vga.dac(reg), before.dac(reg)) << reg;
  outp(0x3C8, 9);
  outp(0x3C9, 1);
  outp(0x3D4, 50); // between components: still ignored
  outp(0x3C9, 2);
  outp(0x3C7, 50);
  outp(0x3C9, 3);
  EXPECT_EQ(m().vga.dac(9), (Rgb6{1, 2, 3}));
  EXPECT_EQ(m().vga.dac(10), before.dac(10));
}

TEST_F(MachineSeam, ReachableMemoryEndsWithItsBlockOrWithGuestMemory) {
  auto* a = static_cast<uint8_t*>(dos_alloc(100)); // 7 paragraphs
  auto* b = static_cast<uint8_t*>(dos_alloc(16));
  ASSERT_EQ(b - a, 112);
  uint8_t* const ram = a - Memory::kHeapStart; // the machine's 1 MiB starts here
  struct Case {
    const char* what;
    uint8_t* p;
    size_t want;
  } cases[] = {
      {"start of a block", a, 112},
      {"inside a block", a + 50, 62},
      {"last byte of a block", a + 111, 1},
      {"the next block", b, 16},
      {"free conventional memory", b + 16, Memory::kSize - (Memory::kHeapStart + 128)},
      {"below the blocks", ram + 0x500, Memory::kSize - 0x500},
      {"top of memory", ram + Memory::kSize - 1, 1},
  };
  for (const Case& c : cases) {
    const std::span<uint8_t> r = m().memory.reachable(c.p);
    EXPECT_EQ(r.data(), c.p) << c.what;
    EXPECT_EQ(r.size(), c.want) << c.what;
  }
  uint8_t host[4];
  EXPECT_TRUE(m().memory.reachable(host).empty()) << "memory of the host is not the guest's";
}

TEST_F(MachineSeam, ImageTooLargeForItsBlockIsNotWrittenAndItsNeighbourKeepsItsBytes) {
  auto* small = static_cast<uint8_t*>(dos_alloc(64));
  auto* next = static_cast<uint8_t*>(dos_alloc(64));
  std::fill_n(small, 64, 0xA5);
  std::fill_n(next, 64, 0x5A);
  m().graphics.set_fill_solid(3);
  m().graphics.bar(0, 0, 639, 479);
  // 4 + 8 * 16 bytes: twice the block.
  gfx::get_image(0, 0, 15, 15, small);
  EXPECT_TRUE(std::all_of(small, small + 64, [](uint8_t v) { return v == 0xA5; }));
  EXPECT_TRUE(std::all_of(next, next + 64, [](uint8_t v) { return v == 0x5A; }));
  // In a block of its size the same rectangle is written whole.
  auto* big = static_cast<uint8_t*>(dos_alloc(gfx::image_size(0, 0, 15, 15)));
  gfx::get_image(0, 0, 15, 15, big);
  EXPECT_EQ(std::vector<uint8_t>(big, big + 4), (std::vector<uint8_t>{16, 0, 16, 0}));
  EXPECT_TRUE(std::all_of(big + 4, big + 132, [](uint8_t v) { return v == 0x33; }));
}

TEST_F(MachineSeam, ImageNearTheTopOfMemoryNeverRunsPastIt) {
  // Outside any block the bound is the end of the 1 MiB; without it AddressSanitizer sees the
  // whole screen written past the machine's memory.
  uint8_t* const ram = static_cast<uint8_t*>(dos_alloc(16)) - Memory::kHeapStart;
  uint8_t* const top = ram + Memory::kSize - 40;
  std::fill_n(top, 40, 0xEE);
  gfx::get_image(0, 0, 639, 479, top);
  EXPECT_TRUE(std::all_of(top, top + 40, [](uint8_t v) { return v == 0xEE; }));
  gfx::get_image(-5, -5, 5000, 5000, top); // clipped or not, far too large
  EXPECT_TRUE(std::all_of(top, top + 40, [](uint8_t v) { return v == 0xEE; }));
  // 4 + 4 * 8 = 36 bytes fit.
  gfx::get_image(0, 0, 7, 7, top);
  EXPECT_EQ(std::vector<uint8_t>(top, top + 4), (std::vector<uint8_t>{8, 0, 8, 0}));
  EXPECT_EQ(top[36], 0xEE);
}

TEST_F(MachineSeam, PutImageReadsOnlyTheBlockItLiesIn) {
  auto* block = static_cast<uint8_t*>(dos_alloc(16));
  auto* after = static_cast<uint8_t*>(dos_alloc(256));
  std::fill_n(after, 256, 0x77);
  // A header that claims 16 x 16 (132 bytes) in a 16-byte block: the rest would come from the
  // next block, which is not the image's.
  const uint8_t header[4] = {16, 0, 16, 0};
  std::copy(header, header + 4, block);
  std::fill_n(block + 4, 12, 0x77);
  gfx::put_image(100, 100, block);
  for (int y = 100; y < 116; ++y)
    for (int x = 100; x < 116; ++x)
      ASSERT_EQ(m().vga.pixel(x, y), 0) << x << "," << y;
  // One that fits its block is drawn.
  const uint8_t fits[4] = {4, 0, 2, 0};
  std::copy(fits, fits + 4, block);
  gfx::put_image(100, 100, block);
  EXPECT_EQ(m().vga.pixel(100, 100), 7);
  EXPECT_EQ(m().vga.pixel(103, 101), 7);
  EXPECT_EQ(m().vga.pixel(104, 100), 0);
  // A buffer of the host's own is not guest memory: nothing is read from it.
  const uint8_t host[8] = {2, 0, 2, 0, 0x99, 0x99};
  gfx::put_image(200, 200, host);
  EXPECT_EQ(m().vga.pixel(200, 200), 0);
}

} // namespace
} // namespace vpc
