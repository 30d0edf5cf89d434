// Font files that change underneath a run, after the first glyph was drawn: a FIFO put where a
// font was is refused by its kind instead of being waited on, and a file cut short gives the
// fallback fonts' glyphs and one line instead of SIGBUS.
#include "pc/glyphs/bitmap16.h"
#include "pc/glyphs/fontmap.h"
#include "pc/glyphs/scalable.h"
#include "support/scratch_dir.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vpc {
namespace {

namespace fs = std::filesystem;

// The path of the built-in library NUMBER's font.
std::string font_of(int number) {
  for (const CatalogueEntry& e : builtin_catalogue())
    if (e.number == number) return e.library.path;
  return {};
}

size_t lines(const std::string& text) { return size_t(std::count(text.begin(), text.end(), '\n')); }

// A folder holding copies of the Song and Kai fonts and a font map that gives them to libraries
// 0 and 3.
class ChangedFonts : public ::testing::Test {
protected:
  void SetUp() override {
    fs::copy_file(font_of(0), song);
    fs::copy_file(font_of(3), kai);
    std::ofstream(dir / "map") << "0 song.ttf\n3 kai.ttf\n";
  }

  // PATH made a FIFO.
  static void make_fifo(const fs::path& path) {
    fs::remove(path);
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  }

  ScratchDir scratch;
  const fs::path dir = scratch.path, song = dir / "song.ttf", kai = dir / "kai.ttf";
};

// CALL's result, which must come without waiting on the FIFO at PATH: if it does not come within
// a generous bound, a writer opened and closed on the FIFO lets the open return, and the test
// fails.
bool without_waiting(const fs::path& fifo, const std::function<bool()>& call) {
  auto result = std::async(std::launch::async, call);
  if (result.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
    ADD_FAILURE() << "the open waited on the FIFO " << fifo;
    // The waiting open returns once a writer came; the reads after it end when it is gone.
    const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) close(writer);
    result.wait();
  }
  return result.get();
}

TEST_F(ChangedFonts, AFifoWhereAFontWasIsRefusedByItsKindNotWaitedOn) {
  const Bitmap16::Sources system;
  const fs::path hanzi = dir / "gb16st.pcf.gz", ascii = dir / "unifont.hex";
  fs::copy_file(system.hanzi, hanzi);
  fs::copy_file(system.ascii, ascii);
  const FontMap map((dir / "map").string());
  ScalableFonts fonts(map);
  Bitmap16 cells({hanzi.string(), ascii.string()}), cells_ascii({system.hanzi, ascii.string()});
  Bitmap16::Hanzi h;
  Bitmap16::Ascii a;
  const struct {
    const char* what;
    std::function<bool()> first; // draws a glyph from another font file
    fs::path replaced;           // then this one is a FIFO
    std::function<bool()> next;  // the first glyph from it: whether one is drawn
    bool drawn;
  } cases[] = {
      {"a library's face, opened when the list reaches it",
       [&] { return fonts.glyph(map.slot(0), U'汉', CellKind::full, 56, 64) != nullptr; }, kai,
       // From the fallback fonts.
       [&] {
         const GlyphMask* g = fonts.glyph(map.slot(3), U'汉', CellKind::full, 56, 64);
         return g && g->source > 0;
       },
       true},
      // Unifont has the hanzi too.
      {"the text cells' 16-dot hanzi font", [&] { return cells.ascii('A', a); }, hanzi,
       [&] { return cells.hanzi(0xBA, 0xBA, h); }, true},
      {"the text cells' ASCII font", [&] { return cells_ascii.hanzi(0xBA, 0xBA, h); }, ascii,
       [&] { return cells_ascii.ascii('A', a); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.first());
    make_fifo(c.replaced);
    ::testing::internal::CaptureStderr();
    const bool drawn = without_waiting(c.replaced, c.next);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(drawn, c.drawn);
    EXPECT_EQ(lines(err), 1u) << err;
    EXPECT_NE(err.find(c.replaced.string() + " "), std::string::npos) << err;
    EXPECT_NE(err.find("it is a FIFO (a named pipe), not a file"), std::string::npos) << err;
  }
}

// Library 0's first glyph, its file cut to 10 bytes, then glyphs of it not read yet; ends the
// process with 0 when they came from the fallback fonts and the cut was said once.
[[noreturn]] void draw_after_the_cut(const fs::path& map_file, const fs::path& font) {
  const FontMap map(map_file.string());
  ScalableFonts fonts(map);
  const GlyphMask* first = fonts.glyph(map.slot(0), U'汉', CellKind::full, 56, 64);
  if (!first || first->source != 0) std::_Exit(2);
  fs::resize_file(font, 10);
  // Standard error into a file meanwhile (the death test captures it already).
  std::FILE* said = std::tmpfile();
  const int kept = dup(2);
  if (!said || kept < 0 || dup2(fileno(said), 2) < 0) std::_Exit(3);
  int from_fallbacks = 0;
  // None of them read before: neither a glyph a face is measured by nor the first one.
  for (char32_t c : {U'系', U'统', U'宋', U'体'}) {
    const GlyphMask* g = fonts.glyph(map.slot(0), c, CellKind::full, 48, 48);
    from_fallbacks += g && g->source > 0;
  }
  dup2(kept, 2);
  std::string err(size_t(ftell(said)), '\0');
  std::rewind(said);
  err.resize(std::fread(err.data(), 1, err.size(), said));
  std::fputs(err.c_str(), stderr);
  std::_Exit(from_fallbacks == 4 && lines(err) == 1 ? 0 : 1);
}

using ChangedFontsDeathTest = ChangedFonts;

TEST_F(ChangedFontsDeathTest, AFileCutAfterItsFirstGlyphGivesTheFallbacksAndOneLine) {
  // Read through a memory map, the cut file raises SIGBUS: the child process dies of it.
  EXPECT_EXIT(draw_after_the_cut(dir / "map", song), ::testing::ExitedWithCode(0),
              "font " + song.string() +
                  " \\(face 0\\) was cut to 10 bytes during the run; its glyphs come from the "
                  "fallback fonts");
}

} // namespace
} // namespace vpc
