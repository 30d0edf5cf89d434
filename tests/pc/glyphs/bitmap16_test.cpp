// The 16-dot fonts behind the text cells: glyphs as the Debian font files hold them, lazy and
// fault-tolerant loading with Unifont's hanzi when the GB2312 font is missing, the hex font
// readers and the whole-file reader that inflates gzip.
#include "pc/failures/cause.h"
#include "pc/glyphs/bitmap16.h"
#include "pc/glyphs/bitmap16_tables.h"
#include "pc/glyphs/hanzi16_grid.h"
#include "pc/glyphs/hex_ascii.h"
#include "pc/glyphs/whole_file.h"
#include "pc/messages/file_kind.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <zlib.h>

namespace vpc {
namespace {

// The default sources name the installed font files, and the tests that need real fonts read them
// through this. Tests of damaged or copied files swap in one path of their own and keep the other
// from here, so a wrong glyph can come only from the swapped file.
const Bitmap16::Sources kSystem;

// 汉 (GB2312 BA BA) as gb16st.pcf.gz draws it, row by row.
constexpr Bitmap16::Hanzi kHan = {0x2000, 0x1004, 0x1BFE, 0x180C, 0x410C, 0x210C, 0x3098, 0x3298,
                                  0x04D0, 0x0C70, 0x5860, 0x3870, 0x30D8, 0x398E, 0x1B07, 0x1402};

// PATH read whole by the font readers.
bool read_whole(const std::string& path, std::vector<uint8_t>& out, std::string& why) {
  // Opening and reading can both fail; a failed open is passed on as the read's result, so one
  // branch below handles both. On failure only WHY is set and OUT keeps what it had.
  const Result<ReadFile> in = open_for_reading(path);
  Result<std::vector<uint8_t>> read = in ? read_whole_file(in->get()) : in.failure();
  if (!read) {
    why = cause(read.failure());
    return false;
  }
  out = std::move(*read);
  return true;
}

// Gives each test a folder of its own, named after the test so that tests of this fixture don't
// share files, and removes it with all its contents afterwards.
class TempDir : public ::testing::Test {
protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("typovarn-fonts-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string write(const std::string& name, const std::string& bytes) const {
    const std::string path = (dir / name).string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement; a
    // reader given the returned path finds all the bytes. Writing the same name again replaces the
    // file.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  std::filesystem::path dir;
};

TEST(Bitmap16Glyphs, HanziComesFromGb16stByGlCode) {
  Bitmap16 font;
  Bitmap16::Hanzi glyph;
  // The caller passes the bytes with their high bits set. Without them the pair would be 3A 3A,
  // which a test below expects to be refused.
  ASSERT_TRUE(font.hanzi(0xBA, 0xBA, glyph));
  EXPECT_EQ(glyph, kHan);
}

TEST(Bitmap16Glyphs, NeighbouringCodesGiveOtherGlyphs) {
  Bitmap16 font;
  Bitmap16::Hanzi han, next, swapped;
  ASSERT_TRUE(font.hanzi(0xBA, 0xBA, han));
  // BA BB differs from BA BA in the trail byte alone, so a lookup that ignored the trail would
  // give the same glyph twice. D7 D6 differs in both bytes.
  ASSERT_TRUE(font.hanzi(0xBA, 0xBB, next));
  ASSERT_TRUE(font.hanzi(0xD7, 0xD6, swapped));
  EXPECT_NE(han, next);
  EXPECT_NE(han, swapped);
}

TEST(Bitmap16Glyphs, IdeographicSpaceIsBlankButPresent) {
  Bitmap16 font;
  Bitmap16::Hanzi glyph;
  // Filled with ones first, so a blank result proves that the rows were written and not just left
  // alone. The true result is what tells a blank glyph from a missing one.
  glyph.fill(0xFFFF);
  ASSERT_TRUE(font.hanzi(0xA1, 0xA1, glyph));
  EXPECT_EQ(glyph, Bitmap16::Hanzi{});
}

TEST(Bitmap16Glyphs, PairsOutsideTheFontOrTheByteRangeHaveNone) {
  Bitmap16 font;
  Bitmap16::Hanzi glyph;
  struct Case {
    uint8_t lead, trail;
  };
  // AA and F8 are leads within A1..FE whose rows the font leaves empty. A0 and FF lie just outside
  // the range, tried as lead and as trail. The last two have bytes without the high bit, in both
  // places and in the trail alone.
  const Case cases[] = {{0xAA, 0xA1}, {0xF8, 0xA1}, {0xA0, 0xA1}, {0xA1, 0xA0},
                        {0xA1, 0xFF}, {0xFF, 0xA1}, {0x3A, 0x3A}, {0xBA, 0x3A}};
  for (const Case& c : cases)
    EXPECT_FALSE(font.hanzi(c.lead, c.trail, glyph)) << std::hex << int(c.lead) << int(c.trail);
}

TEST(Bitmap16Glyphs, AsciiComesFromUnifontRowsTopFirst) {
  Bitmap16 font;
  struct Case {
    uint8_t byte;
    Bitmap16::Ascii rows;
  };
  // Each row is one byte with its high bit at the left: 0x18 in row 4 of 'A' is the two middle
  // dots of its tip, and 0x7E in row 9 its bar. 'A' is symmetric, so it is 'g' and '~' that would
  // show mirrored bits. The space has no dots but must still be found.
  const Case cases[] = {
      {'A', {0, 0, 0, 0, 0x18, 0x24, 0x24, 0x42, 0x42, 0x7E, 0x42, 0x42, 0x42, 0x42, 0, 0}},
      {'g', {0, 0, 0, 0, 0, 0x02, 0x3A, 0x44, 0x44, 0x44, 0x38, 0x20, 0x3C, 0x42, 0x42, 0x3C}},
      {'~', {0, 0, 0, 0x31, 0x49, 0x46, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {' ', {}},
  };
  for (const Case& c : cases) {
    Bitmap16::Ascii glyph;
    ASSERT_TRUE(font.ascii(c.byte, glyph)) << c.byte;
    EXPECT_EQ(glyph, c.rows) << c.byte;
  }
}

TEST(Bitmap16Glyphs, OnlyPrintableAsciiHasAnAsciiGlyph) {
  Bitmap16 font;
  Bitmap16::Ascii glyph;
  // 1F and 7F are the codes next to the printable range 20..7E on either side.
  for (int b : {0x00, 0x1F, 0x7F, 0x80, 0xA1, 0xFF})
    EXPECT_FALSE(font.ascii(uint8_t(b), glyph)) << b;
}

TEST(Bitmap16Loading, MissingFontsWarnOnceEachNamingTheirPackage) {
  Bitmap16 font({"/nonexistent/gb16st.pcf.gz", "/nonexistent/unifont.hex"});
  Bitmap16::Hanzi h;
  Bitmap16::Ascii a;
  ::testing::internal::CaptureStderr();
  // Captured apart from the hanzi calls, so that the output shows which font file this one call
  // tried to load.
  EXPECT_FALSE(font.ascii('A', a));
  const std::string after_ascii = ::testing::internal::GetCapturedStderr();
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(font.hanzi(0xBA, 0xBA, h));
  // The second hanzi and the second ASCII glyph must add no output: a failed load is remembered,
  // not tried again at each glyph. Hence the single line counted below for three calls.
  EXPECT_FALSE(font.hanzi(0xBA, 0xBB, h));
  EXPECT_FALSE(font.ascii('B', a));
  const std::string after_hanzi = ::testing::internal::GetCapturedStderr();

  EXPECT_NE(after_ascii.find("unifont"), std::string::npos) << after_ascii;
  EXPECT_EQ(after_ascii.find("xfonts-base"), std::string::npos)
      << "the Chinese font must not load for an ASCII glyph";
  EXPECT_EQ(std::count(after_ascii.begin(), after_ascii.end(), '\n'), 1);
  EXPECT_NE(after_hanzi.find("xfonts-base"), std::string::npos) << after_hanzi;
  EXPECT_NE(after_hanzi.find("/nonexistent/gb16st.pcf.gz"), std::string::npos);
  EXPECT_EQ(std::count(after_hanzi.begin(), after_hanzi.end(), '\n'), 1);
}

// The 16 x 16 glyph of CODE as a hex font file at PATH holds it.
Bitmap16::Hanzi hex_glyph(const std::string& path, const std::string& code) {
  // Finds the line that starts with CODE and a colon, then takes four digits a row: for 6C49 row 0
  // starts at character 5 and row 2 at 13. The line must hold 64 digits, as a shorter one makes
  // stoul or substr throw. A code that isn't found gives a blank glyph, which the caller has to
  // rule out.
  std::ifstream in(path);
  std::string line;
  Bitmap16::Hanzi rows{};
  while (std::getline(in, line))
    if (line.rfind(code + ":", 0) == 0) {
      for (size_t r = 0; r < 16; ++r)
        rows[r] = uint16_t(std::stoul(line.substr(code.size() + 1 + r * 4, 4), nullptr, 16));
      break;
    }
  return rows;
}

TEST_F(TempDir, DamagedChineseFontFallsBackToUnifontsHanzi) {
  std::ifstream in(kSystem.hanzi, std::ios::binary);
  const std::string gz((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A hex font is keyed by code point: 6C49 is the character that GB2312 codes as BA BA.
  const Bitmap16::Hanzi unifont_han = hex_glyph(kSystem.ascii, "6C49");
  ASSERT_NE(unifont_han, Bitmap16::Hanzi{});
  ASSERT_NE(unifont_han, kHan) << "the two fonts must differ for this test to tell them apart";

  const std::string damaged[] = {
      gz.substr(0, gz.size() / 2),                      // cut short
      gz.substr(0, 20) + std::string(4000, '\x55'),     // gzip header, then junk
      "STARTFONT 2.1\nthis is not a PCF file at all\n", // plain, but no font
      "",
  };
  for (const std::string& bytes : damaged) {
    // A new font object each round, since one object remembers that its load failed and would not
    // look at the next damaged file.
    Bitmap16 font({write("bad.pcf.gz", bytes), kSystem.ascii});
    Bitmap16::Hanzi glyph;
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(font.hanzi(0xBA, 0xBA, glyph));
    EXPECT_TRUE(font.hanzi(0xBA, 0xBB, glyph));
    const std::string err = ::testing::internal::GetCapturedStderr();
    // BA BA is drawn again because the call before left BA BB's glyph in the buffer. It also shows
    // that the fallback stays in use after the warning.
    EXPECT_TRUE(font.hanzi(0xBA, 0xBA, glyph));
    EXPECT_EQ(glyph, unifont_han);
    EXPECT_NE(err.find("xfonts-base"), std::string::npos) << err;
    EXPECT_NE(err.find(kSystem.ascii), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    Bitmap16::Ascii a;
    EXPECT_TRUE(font.ascii('A', a)) << "the ASCII font does not depend on it";
  }
}

TEST_F(TempDir, WithoutEitherFontHanziAreMissingAndBothPackagesAreNamed) {
  // The hex file opens and is well formed but holds 'A' alone, so the fallback fails for want of
  // hanzi and not for want of a file.
  Bitmap16 font({(dir / "none.pcf.gz").string(),
                 write("ascii-only.hex", "0041:0000000018242442427E424242420000\n")});
  Bitmap16::Hanzi glyph;
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(font.hanzi(0xBA, 0xBA, glyph));
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("xfonts-base"), std::string::npos) << err;
  EXPECT_NE(err.find("unifont"), std::string::npos) << err;
  EXPECT_NE(err.find("boxes"), std::string::npos) << err;
}

// A hex font line for CODE with ROW (of DIGITS hex digits) at row AT and the rest blank.
// TEXT in a temporary file, open for reading from its start: the hex readers read files.
ReadFile text_file(std::string_view text) {
  // The handle closes the file when it goes, and a tmpfile is deleted on closing. It is null when
  // no temporary file could be made, so each test asserts it before reading.
  ReadFile f(std::tmpfile(), &std::fclose);
  if (f) {
    std::fwrite(text.data(), 1, text.size(), f.get());
    // Writing left the position at the end, where a reader would find nothing; stdio also needs a
    // reposition between writing and reading.
    std::rewind(f.get());
  }
  return f;
}

// ROW has to be exactly DIGITS long, or the line changes length and the readers drop it. With 2
// digits and row 7, "18" replaces characters 14 and 15 of 32 zeros.
std::string hex_line(const char* code, int digits, int at, const char* row) {
  std::string rows(size_t(digits) * 16, '0');
  rows.replace(size_t(at * digits), size_t(digits), row);
  return std::string(code) + ":" + rows + "\n";
}

TEST(HexGb2312, TakesGb2312CharactersByCodePointAndCentresNarrowOnes) {
  const ReadFile in = text_file(hex_line("0410", 2, 7, "18") + // А (Cyrillic) is A7A1, 8 dots wide
                                hex_line("3400", 4, 0, "FFFF") +        // not in GB2312
                                hex_line("4E00", 4, 5, "FFFE") +        // 一 is D2BB
                                hex_line("6C49", 4, 15, "1234") +       // 汉 is BABA
                                "6C4A:" + std::string(63, '0') + "\n"); // cut short
  ASSERT_TRUE(in);
  vpc::Hanzi16Grid font;
  ASSERT_TRUE(read_hex_gb2312(in.get(), font));
  // Three of the five lines count: 3400 has no GB2312 code, and 6C4A has 63 digits where 64 are
  // needed.
  EXPECT_EQ(font.present.count(), 3u);
  const auto& narrow = font.glyphs[vpc::gb2312_slot(0xA7, 0xA1)];
  // Centring shifts the 8 dots left by 4: 0x18 becomes 0x0180, with four blank columns on either
  // side.
  EXPECT_EQ(narrow[7], 0x0180) << "an 8-dot glyph sits in the middle of the 16-dot box";
  EXPECT_EQ(narrow[0], 0);
  EXPECT_EQ(font.glyphs[vpc::gb2312_slot(0xD2, 0xBB)][5], 0xFFFE);
  EXPECT_EQ(font.glyphs[vpc::gb2312_slot(0xD2, 0xBB)][4], 0);
  EXPECT_EQ(font.glyphs[vpc::gb2312_slot(0xBA, 0xBA)][15], 0x1234);
  EXPECT_FALSE(font.present.test(vpc::gb2312_slot(0xBA, 0xBB)));
}

TEST_F(TempDir, UncompressedPcfReadsTheSame) {
  std::vector<uint8_t> pcf;
  std::string why;
  // The installed font is inflated here and written back plain, so the font object gets the same
  // PCF data without its gzip wrapping.
  ASSERT_TRUE(read_whole(kSystem.hanzi, pcf, why)) << why;
  Bitmap16 font({write("gb16st.pcf", std::string(pcf.begin(), pcf.end())), kSystem.ascii});
  Bitmap16::Hanzi glyph;
  ASSERT_TRUE(font.hanzi(0xBA, 0xBA, glyph));
  EXPECT_EQ(glyph, kHan);
}

TEST_F(TempDir, BuiltInGlyphsAreTheFontFilesForEveryCode) {
  if (!TYPOVARN_GLYPH_TABLES) GTEST_SKIP() << "the build made no glyph tables";
  // The default font draws from the table made at build time; a copy of the same file elsewhere
  // is read at run time. The two must agree on every code, present or not.
  ASSERT_TRUE(std::filesystem::exists(kSystem.hanzi));
  EXPECT_EQ(tables::hanzi16_file.path, kSystem.hanzi) << "the build made no table of the font";
  std::ifstream in(kSystem.hanzi, std::ios::binary);
  const std::string gz((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A built-in table stands for its file at one path only, so the copy under another path has to
  // be parsed at run time. That makes this a comparison of two ways of loading the same bytes.
  Bitmap16 built_in, file({write("copy.pcf.gz", gz), kSystem.ascii});
  size_t present = 0;
  for (int lead = 0xA1; lead <= 0xFE; ++lead)
    for (int trail = 0xA1; trail <= 0xFE; ++trail) {
      Bitmap16::Hanzi a{}, b{};
      const bool has_a = built_in.hanzi(uint8_t(lead), uint8_t(trail), a);
      const bool has_b = file.hanzi(uint8_t(lead), uint8_t(trail), b);
      // Presence is compared before the glyphs, as a missing glyph has no rows to compare. The
      // loops cover all 94 x 94 = 8836 pairs.
      ASSERT_EQ(has_a, has_b) << std::hex << lead << trail;
      if (has_a) {
        ASSERT_EQ(a, b) << std::hex << lead << trail;
      }
      present += has_a;
    }
  // Without this floor the test would also pass if both fonts had nothing at all.
  EXPECT_GE(present, 7445u); // every GB2312 character

  // The same for ASCII against a copy of Unifont's hex file.
  EXPECT_EQ(tables::ascii16_file.path, kSystem.ascii) << "the build made no table of the font";
  std::ifstream hex_in(kSystem.ascii, std::ios::binary);
  const std::string hex((std::istreambuf_iterator<char>(hex_in)), std::istreambuf_iterator<char>());
  Bitmap16 hex_file({kSystem.hanzi, write("unifont.hex", hex)});
  for (int c = 0x20; c <= 0x7E; ++c) {
    Bitmap16::Ascii a{}, b{};
    ASSERT_TRUE(built_in.ascii(uint8_t(c), a)) << c;
    ASSERT_TRUE(hex_file.ascii(uint8_t(c), b)) << c;
    ASSERT_EQ(a, b) << c;
  }
}

TEST(HexAscii, ReadsPrintableAsciiAndStopsPastIt) {
  // 0019 lies below the printable range and is skipped, while 007F ends the reading. The line for
  // 0043 is valid but comes after it, which is how the test sees that reading stopped.
  const ReadFile in = text_file("0019:00000000000000000000000000000000\n"
                                "0041:0000000018242442427E424242420000\n"
                                "0042:0000007C4242427C424242427C000000\r\n"
                                "007F:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF\n"
                                "0043:0000003C424240404040424242423C00\n");
  ASSERT_TRUE(in);
  Ascii16Grid font;
  ASSERT_TRUE(read_hex_ascii(in.get(), font));
  EXPECT_EQ(font.present.count(), 2u);
  EXPECT_TRUE(font.present.test('A' - 0x20));
  EXPECT_TRUE(font.present.test('B' - 0x20)) << "a CRLF line end is accepted";
  EXPECT_FALSE(font.present.test('C' - 0x20)) << "reading stops at the first code past U+007E";
  // Glyphs are indexed from the space, so 'A' is slot 33. Row 9 is digits 18 and 19 of its line,
  // 7E.
  EXPECT_EQ(font.glyphs['A' - 0x20][9], 0x7E);
  EXPECT_EQ(font.glyphs['B' - 0x20][15], 0x00);
  EXPECT_EQ(font.glyphs['B' - 0x20][3], 0x7C);
}

TEST(HexAscii, SkipsLinesThatAreNotEightBySixteen) {
  // A glyph takes 32 digits. The one good line comes last, so the test passes only if each bad
  // line is skipped without ending the read.
  const ReadFile in =
      text_file("0041:0000000018242442427E42424242000\n"   // one digit short
                "0042:0000007C4242427C424242427C0000000\n" // one too many
                "0043:0000003C424240404040424242423CG0\n"  // not hex
                "0044:00000000000000000000000000000000000000000000000000000000000000\n"
                "zz45:0000000018242442427E424242420000\n"
                "no colon here\n"
                "\n"
                "0046:0000007E404040407C40404040400000\n");
  ASSERT_TRUE(in);
  Ascii16Grid font;
  ASSERT_TRUE(read_hex_ascii(in.get(), font));
  EXPECT_EQ(font.present.count(), 1u);
  EXPECT_TRUE(font.present.test('F' - 0x20));
}

TEST(HexAscii, EmptyInputHasNoGlyph) {
  const ReadFile in = text_file("");
  ASSERT_TRUE(in);
  Ascii16Grid font;
  // The file itself opens and reads well; the reader returns false because it found no glyph.
  EXPECT_FALSE(read_hex_ascii(in.get(), font));
}

std::string gzip(const std::string& data) {
  // The whole input goes through one deflate call, which reports the stream's end only if all the
  // output fits. compressBound gives the worst case for the data, and the 64 bytes more leave room
  // for the gzip header and trailer.
  std::string out(compressBound(uLong(data.size())) + 64, '\0');
  z_stream z{};
  // Adding 16 to the window bits makes zlib write a gzip wrapper instead of its own.
  EXPECT_EQ(deflateInit2(&z, 6, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = uInt(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(out.size());
  EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

TEST_F(TempDir, WholeFileInflatesEveryGzipMember) {
  std::string big(300000, '\0');
  for (size_t i = 0; i < big.size(); ++i)
    big[i] = char((i * 7919) >> 5);
  // Gzip members may simply follow one another in a file. A reader that stopped at the end of the
  // first would return 12 bytes here instead of 300012.
  const std::string path = write("two.gz", gzip("first part, ") + gzip(big));
  std::vector<uint8_t> out;
  std::string why;
  ASSERT_TRUE(read_whole(path, out, why)) << why;
  EXPECT_EQ(std::string(out.begin(), out.end()), "first part, " + big);
}

TEST_F(TempDir, WholeFileWithoutGzipMagicIsReturnedAsIs) {
  // The first byte matches the gzip magic 1F 8B but the second doesn't, so a check of one byte
  // alone would try to inflate this.
  const std::string bytes = std::string("\x1F\x8C plain", 8);
  std::vector<uint8_t> out;
  std::string why;
  ASSERT_TRUE(read_whole(write("plain", bytes), out, why)) << why;
  EXPECT_EQ(std::string(out.begin(), out.end()), bytes);
}

TEST_F(TempDir, WholeFileReportsWhyItFailed) {
  std::vector<uint8_t> out;
  std::string why;
  EXPECT_FALSE(read_whole((dir / "absent").string(), out, why));
  EXPECT_NE(why.find("No such file"), std::string::npos) << why;
  const std::string gz = gzip(std::string(5000, 'x'));
  // The gzip trailer is 8 bytes, so cutting 12 also takes the last 4 of the compressed data. The
  // stream never reaches its end, and this must count as a failure, not as a shorter file.
  EXPECT_FALSE(read_whole(write("short.gz", gz.substr(0, gz.size() - 12)), out, why));
  EXPECT_FALSE(why.empty());
}

} // namespace
} // namespace vpc
