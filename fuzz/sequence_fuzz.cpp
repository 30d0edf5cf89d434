// Display sequences from any bytes: parsed, then drawn into a 640 x 480 screen. Input that does
// not start with "[" gets the opening "[{@" put in front, so most runs reach the renderer.
#include "pc/devices/vga.h"
#include "pc/qj/qj.h"
#include "pc/qj/sequence.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

vpc::Vga& screen() {
  static vpc::Vga vga = [] {
    vpc::Vga v;
    v.set_mode(640, 480);
    return v;
  }();
  return vga;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static vpc::qj::SpecialDisplay qj(screen(), std::nullopt);
  std::string bytes(reinterpret_cast<const char*>(data), size);
  if (bytes.empty() || bytes[0] != '[') bytes.insert(0, "[{@");
  if (const auto seq = vpc::qj::parse_sequence(bytes)) {
    if (seq->height > vpc::qj::Sequence::kMaxHeight || seq->width > vpc::qj::Sequence::kMaxWidth ||
        seq->foreground > 15 || seq->background > 15 || seq->text.size() > bytes.size())
      std::abort();
  }
  qj.draw(bytes);
  if (screen().pixels().size() != 640 * 480) std::abort();
  return 0;
}
