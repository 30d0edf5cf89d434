// The font libraries: the built-in catalogue, the font map file's lines and its errors, and how a
// map overrides the catalogue.
#include "pc/glyphs/fontmap.h"
#include "pc/glyphs/fontmap_file.h"
#include "pc/settings/settings.h"
#include "pc/settings/settings_error.h"
#include "support/case_name.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <unistd.h>

namespace vpc {
namespace {

namespace fs = std::filesystem;

// A scratch directory with two (empty) font files, a.ttf and "b c.ttf".
class FontMapFiles : public ::testing::Test {
protected:
  // The directory name joins the process id and the test's name, so tests running at the same time
  // in separate processes don't share or delete each other's files.
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("typovarn-fontmap-" + std::to_string(getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A parameterised test's name contains a slash, which makes this a nested path, so the parents
    // must be created too.
    fs::create_directories(dir);
    // One byte that is no font: the map tests need the path to name a regular file, not to hold
    // glyphs.
    std::ofstream(dir / "a.ttf") << "x";
    std::ofstream(dir / "b c.ttf") << "x";
  }
  void TearDown() override { fs::remove_all(dir); }

  // Binary mode keeps the line endings exactly as given. The temporary stream closes at the end of
  // its statement, so the text is on disk before the path is returned.
  std::string write_map(const std::string& text) {
    const fs::path p = dir / "fonts.map";
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }

  // Both steps, as read_font_map takes them.
  std::vector<FontMapLine> parse(const std::string& text) {
    // "my.map" is only a name for the messages and is never created; relative font paths resolve
    // against dir.
    std::vector<FontMapLine> lines = parse_font_map(text, "my.map", dir);
    check_font_files(lines, "my.map");
    return lines;
  }

  fs::path dir;
};

TEST_F(FontMapFiles, ReadsEveryOptionOfALine) {
  // The quotes keep the blank inside the path. All options stand on one line, so the test also
  // shows that they combine and that the trailing comment ends them.
  const auto lines = parse("21 \"b c.ttf\" face=2 embolden=-0.02 round=0.015 xscale=0.9 "
                           "yscale=1.25 shear=0.2 traditional # a comment\n");
  ASSERT_EQ(lines.size(), 1u);
  const FontMapLine& l = lines[0];
  EXPECT_EQ(l.number, 21);
  EXPECT_EQ(l.library.path, (dir / "b c.ttf").string()); // relative to the map's directory
  EXPECT_EQ(l.library.face, 2);
  EXPECT_FLOAT_EQ(l.library.embolden, -0.02f);
  EXPECT_FLOAT_EQ(l.library.round, 0.015f);
  EXPECT_FLOAT_EQ(l.library.xscale, 0.9f);
  EXPECT_FLOAT_EQ(l.library.yscale, 1.25f);
  EXPECT_FLOAT_EQ(l.library.shear, 0.2f);
  // The field is an optional, so it is compared with true: EXPECT_TRUE would ask only whether it
  // holds a value and would pass for false as well.
  EXPECT_EQ(l.traditional, true);
}

TEST_F(FontMapFiles, DefaultsWhatALineLeavesOut) {
  const std::string a = (dir / "a.ttf").string();
  // Five lines give two entries: the comment, the empty line and the line of blanks are skipped.
  // The carriage return must not end up in the path, and a tab or several blanks separate fields
  // as one blank does. The path is absolute here and stays as written.
  const auto lines = parse("# fonts\n\n   \n0 " + a + "\r\n7\t" + a + "  simplified\n");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].number, 0);
  EXPECT_EQ(lines[0].library, (FontLibrary{a, 0, 0, 1, 1, 0, false}));
  // No value means the line named neither form, which is different from false: FontMap then takes
  // the form the catalogue has for that number.
  EXPECT_EQ(lines[0].traditional, std::nullopt);
  EXPECT_EQ(lines[1].number, 7);
  EXPECT_EQ(lines[1].traditional, false);
}

// Which step refuses a line: the syntax (parse_font_map) or the font files (check_font_files).
enum class Step { Syntax, Files };

// One refused map text and what its error must say.
struct BadLine {
  const char* name;
  // A std::string rather than a C string, because one case holds a NUL byte inside the text.
  std::string text;
  // Counted from 1, with blank and comment lines included.
  int line;
  // A part of the expected message, not all of it.
  const char* problem;
  Step step = Step::Syntax;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// BadLine.
void PrintTo(const BadLine& c, std::ostream* os) { *os << c.name; }

// FontMapFiles already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class RejectsFontMapLine : public FontMapFiles, public ::testing::WithParamInterface<BadLine> {};

TEST_P(RejectsFontMapLine, InItsStepNamingFileLineAndProblem) {
  const BadLine& c = GetParam();
  // Moved on between the two calls, so in the handler it tells which call threw. For "3
  // nothing.ttf shear=9" parse_font_map throws while this is still Syntax, although the file is
  // missing too.
  Step step = Step::Syntax;
  try {
    const std::vector<FontMapLine> lines = parse_font_map(c.text, "my.map", dir);
    step = Step::Files;
    check_font_files(lines, "my.map");
    FAIL() << "accepted: " << c.text;
  } catch (const SettingsError& e) {
    const std::string what = e.what();
    EXPECT_EQ(step, c.step) << what;
    EXPECT_NE(what.find("VPC_FONTMAP='my.map': line " + std::to_string(c.line) + ": "),
              std::string::npos)
        << what;
    EXPECT_NE(what.find(c.problem), std::string::npos) << what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RejectsFontMapLine,
    ::testing::Values(
        BadLine{"MissingFile", "# ok\n3 nothing.ttf", 2, "nothing.ttf' does not exist",
                Step::Files},
        BadLine{"DirectoryAsFile", "3 .", 1, "is not a file", Step::Files},
        BadLine{"MissingFileAfterGoodOnes", "1 a.ttf\n2 \"b c.ttf\"\n3 gone/c.ttf face=1", 3,
                "gone/c.ttf' does not exist", Step::Files},
        // The whole file's syntax comes before any font file.
        BadLine{"SyntaxBeforeFiles", "3 nothing.ttf\n4 a.ttf bold", 2, "unknown option 'bold'"},
        BadLine{"MissingFileWithBadOption", "3 nothing.ttf shear=9", 1, "shear '9'"},
        BadLine{"NoPath", "3", 1, "expected NUMBER PATH"},
        BadLine{"NumberNotANumber", "x a.ttf", 1, "font number 'x'"},
        BadLine{"NumberTooBig", "256 a.ttf", 1, "font number '256' is not a whole number 0-255"},
        BadLine{"NumberNegative", "-1 a.ttf", 1, "font number '-1'"},
        BadLine{"NumberWithTail", "3x a.ttf", 1, "font number '3x'"},
        BadLine{"EmptyQuotedPath", "3 \"\"", 1, "the font path is empty"},
        BadLine{"QuoteNotClosed", "3 \"b c.ttf", 1, "a quote is not closed"},
        BadLine{"QuoteRunsOn", "3 \"b c.ttf\"x", 1, "a blank must follow the closing quote"},
        BadLine{"UnknownFlag", "3 a.ttf bold", 1, "unknown option 'bold'; accepted: face=N"},
        BadLine{"UnknownKey", "3 a.ttf colour=2", 1, "unknown option 'colour'"},
        BadLine{"FlagWithValue", "3 a.ttf traditional=1", 1, "'traditional' takes no value"},
        BadLine{"FaceNegative", "3 a.ttf face=-1", 1, "face '-1'"},
        BadLine{"FaceNotANumber", "3 a.ttf face=two", 1, "face 'two'"},
        BadLine{"EmboldenTooStrong", "3 a.ttf embolden=0.5", 1,
                "embolden '0.5' is not a number -0.1 to 0.1"},
        BadLine{"RoundNegative", "3 a.ttf round=-0.01", 1,
                "round '-0.01' is not a number 0 to 0.05"},
        BadLine{"RoundTooLarge", "3 a.ttf round=0.1", 1, "round '0.1'"},
        BadLine{"XScaleZero", "3 a.ttf xscale=0", 1, "xscale '0'"},
        BadLine{"YScaleNotANumber", "3 a.ttf yscale=nan", 1, "yscale 'nan'"},
        BadLine{"ShearTooSteep", "3 a.ttf shear=2", 1, "shear '2'"},
        BadLine{"EmptyValue", "3 a.ttf shear=", 1, "shear ''"},
        BadLine{"NumberTwice", "3 a.ttf\n\n3 a.ttf", 3, "font 3 is already mapped on line 1"},
        BadLine{"NulByte", std::string("3 a.ttf\0", 8), 1, "NUL"}),
    support::case_name);

TEST_F(FontMapFiles, RefusesAMapThatCannotBeRead) {
  // The first path cannot be opened. The second is a directory, which Linux lets a program open
  // for reading and refuses only at the read, so checking the open alone would miss it.
  for (const std::string& path : {(dir / "absent.map").string(), dir.string()}) {
    try {
      read_font_map(path);
      FAIL() << "read " << path;
    } catch (const SettingsError& e) {
      EXPECT_NE(std::string(e.what()).find("VPC_FONTMAP='" + path + "' cannot be read"),
                std::string::npos)
          << e.what();
    }
  }
}

TEST_F(FontMapFiles, ReadingAMapChecksItsFontFiles) {
  // No directory is passed this time: missing.ttf has to be looked for beside the map itself.
  const std::string path = write_map("1 a.ttf\n2 missing.ttf\n");
  try {
    read_font_map(path);
    FAIL() << "read a map naming a missing font file";
  } catch (const SettingsError& e) {
    EXPECT_NE(std::string(e.what()).find("VPC_FONTMAP='" + path + "': line 2: font file '" +
                                         (dir / "missing.ttf").string() + "' does not exist"),
              std::string::npos)
        << e.what();
  }
}

TEST_F(FontMapFiles, AFontFileThatCannotBeLookedUpSaysWhy) {
  // The link's target is relative to the link, so it points at itself. Looking it up fails with
  // ELOOP, an error that must not be reported as a file that does not exist.
  fs::create_symlink("loop.ttf", dir / "loop.ttf");
  try {
    parse("4 loop.ttf\n");
    FAIL() << "accepted a font file behind a loop of links";
  } catch (const SettingsError& e) {
    EXPECT_NE(std::string(e.what()).find("VPC_FONTMAP='my.map': line 1: font file '" +
                                         (dir / "loop.ttf").string() +
                                         "' cannot be looked up: " + std::strerror(ELOOP)),
              std::string::npos)
        << e.what();
  }
}

TEST_F(FontMapFiles, OverridesOnlyTheNumbersItNames) {
  // Built without a map file, as the reference for numbers the map leaves alone.
  const FontMap builtin;
  const FontMap map(write_map("2 a.ttf face=1\n5 a.ttf\n20 a.ttf\n21 a.ttf simplified\n"
                              "3 a.ttf traditional\n"));
  const std::string a = (dir / "a.ttf").string();
  EXPECT_EQ(map.library(map.slot(2)).path, a);
  EXPECT_EQ(map.library(map.slot(2)).face, 1);
  // Whole libraries are compared, so a change to any compared field of an unnamed number shows.
  EXPECT_EQ(map.library(map.slot(0)), builtin.library(builtin.slot(0)));
  EXPECT_EQ(map.library(map.slot(22)), builtin.library(builtin.slot(22)));
  // 5 had no library and now has its own, apart from the default.
  EXPECT_NE(map.slot(5), map.slot(0));
  EXPECT_EQ(map.library(map.slot(5)).path, a);
  // Traditional as the catalogue has the number, unless the line says.
  EXPECT_TRUE(map.library(map.slot(20)).traditional);
  // The word on the line wins in both directions: 21 is traditional in the catalogue and 3 is not,
  // while 20 and 2 say nothing and keep the catalogue's form.
  EXPECT_FALSE(map.library(map.slot(21)).traditional);
  EXPECT_TRUE(map.library(map.slot(3)).traditional);
  EXPECT_FALSE(map.library(map.slot(2)).traditional);
}

TEST(FontMap, NumbersWithoutALibraryUseTheDefault) {
  const FontMap map;
  // Gaps in the catalogue, then values on both sides of the 0-255 that a map line accepts: slot
  // must take any int and fall back to font 0's slot.
  for (int n : {5, 15, 19, 24, 25, 34, 255, 256, -1, 1'000'000})
    EXPECT_EQ(map.slot(n), map.slot(0)) << n;
  // Two numbers sharing a slot would make the set smaller than the catalogue.
  std::set<int> slots;
  for (const CatalogueEntry& e : builtin_catalogue())
    slots.insert(map.slot(e.number));
  EXPECT_EQ(slots.size(), builtin_catalogue().size()); // each its own
}

// The names and numbers themselves are checked against the program's list (catalogue_test).
TEST(FontCatalogue, HasTheTwentySixLibrariesTraditionalFromTwenty) {
  // The argument says whether FandolFang serves 仿宋简; numbers and names must not depend on it.
  const auto with = builtin_catalogue(true), without = builtin_catalogue(false);
  // Fatal, because the loop and the checks below index both lists by the same i.
  ASSERT_EQ(with.size(), 26u);
  ASSERT_EQ(without.size(), with.size());
  for (size_t i = 0; i < with.size(); ++i) {
    EXPECT_EQ(with[i].number, without[i].number);
    EXPECT_EQ(with[i].name, without[i].name);
    if (i > 0) {
      // Strictly rising, so the numbers are also unique.
      EXPECT_LT(with[i - 1].number, with[i].number);
    }
    for (const auto* cat : {&with, &without})
      EXPECT_EQ((*cat)[i].library.traditional, (*cat)[i].number >= 20) << (*cat)[i].number;
  }
  EXPECT_EQ(with[1].name, "仿宋简");
  EXPECT_FALSE(with[1].stand_in); // FandolFang is the real 仿宋简
  EXPECT_TRUE(without[1].stand_in);
}

TEST(FontCatalogue, EveryLibraryAndFallbackIsAFileOnThisMachine) {
  const FontMap map;
  // Goes through slot and library as drawing does, and needs the fonts installed on the machine
  // running the test.
  for (const CatalogueEntry& e : builtin_catalogue()) {
    const FontLibrary& lib = map.library(map.slot(e.number));
    EXPECT_TRUE(fs::is_regular_file(lib.path)) << e.number << " " << lib.path;
  }
  for (bool traditional : {false, true})
    for (const FontFile& f : map.fallbacks(traditional))
      EXPECT_TRUE(fs::is_regular_file(f.path)) << f.path;
  // Without texlive's FandolFang, 仿宋简's stand-in is a file here too.
  EXPECT_TRUE(fs::is_regular_file(builtin_catalogue(false)[1].library.path));
}

} // namespace
} // namespace vpc
