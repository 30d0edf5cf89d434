// Display sequences as the font list draws them: one row (the host's size, 13 bytes), the preview
// (four characters at 64 x 56), and a full scroll (nine rows and the preview), also with the
// screen's text kept. Cold: a fresh special-display program each time, its glyphs from the table
// made at build time (the start-up screen's: every library's name and preview) or, for any
// others, rendered; warm: every glyph cached.
// Filling the same rectangles is the floor to compare with.
#include "pc/devices/vga.h"
#include "pc/glyphs/fontmap.h"
#include "pc/glyphs/scalable.h"
#include "pc/glyphs/start_glyphs.h"
#include "pc/qj/qj.h"
#include "pc/screen_text/screen_text.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <iconv.h>
#include <string>
#include <vector>

namespace {

std::string gb(const std::string& utf8) {
  iconv_t cd = iconv_open("GB2312", "UTF-8");
  std::string in = utf8, out(utf8.size() * 2, '\0');
  char* ip = in.data();
  char* op = out.data();
  size_t il = in.size(), ol = out.size();
  iconv(cd, &ip, &il, &op, &ol);
  iconv_close(cd);
  out.resize(out.size() - ol);
  return out;
}

constexpr int kRows = 9, kRowX = 207, kRowY = 135, kRowH = 30, kRowW = 156;
constexpr int kPreviewX = 387, kPreviewY = 127, kPreviewW = 224, kPreviewH = 64;

// The font list with the window's top at entry TOP, entry TOP + 4 highlighted and previewed.
std::vector<std::string> scroll(int top) {
  const auto cat = vpc::builtin_catalogue();
  std::vector<std::string> out;
  for (int r = 0; r < kRows; ++r) {
    const auto& e = cat[size_t(top + r) % cat.size()];
    char number[8];
    std::snprintf(number, sizeof number, "%02d", e.number);
    const bool lit = r == 4;
    out.push_back(gb("[{@A(" + std::string(lit ? "1)7" : "7)1") + "-" + std::to_string(kRowX) +
                     "|" + std::to_string(kRowY + r * kRowH) + "  " + std::string(e.name) + " " +
                     number + "  }]"));
  }
  const int previewed = cat[size_t(top + 4) % cat.size()].number;
  out.push_back(gb("[{@64,56=" + std::to_string(previewed) + "(14)9|127-387汉字系统}]"));
  return out;
}

struct Screen {
  Screen() { vga.set_mode(640, 480); }
  vpc::Vga vga;
};

// The special-display program as the machine powers it on, with the start-up glyphs.
vpc::qj::SpecialDisplay special_display(vpc::Vga& vga) {
  return {vga, std::nullopt, vpc::builtin_font_root(), &vpc::start_glyphs()};
}

void draw_all(vpc::qj::SpecialDisplay& qj, const std::vector<std::string>& seqs) {
  for (const std::string& s : seqs)
    qj.draw(s);
}

void BM_RowCold(benchmark::State& state) {
  Screen s;
  const std::string row = scroll(0)[0];
  for (auto _ : state) {
    auto qj = special_display(s.vga);
    qj.draw(row);
  }
}
BENCHMARK(BM_RowCold)->Unit(benchmark::kMicrosecond);

void BM_RowWarm(benchmark::State& state) {
  Screen s;
  auto qj = special_display(s.vga);
  const std::string row = scroll(0)[0];
  qj.draw(row);
  for (auto _ : state)
    qj.draw(row);
}
BENCHMARK(BM_RowWarm)->Unit(benchmark::kMicrosecond);

void BM_PreviewCold(benchmark::State& state) {
  Screen s;
  const std::string preview = scroll(0)[kRows];
  for (auto _ : state) {
    auto qj = special_display(s.vga);
    qj.draw(preview);
  }
}
BENCHMARK(BM_PreviewCold)->Unit(benchmark::kMicrosecond);

void BM_PreviewWarm(benchmark::State& state) {
  Screen s;
  auto qj = special_display(s.vga);
  const std::string preview = scroll(0)[kRows];
  qj.draw(preview);
  for (auto _ : state)
    qj.draw(preview);
}
BENCHMARK(BM_PreviewWarm)->Unit(benchmark::kMicrosecond);

void BM_ScrollCold(benchmark::State& state) {
  Screen s;
  const auto seqs = scroll(0);
  for (auto _ : state) {
    auto qj = special_display(s.vga);
    draw_all(qj, seqs);
  }
}
BENCHMARK(BM_ScrollCold)->Unit(benchmark::kMicrosecond);

// Scrolling through the whole list, one step an iteration, every step seen before; with TEXT,
// the screen's text kept as the machine keeps it.
void scroll_warm(benchmark::State& state, vpc::ScreenText* text) {
  Screen s;
  auto qj = special_display(s.vga);
  if (text) text->clear(640, 480);
  qj.record_text_in(text);
  std::vector<std::vector<std::string>> steps;
  for (int top = 0; top < 26; ++top) {
    steps.push_back(scroll(top));
    draw_all(qj, steps.back());
  }
  size_t step = 0;
  for (auto _ : state) {
    draw_all(qj, steps[step]);
    step = (step + 1) % steps.size();
  }
}
void BM_ScrollWarm(benchmark::State& state) { scroll_warm(state, nullptr); }
BENCHMARK(BM_ScrollWarm)->Unit(benchmark::kMicrosecond);
void BM_ScrollWarmKeepingText(benchmark::State& state) {
  vpc::ScreenText text;
  scroll_warm(state, &text);
}
BENCHMARK(BM_ScrollWarmKeepingText)->Unit(benchmark::kMicrosecond);

// A library's first preview off the start-up screen: a fresh object, no table, the library's face
// opened and measured and the preview's four characters rendered by FreeType. Library 0 reads a
// TrueType file (gbsn00lp.ttf), 2 a CFF face of an OpenType collection (NotoSansCJK-Regular.ttc),
// 20 a face of a TrueType collection (uming.ttc).
void BM_PreviewRendered(benchmark::State& state) {
  const vpc::FontMap map;
  const int slot = map.slot(int(state.range(0)));
  for (auto _ : state) {
    vpc::ScalableFonts fonts(map);
    for (const char32_t c : {U'汉', U'字', U'系', U'统'})
      benchmark::DoNotOptimize(fonts.glyph(slot, c, vpc::CellKind::full, 56, 64));
  }
}
BENCHMARK(BM_PreviewRendered)
    ->ArgName("library")
    ->Arg(0)
    ->Arg(2)
    ->Arg(20)
    ->Unit(benchmark::kMicrosecond);

// The floor: only filling what a row, the preview or a scroll (nine rows and the preview) cover.
void BM_FillOnly(benchmark::State& state) {
  Screen s;
  const int rows = int(state.range(0)), preview = int(state.range(1));
  for (auto _ : state) {
    for (int r = 0; r < rows; ++r)
      s.vga.fill(kRowX, kRowY + r * kRowH, kRowX + kRowW - 1, kRowY + r * kRowH + kRowH - 1,
                 uint8_t(r & 1));
    if (preview)
      s.vga.fill(kPreviewX, kPreviewY, kPreviewX + kPreviewW - 1, kPreviewY + kPreviewH - 1, 9);
    benchmark::DoNotOptimize(s.vga.pixels().data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FillOnly)
    ->ArgNames({"rows", "preview"})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({kRows, 1})
    ->Unit(benchmark::kMicrosecond);

} // namespace
