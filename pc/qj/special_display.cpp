// PLACEHOLDER until the special-display program lands.
#include "special_display.h"
namespace vpc::qj {
struct SpecialDisplay::Impl {};
SpecialDisplay::SpecialDisplay(Vga&, const std::optional<std::string>&) {}
SpecialDisplay::~SpecialDisplay() = default;
void SpecialDisplay::draw(std::string_view) {}
} // namespace vpc::qj
