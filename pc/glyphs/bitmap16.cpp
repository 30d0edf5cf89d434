// PLACEHOLDER until the 16-dot font lands.
#include "bitmap16.h"
namespace vpc {
struct Bitmap16::Impl {};
Bitmap16::Bitmap16() = default;
Bitmap16::~Bitmap16() = default;
bool Bitmap16::hanzi(uint8_t, uint8_t, Hanzi&) { return false; }
bool Bitmap16::ascii(uint8_t, Ascii&) { return false; }
} // namespace vpc
