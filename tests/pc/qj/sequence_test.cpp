// The display sequence grammar: size, font, colours, position in either order, text, close.
#include "pc/qj/sequence.h"
#include "support/case_name.h"
#include "support/text.h"

#include <gtest/gtest.h>

namespace vpc::qj {
namespace {

// Two tables drive parse_sequence: good sequences are compared field by field, and bad ones must
// give an empty result. Good cases go through gb() just before parsing and their expected text
// does too, so both sides are compared as GB2312 bytes. Bad cases reach the parser exactly as
// written. The tests share no state, so a new row is a new test.
struct Parsed {
  bool host_size;
  // Both are 0 when the sequence gives A in place of a size.
  int height, width;
  // Empty when the sequence has no "=" part, which is not the same as "=0": StyleLetter expects 0,
  // NoFontNumber expects no value.
  std::optional<int> font;
  // The number after "-" is x and the one after "|" is y, whichever comes first: "|127-387" and
  // "-387|127" both mean x 387, y 127.
  int fg, bg, x, y;
  std::string text; // UTF-8
};

struct GoodCase {
  const char* name;
  std::string sequence; // UTF-8, converted to GB2312
  // Filled by position, so the order of Parsed's fields matters to each row.
  Parsed want;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside GoodCase.
void PrintTo(const GoodCase& c, std::ostream* os) { *os << c.name; }

class ParsesSequence : public ::testing::TestWithParam<GoodCase> {};

TEST_P(ParsesSequence, IntoItsParts) {
  const GoodCase& c = GetParam();
  // Held in a named string until the last check, so the test does not depend on whether the result
  // copies its text.
  const std::string bytes = gb(c.sequence);
  const auto seq = parse_sequence(bytes);
  // Stops the case here on failure, because the checks below dereference seq.
  ASSERT_TRUE(seq) << c.sequence;
  EXPECT_EQ(seq->host_size, c.want.host_size);
  EXPECT_EQ(seq->height, c.want.height);
  EXPECT_EQ(seq->width, c.want.width);
  EXPECT_EQ(seq->font, c.want.font);
  EXPECT_EQ(seq->foreground, c.want.fg);
  EXPECT_EQ(seq->background, c.want.bg);
  EXPECT_EQ(seq->x, c.want.x);
  EXPECT_EQ(seq->y, c.want.y);
  EXPECT_EQ(seq->text, gb(c.want.text));
}

// Numbers too large to hold come back as this value: x given as 99999999999 reads as kMax.
constexpr int kMax = Sequence::kMaxNumber;

// Sizes are clamped to the screen, not to kMax: 10000,10000 becomes 480 high and 640 wide. The
// blank in "|4 56" ends the number, leaving y 4 and the text " 56".
INSTANTIATE_TEST_SUITE_P(
    Grammar, ParsesSequence,
    ::testing::Values(
        GoodCase{"Title",
                 "[{@64,64=3(7)1|20-80ZEL 字 体 设 置}]",
                 {false, 64, 64, 3, 7, 1, 80, 20, "ZEL 字 体 设 置"}},
        GoodCase{"FontListRow",
                 "[{@A(7)1-207|135  宋体简 00  }]",
                 {true, 0, 0, std::nullopt, 7, 1, 207, 135, "  宋体简 00  "}},
        GoodCase{"HighlightedRow",
                 "[{@A(1)7-207|165  仿宋简 01  }]",
                 {true, 0, 0, std::nullopt, 1, 7, 207, 165, "  仿宋简 01  "}},
        GoodCase{"HeightBeforeWidth",
                 "[{@64,56=1(14)9|127-387汉字系统}]",
                 {false, 64, 56, 1, 14, 9, 387, 127, "汉字系统"}},
        GoodCase{
            "StyleLetter", "[{@48,48=0(1)7-34|140宋}]", {false, 48, 48, 0, 1, 7, 34, 140, "宋"}},
        GoodCase{"NoFontNumber",
                 "[{@24,24(7)1-98|152宋体简}]",
                 {false, 24, 24, std::nullopt, 7, 1, 98, 152, "宋体简"}},
        GoodCase{"HostSizeWithFont", "[{@A=22(0)15|0-639x}]", {true, 0, 0, 22, 0, 15, 639, 0, "x"}},
        GoodCase{"EmptyText", "[{@16,16(1)2-3|4}]", {false, 16, 16, std::nullopt, 1, 2, 3, 4, ""}},
        GoodCase{"TextOfDigitsAfterABlank",
                 "[{@16,16(1)2-3|4 56}]",
                 {false, 16, 16, std::nullopt, 1, 2, 3, 4, " 56"}},
        GoodCase{"HugeSizeClamped",
                 "[{@10000,10000(1)2-0|0x}]",
                 {false, 480, 640, std::nullopt, 1, 2, 0, 0, "x"}},
        GoodCase{"HugeNumbersSaturate",
                 "[{@1,99999999999=99999999999(1)2-99999999999|7x}]",
                 {false, 1, 640, kMax, 1, 2, kMax, 7, "x"}},
        GoodCase{"TextEndsAtTheFirstClose",
                 "[{@8,8(1)2-0|0ab}]cd}]",
                 {false, 8, 8, std::nullopt, 1, 2, 0, 0, "ab"}}),
    support::case_name);

struct BadCase {
  const char* name;
  std::string sequence; // raw bytes
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class RejectsSequence : public ::testing::TestWithParam<BadCase> {};

TEST_P(RejectsSequence, AsMalformed) {
  EXPECT_FALSE(parse_sequence(GetParam().sequence)) << GetParam().sequence;
}

// Sizes that are too big are clamped above, but a zero in either dimension is refused. Colours are
// refused from 16 up, not clamped. The font part may be left out whole, but "=" needs a number
// after it.
INSTANTIATE_TEST_SUITE_P(
    Grammar, RejectsSequence,
    ::testing::Values(
        BadCase{"Empty", ""}, BadCase{"OpeningOnly", "[{@"},
        BadCase{"WrongOpening", "[{#16,16(1)2-0|0x}]"}, BadCase{"NoClose", "[{@16,16(1)2-0|0x"},
        BadCase{"HalfClose", "[{@16,16(1)2-0|0x}"}, BadCase{"CutInANumber", "[{@16,16(1)2-0|1"},
        BadCase{"ZeroSize", "[{@0,0(1)2-0|0x}]"}, BadCase{"ZeroWidth", "[{@16,0(1)2-0|0x}]"},
        BadCase{"ZeroHeight", "[{@0,16(1)2-0|0x}]"}, BadCase{"NoWidth", "[{@16(1)2-0|0x}]"},
        BadCase{"NoHeight", "[{@,16(1)2-0|0x}]"}, BadCase{"OtherSizeLetter", "[{@B(1)2-0|0x}]"},
        BadCase{"LowerCaseA", "[{@a(1)2-0|0x}]"},
        BadCase{"FontSignWithoutNumber", "[{@16,16=(1)2-0|0x}]"},
        BadCase{"NoColours", "[{@16,16-0|0x}]"}, BadCase{"NoBackground", "[{@16,16(1)-0|0x}]"},
        BadCase{"NoCloseParen", "[{@16,16(1 2-0|0x}]"},
        BadCase{"ForegroundAbove15", "[{@16,16(16)2-0|0x}]"},
        BadCase{"BackgroundAbove15", "[{@16,16(1)16-0|0x}]"}, BadCase{"NoY", "[{@16,16(1)2-0x}]"},
        BadCase{"NoX", "[{@16,16(1)2|0x}]"}, BadCase{"EmptyX", "[{@16,16(1)2-|0x}]"},
        BadCase{"XTwice", "[{@16,16(1)2-1-2|0x}]"}, BadCase{"YTwice", "[{@16,16(1)2|1|2x}]"},
        BadCase{"BlankInside", "[{@16,16 (1)2-0|0x}]"},
        BadCase{"NegativeLooking", "[{@16,16(1)2--5|0x}]"}),
    support::case_name);

} // namespace
} // namespace vpc::qj
