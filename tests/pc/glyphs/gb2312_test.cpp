// GB2312 decoding and traditional forms, from the tables generated at build time.
#include "pc/glyphs/gb2312.h"
#include "pc/glyphs/traditional.h"
#include "support/case_name.h"

#include <gtest/gtest.h>
#include <set>

namespace vpc {
namespace {

struct Pair {
  uint8_t lead, trail;
  char32_t want; // 0: not a GB2312 character
};

void PrintTo(const Pair& p, std::ostream* os) {
  *os << std::hex << std::uppercase << int(p.lead) << " " << int(p.trail);
}

class DecodesGb2312 : public ::testing::TestWithParam<Pair> {};

TEST_P(DecodesGb2312, PairToCodePoint) {
  const Pair& p = GetParam();
  EXPECT_EQ(uint32_t(gb2312_to_unicode(p.lead, p.trail)), uint32_t(p.want))
      << std::hex << int(p.lead) << " " << int(p.trail);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DecodesGb2312,
    ::testing::Values(Pair{0xB0, 0xA1, U'啊'},     // first hanzi
                      Pair{0xF7, 0xFE, U'齄'},     // last hanzi
                      Pair{0xBA, 0xBA, U'汉'},     // row and cell not swapped: 0xBABA
                      Pair{0xD7, 0xD6, U'字'},     // D7D6, not D6D7
                      Pair{0xD7, 0xF9, U'座'},     // the last of the short row 55
                      Pair{0xA1, 0xA1, U'\u3000'}, // ideographic space
                      Pair{0xA1, 0xA4, U'\u30FB'}, // middle dot, as iconv has it
                      Pair{0xA1, 0xAA, U'\u2015'}, // dash
                      Pair{0xA3, 0xC1, U'\uFF21'}, // full-width A
                      Pair{0xA9, 0xEF, U'\u254B'}, // box drawing
                      Pair{0xD7, 0xFA, 0},         // past the end of row 55
                      Pair{0xA2, 0xA1, 0},         // a gap in row 2
                      Pair{0xA8, 0xBF, 0},         // between pinyin and bopomofo
                      Pair{0xAA, 0xA1, 0},         // an empty row
                      Pair{0xFE, 0xFE, 0},         // rows past 87 are empty
                      Pair{0xA0, 0xA1, 0}, Pair{0xA1, 0xA0, 0}, Pair{0xFF, 0xA1, 0},
                      Pair{0xA1, 0xFF, 0}, Pair{0x41, 0x42, 0}),
    support::case_name);

TEST(Gb2312Table, HoldsEachOfTheSeventyFourHundredFortyFiveCharactersOnce) {
  std::set<char32_t> seen;
  int valid = 0;
  for (int lead = 0xA1; lead <= 0xFE; ++lead)
    for (int trail = 0xA1; trail <= 0xFE; ++trail)
      if (const char32_t c = gb2312_to_unicode(uint8_t(lead), uint8_t(trail))) {
        ++valid;
        seen.insert(c);
      }
  EXPECT_EQ(valid, 7445);
  EXPECT_EQ(seen.size(), 7445u); // no two pairs decode alike
}

struct Form {
  char32_t simplified, want;
};

void PrintTo(const Form& f, std::ostream* os) {
  *os << "U+" << std::hex << std::uppercase << uint32_t(f.simplified);
}

class TraditionalForm : public ::testing::TestWithParam<Form> {};

TEST_P(TraditionalForm, IsTheFirstCandidate) {
  EXPECT_EQ(uint32_t(traditional_form(GetParam().simplified)), uint32_t(GetParam().want));
}

INSTANTIATE_TEST_SUITE_P(Table, TraditionalForm,
                         ::testing::Values(Form{U'汉', U'漢'}, Form{U'统', U'統'},
                                           Form{U'发', U'發'},                     // 發 before 髮
                                           Form{U'后', U'後'}, Form{U'系', U'系'}, // 系 first
                                           Form{U'字', U'字'}, Form{U'啊', U'啊'},
                                           Form{U'龟', U'龜'}, Form{U'漢', U'漢'}, Form{U'A', U'A'},
                                           Form{U'\u3000', U'\u3000'}),
                         support::case_name);

} // namespace
} // namespace vpc
