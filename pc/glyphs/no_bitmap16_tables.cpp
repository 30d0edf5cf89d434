// No 16-dot glyph tables: for a cross build, whose fonts are not the build machine's, and for
// TYPOVARN_GLYPH_TABLES=OFF. The machine reads the fonts at run time.
#include "glyphs/bitmap16_tables.h"

namespace vpc::tables {

const std::array<std::array<uint16_t, 16>, kHanzi16Codes> hanzi16_rows{};
const std::array<uint8_t, (kHanzi16Codes + 7) / 8> hanzi16_present{};
const BuiltFile hanzi16_file;
const std::array<std::array<uint8_t, 16>, kAscii16Codes> ascii16_rows{};
const std::array<uint8_t, (kAscii16Codes + 7) / 8> ascii16_present{};
const BuiltFile ascii16_file;

} // namespace vpc::tables
