// The window's arithmetic: the scale chosen for a desktop, the letterboxed picture in a resized
// window and the nearest-neighbour copy of indexed pixels into it.
#include "pc/displays/window_layout.h"
#include "support/case_name.h"

#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {

using vpc::window::Rect;
using vpc::window::Size;

struct ScaleCase {
  int requested;
  Size mode, usable;
  int expected;
};

void PrintTo(const ScaleCase& c, std::ostream* os) {
  *os << c.mode.w << "x" << c.mode.h << " on " << c.usable.w << "x" << c.usable.h;
  if (c.requested) *os << " asked " << c.requested;
}

class ChooseScale : public testing::TestWithParam<ScaleCase> {};

TEST_P(ChooseScale, PicksTheLargestWholeScaleThatFitsUpToTheOneGiven) {
  const ScaleCase& c = GetParam();
  EXPECT_EQ(vpc::window::choose_scale(c.requested, c.mode, c.usable), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, ChooseScale,
    testing::Values(ScaleCase{3, {640, 480}, {100, 100}, 1},   // given, but too big: reduced
                    ScaleCase{3, {640, 480}, {1920, 1040}, 2}, // reduced to what fits
                    ScaleCase{2, {640, 480}, {1280, 960}, 2},  // given and fits exactly
                    ScaleCase{1, {640, 480}, {3840, 2160}, 1}, // given smaller than fits: kept
                    ScaleCase{5, {640, 480}, {0, 0}, 5},       // desktop unknown: kept
                    ScaleCase{0, {640, 480}, {0, 0}, 1},       // desktop unknown, none given
                    ScaleCase{0, {640, 480}, {1920, 1040}, 2}, // full HD less a panel
                    ScaleCase{0, {640, 480}, {1280, 960}, 2},  // exact fit
                    ScaleCase{0, {640, 480}, {1279, 960}, 1},  // one pixel too narrow
                    ScaleCase{0, {640, 480}, {1920, 959}, 1},  // height decides
                    ScaleCase{0, {720, 348}, {1440, 1080}, 2}, // Hercules: width decides
                    ScaleCase{0, {640, 350}, {3840, 2160}, 6}, // EGA on 4K
                    ScaleCase{0, {640, 480}, {600, 400}, 1},   // never below 1
                    ScaleCase{0, {640, 480}, {9000, 9000}, 8}  // never above 8
                    ),
    support::case_name);

struct LetterboxCase {
  Size mode, window;
  Rect expected;
};

void PrintTo(const LetterboxCase& c, std::ostream* os) {
  *os << c.mode.w << "x" << c.mode.h << " in " << c.window.w << "x" << c.window.h;
}

class Letterbox : public testing::TestWithParam<LetterboxCase> {};

TEST_P(Letterbox, CentresTheLargestPictureOfTheModesShape) {
  const LetterboxCase& c = GetParam();
  EXPECT_EQ(vpc::window::letterbox(c.mode, c.window), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, Letterbox,
    testing::Values(LetterboxCase{{640, 480}, {1280, 960}, {0, 0, 1280, 960}},
                    LetterboxCase{{640, 480}, {1400, 1000}, {60, 20, 1280, 960}},
                    LetterboxCase{{640, 480}, {1300, 2000}, {10, 520, 1280, 960}},
                    LetterboxCase{{640, 480}, {1919, 1439}, {319, 239, 1280, 960}},
                    LetterboxCase{{640, 480}, {701, 480}, {30, 0, 640, 480}},
                    LetterboxCase{{720, 348}, {1440, 700}, {0, 2, 1440, 696}},
                    // Smaller than the mode: whole picture, its shape kept.
                    LetterboxCase{{640, 480}, {320, 480}, {0, 120, 320, 240}},
                    LetterboxCase{{640, 480}, {640, 240}, {160, 0, 320, 240}},
                    LetterboxCase{{640, 480}, {0, 0}, {0, 0, 0, 0}}),
    support::case_name);

// A frame of the given indices drawn into an out buffer that starts filled with a sentinel; the
// result is shown as one string a row so that a failure reads as a picture.
class DrawLetterboxed : public testing::Test {
protected:
  static constexpr uint32_t kBar = '.';
  static constexpr uint32_t kUntouched = '#';

  // Index i shows as the letter 'a' + i.
  static std::array<uint32_t, 16> letters() {
    std::array<uint32_t, 16> c{};
    for (int i = 0; i < 16; ++i)
      c[i] = uint32_t('a' + i);
    return c;
  }

  std::vector<std::string> draw(const std::vector<uint8_t>& pixels, Size mode, Size out_size,
                                int pitch) {
    std::vector<uint32_t> out(size_t(pitch) * out_size.h, kUntouched);
    vpc::window::draw_letterboxed(pixels, mode, letters(), kBar, out, out_size, pitch);
    std::vector<std::string> rows;
    for (int y = 0; y < out_size.h; ++y) {
      std::string row;
      for (int x = 0; x < pitch; ++x)
        row += char(out[size_t(y) * pitch + x]);
      rows.push_back(row);
    }
    return rows;
  }
};

TEST_F(DrawLetterboxed, ScalesEachPixelToASquareAndFillsTheBarsButNotThePadding) {
  // 3 x 2 source into 8 x 5: scale 2, one column of bar left and right, one row below.
  const auto rows = draw({1, 2, 3, 4, 5, 15}, {3, 2}, {8, 5}, 10);
  const std::vector<std::string> expected = {
      ".bbccdd.##", //
      ".bbccdd.##", //
      ".eeffpp.##", //
      ".eeffpp.##", //
      "........##", //
  };
  EXPECT_EQ(rows, expected);
}

TEST_F(DrawLetterboxed, ShrinksByDroppingPixelsWhenTheWindowIsSmallerThanTheMode) {
  // 4 x 2 into 2 x 1: every other column of the top row.
  const auto rows = draw({0, 1, 2, 3, 4, 5, 6, 7}, {4, 2}, {2, 1}, 2);
  EXPECT_EQ(rows, std::vector<std::string>{"ac"});
}

TEST_F(DrawLetterboxed, FillsEverythingWithTheBarWhenThereIsNoFrame) {
  const auto rows = draw({}, {0, 0}, {3, 2}, 3);
  EXPECT_EQ(rows, (std::vector<std::string>{"...", "..."}));
}

TEST_F(DrawLetterboxed, LeavesTheBufferAloneWhenItIsTooSmallForTheSizeGiven) {
  std::vector<uint32_t> out(5, kUntouched);
  vpc::window::draw_letterboxed(std::vector<uint8_t>{1}, {1, 1}, letters(), kBar, out, {3, 2}, 3);
  EXPECT_EQ(out, std::vector<uint32_t>(5, kUntouched));
}

} // namespace
