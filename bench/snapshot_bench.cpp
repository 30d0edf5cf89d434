// Costs of seeing the screen: a snapshot PNG of a realistic 640 x 480 screen against writing the
// same pixels raw, and drawing a line of GB2312 text through the text cells.
#include "pc/devices/graphics.h"
#include "pc/devices/vga.h"
#include "pc/displays/frame.h"
#include "pc/failures/cause.h"
#include "pc/glyphs/bitmap16.h"
#include "pc/korva/text_cells.h"
#include "pc/pc.h"
#include "pc/platform.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string temp_path(const char* name) {
  return (std::filesystem::temp_directory_path() / name).string();
}

// 24 bytes of GB2312: 汉字系统字体设置选择确认
const uint8_t kGbText[24] = {0xBA, 0xBA, 0xD7, 0xD6, 0xCF, 0xB5, 0xCD, 0xB3,
                             0xD7, 0xD6, 0xCC, 0xE5, 0xC9, 0xE8, 0xD6, 0xC3,
                             0xD1, 0xA1, 0xD4, 0xF1, 0xC8, 0xB7, 0xC8, 0xCF};

// A screen like the program's: a title bar, framed panels, a highlighted list and text in cells.
struct Screen {
  Screen()
      : gfx(
            vga, vpc::Adapter::vga, [](int, int, std::string&) { return true; }, [] {}) {
    gfx.register_driver(vpc::gfx::EGAVGA);
    int driver = vpc::gfx::DETECT, mode = 0;
    gfx.start(&driver, &mode, "");
    gfx.set_fill_solid(1);
    gfx.bar(0, 0, 639, 479);
    gfx.set_fill_solid(3);
    gfx.bar(0, 0, 639, 17);
    for (int panel = 0; panel < 4; ++panel) {
      const int left = 16 + panel * 156;
      gfx.set_fill_solid(7);
      gfx.bar(left, 40, left + 140, 440);
      gfx.set_color(15);
      gfx.outline(left, 40, left + 140, 440);
      gfx.outline(left + 2, 42, left + 138, 438);
      gfx.set_fill_solid(4);
      gfx.bar(left + 4, 80 + panel * 36, left + 136, 97 + panel * 36);
    }
    for (int row = 0; row < 26; row += 2)
      for (int c = 0; c < 72; ++c) {
        const uint8_t b = (c % 3 == 2) ? uint8_t('A' + c % 26) : kGbText[c % 24];
        cells.write(row, 4 + c, b, row == 0 ? 0x3F : 0x70);
      }
  }
  vpc::Vga vga;
  vpc::Graphics gfx;
  vpc::Bitmap16 font;
  vpc::TextCells cells{vga, font};
};

void BM_SnapshotOfAFullScreen(benchmark::State& state) {
  Screen screen;
  const std::string path = temp_path("typovarn-bench-snapshot.png");
  for (auto _ : state) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
      state.SkipWithError("cannot be opened");
    } else if (const vpc::Result<void> written =
                   vpc::platform::write_snapshot(vpc::frame_of(screen.vga), file);
               !written) {
      state.SkipWithError(vpc::cause(written.failure()).c_str());
    }
    if (file) std::fclose(file);
  }
  state.counters["bytes"] = double(std::filesystem::file_size(path));
  std::filesystem::remove(path);
}
BENCHMARK(BM_SnapshotOfAFullScreen)->Unit(benchmark::kMillisecond);

// The floor for comparison: the same pixels packed two a byte and written plainly.
void BM_RawPackedWrite(benchmark::State& state) {
  Screen screen;
  const std::string path = temp_path("typovarn-bench-raw.bin");
  const auto pixels = screen.vga.pixels();
  std::vector<uint8_t> packed(pixels.size() / 2);
  for (auto _ : state) {
    for (size_t i = 0; i < packed.size(); ++i)
      packed[i] = uint8_t(pixels[2 * i] << 4 | pixels[2 * i + 1]);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(packed.data(), 1, packed.size(), f) != packed.size())
      state.SkipWithError("write failed");
    if (f) std::fclose(f);
  }
  state.counters["bytes"] = double(packed.size());
  std::filesystem::remove(path);
}
BENCHMARK(BM_RawPackedWrite)->Unit(benchmark::kMillisecond);

// One PUTSTR-like run: 24 cells of GB2312 text, fonts already loaded.
void BM_TwentyFourGbCellsWarm(benchmark::State& state) {
  vpc::Vga vga;
  vga.set_mode(640, 480);
  vpc::Bitmap16 font;
  vpc::TextCells cells(vga, font);
  for (int c = 0; c < 24; ++c)
    cells.write(0, c, kGbText[c], 0x1E);
  for (auto _ : state) {
    for (int c = 0; c < 24; ++c)
      cells.write(5, 10 + c, kGbText[c], 0x1E);
    benchmark::DoNotOptimize(vga.pixels().data());
  }
}
BENCHMARK(BM_TwentyFourGbCellsWarm)->Unit(benchmark::kMicrosecond);

// What the first Chinese character costs a fresh font object: its glyphs from the tables made at
// build time, or read from disk where the files are not the build's.
void BM_FirstGbCellCold(benchmark::State& state) {
  vpc::Vga vga;
  vga.set_mode(640, 480);
  for (auto _ : state) {
    vpc::Bitmap16 font;
    vpc::TextCells cells(vga, font);
    cells.write(0, 0, 'A', 0x1E);
    cells.write(0, 1, 0xBA, 0x1E);
    cells.write(0, 2, 0xBA, 0x1E);
  }
}
BENCHMARK(BM_FirstGbCellCold)->Unit(benchmark::kMillisecond);

} // namespace
