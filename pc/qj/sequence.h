// A display sequence, as the special-display program reads it: after "[{@", the size (height and
// width in pixels, "H,W", or "A" for the host's own), optionally "=" and a font number, "(" text
// colour ")" background colour, "-" x and "|" y in either order (the text's top-left pixel), the
// text (GB2312 pairs and single bytes), then "}]". Numbers are decimal.
#pragma once

#include <optional>
#include <string_view>

namespace vpc::qj {

struct Sequence {
  static constexpr int kMaxHeight = 480, kMaxWidth = 640; // sizes beyond are clamped
  static constexpr int kMaxNumber = 1'000'000;            // longer numbers saturate here

  bool host_size = false; // "A": the host picks the size; height and width are 0
  int height = 0, width = 0;
  std::optional<int> font; // absent: the host's default font
  int foreground = 0, background = 0;
  int x = 0, y = 0;
  std::string_view text; // into the parsed bytes
};

// SEQUENCE: the bytes from "[{@" through "}]". Empty when malformed: a part missing or out of
// order, a size of 0, a colour above 15, no "}]".
std::optional<Sequence> parse_sequence(std::string_view sequence);

} // namespace vpc::qj
