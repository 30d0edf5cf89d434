// The window's per-frame cost: the indexed framebuffer scaled and coloured into a 32-bit surface.
#include "pc/displays/window_layout.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

void PresentVgaFrame(benchmark::State& state) {
  const int scale = int(state.range(0));
  const vpc::window::Size mode{640, 480}, out{640 * scale + 100, 480 * scale + 40};
  std::vector<uint8_t> pixels(size_t(mode.w) * mode.h);
  for (size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = uint8_t(i * 7 / 640 % 16);
  std::array<uint32_t, 16> colours{};
  for (uint32_t i = 0; i < 16; ++i)
    colours[i] = i * 0x111111u;
  std::vector<uint32_t> surface(size_t(out.w) * out.h);
  for (auto _ : state) {
    vpc::window::draw_letterboxed(pixels, mode, colours, 0, surface, out, out.w);
    benchmark::DoNotOptimize(surface.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * int64_t(out.w) * out.h);
}
BENCHMARK(PresentVgaFrame)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

} // namespace
