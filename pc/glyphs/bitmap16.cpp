#include "glyphs/bitmap16.h"

#include "failures/cause.h"
#include "glyphs/bitmap16_tables.h"
#include "glyphs/gb2312.h"
#include "glyphs/hanzi16_grid.h"
#include "glyphs/hex_ascii.h"
#include "glyphs/pcf_hanzi.h"
#include "glyphs/whole_file.h"
#include "messages/error_line.h"
#include "messages/formatted.h"
#include "messages/translation.h"

#include <span>

namespace vpc {
namespace {

void warn(const char* what, const std::string& path, const char* package, const std::string& why) {
  // TRANSLATORS: What font ("8 x 16 ASCII font"...), its path, the Debian package that has it, and
  // why.
  error_line(formatted(_("cannot read the %s %s (Debian package %s): %s; those "
                         "characters show as boxes"),
                       what, path.c_str(), package, why.c_str()));
}

// The 16-dot GB2312 font at PATH, read.
Result<std::shared_ptr<PcfHanzi>> read_pcf(const std::string& path) {
  const Result<ReadFile> in = open_for_reading(path);
  if (!in) return in.failure();
  auto pcf = std::make_shared<PcfHanzi>();
  if (const Result<void> opened = pcf->open(in->get()); !opened) return opened.failure();
  return pcf;
}

} // namespace

struct Bitmap16::Impl {
  Sources sources;

  bool hanzi_tried = false;
  Hanzi16Grid hanzi; // from whichever source the hanzi come from; empty when none could be read

  bool ascii_tried = false;
  Ascii16Grid ascii;

  void load_hanzi();
  void load_ascii();
};

void Bitmap16::Impl::load_hanzi() {
  hanzi_tried = true;
  if (still_as_built(tables::hanzi16_file, sources.hanzi)) {
    hanzi.use_table(tables::hanzi16_rows, tables::hanzi16_present);
    return;
  }
  const Result<std::shared_ptr<PcfHanzi>> pcf = read_pcf(sources.hanzi);
  if (pcf) {
    hanzi.use_source([font = *pcf](size_t slot, Hanzi16Grid::Glyph& out) {
      const Gb2312Pair pair = gb2312_pair(slot);
      return font->glyph(pair.lead, pair.trail, out);
    });
    return;
  }
  const std::string why = cause(pcf.failure());
  // Unifont has every GB2312 character too, in a plainer 16 x 16 design.
  if (const Result<ReadFile> in = open_for_reading(sources.ascii);
      in && read_hex_gb2312(in->get(), hanzi)) {
    // TRANSLATORS: The font's path, the Debian package that has it, why, and the path of the font
    // used instead.
    error_line(formatted(_("cannot read the 16-dot GB2312 font %s (Debian package %s): "
                           "%s; the text lines take their hanzi from %s instead"),
                         sources.hanzi.c_str(), Sources::kHanziPackage, why.c_str(),
                         sources.ascii.c_str()));
  } else {
    // TRANSLATORS: Why the 16-dot font cannot be read, the fallback font's path and its Debian
    // package.
    warn(_("16-dot GB2312 font"), sources.hanzi, Sources::kHanziPackage,
         formatted(_("%s, nor are there hanzi in %s (Debian package %s)"), why.c_str(),
                   sources.ascii.c_str(), Sources::kAsciiPackage));
  }
}

void Bitmap16::Impl::load_ascii() {
  ascii_tried = true;
  if (still_as_built(tables::ascii16_file, sources.ascii)) {
    ascii.use_table(tables::ascii16_rows, tables::ascii16_present);
    return;
  }
  const Result<ReadFile> in = open_for_reading(sources.ascii);
  if (!in) {
    warn(_("8 x 16 ASCII font"), sources.ascii, Sources::kAsciiPackage, cause(in.failure()));
    return;
  }
  if (!read_hex_ascii(in->get(), ascii))
    warn(_("8 x 16 ASCII font"), sources.ascii, Sources::kAsciiPackage,
         _("no 8 x 16 ASCII glyph in it"));
}

Bitmap16::Sources Bitmap16::Sources::under(std::string_view root) {
  return {font_path(root, kHanzi), font_path(root, kAscii)};
}

Bitmap16::Bitmap16() : Bitmap16(Sources{}) {}
Bitmap16::Bitmap16(Sources sources) : impl_(std::make_unique<Impl>()) {
  impl_->sources = std::move(sources);
}
Bitmap16::~Bitmap16() = default;

bool Bitmap16::hanzi(uint8_t lead, uint8_t trail, Hanzi& out) {
  if (!is_gb2312_byte(lead) || !is_gb2312_byte(trail)) return false;
  if (!impl_->hanzi_tried) impl_->load_hanzi();
  return impl_->hanzi.glyph(gb2312_slot(lead, trail), out);
}

bool Bitmap16::ascii(uint8_t byte, Ascii& out) {
  if (byte < kAsciiFirst || byte > kAsciiLast) return false;
  if (!impl_->ascii_tried) impl_->load_ascii();
  return impl_->ascii.glyph(size_t(byte - kAsciiFirst), out);
}

} // namespace vpc
