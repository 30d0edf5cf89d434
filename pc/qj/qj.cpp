#include "qj/qj.h"

#include "glyphs/fontmap.h"
#include "glyphs/scalable.h"
#include "qj/renderer.h"
#include "qj/sequence.h"

namespace vpc::qj {

struct SpecialDisplay::Impl {
  Impl(Vga& v, const std::optional<std::string>& fontmap, const std::string& root,
       const PrebuiltTable* prebuilt)
      : vga(v), map(fontmap, catalogue_under(root), root), fonts(map, prebuilt) {}
  Vga& vga;
  FontMap map;
  ScalableFonts fonts;
  ScreenText* text = nullptr;
};

SpecialDisplay::SpecialDisplay(Vga& vga, const std::optional<std::string>& fontmap,
                               const std::string& font_root, const PrebuiltTable* prebuilt)
    : impl_(std::make_unique<Impl>(vga, fontmap, font_root, prebuilt)) {}

SpecialDisplay::~SpecialDisplay() = default;

void SpecialDisplay::draw(std::string_view sequence) {
  if (const auto seq = parse_sequence(sequence))
    render(*seq, impl_->map, impl_->fonts, impl_->vga, impl_->text);
}

void SpecialDisplay::record_text_in(ScreenText* text) { impl_->text = text; }

ScalableFonts& SpecialDisplay::fonts() { return impl_->fonts; }
const FontMap& SpecialDisplay::fontmap() const { return impl_->map; }

} // namespace vpc::qj
