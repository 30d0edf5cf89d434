// The fuzz targets' seed inputs are valid inputs of their parsers, so each search starts deep in
// the parser instead of at its first refusal.
#include "fuzz/machine_input.h"
#include "pc/glyphs/fontmap_file.h"
#include "pc/qj/sequence.h"
#include "pc/settings/keyscript.h"
#include "pc/settings/settings.h"
#include "pc/settings/settings_error.h"
#include "support/case_name.h"
#include "support/text.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace vpc {
namespace {

namespace fs = std::filesystem;

struct Corpus {
  const char* name;                                       // fuzz/corpus/NAME
  std::function<std::string(const std::string&)> problem; // empty when the seed is accepted
};

template <typename E, typename F> std::string refusal(F parse) {
  try {
    parse();
    return "";
  } catch (const E& e) {
    return e.what();
  }
}

void PrintTo(const Corpus& c, std::ostream* os) { *os << c.name; }

class FuzzSeeds : public ::testing::TestWithParam<Corpus> {};

TEST_P(FuzzSeeds, AreAcceptedByTheirParser) {
  const fs::path dir = fs::path(TYPOVARN_SOURCE_DIR) / "fuzz" / "corpus" / GetParam().name;
  ASSERT_TRUE(fs::is_directory(dir)) << dir;
  bool any = false;
  for (const fs::directory_entry& seed : fs::directory_iterator(dir)) {
    const std::string bytes = read_file(seed.path());
    EXPECT_FALSE(bytes.empty()) << seed.path() << " is empty";
    EXPECT_EQ(GetParam().problem(bytes), "") << seed.path();
    any = true;
  }
  EXPECT_TRUE(any) << dir << " holds no seed";
}

INSTANTIATE_TEST_SUITE_P(
    Targets, FuzzSeeds,
    ::testing::Values(
        // The syntax step only: the seeds name font files of no particular machine.
        Corpus{"fontmap",
               [](const std::string& b) {
                 return refusal<SettingsError>(
                     [&] { return parse_font_map(b, "seed", "/usr/share/fonts"); });
               }},
        Corpus{"keyscript",
               [](const std::string& b) {
                 return refusal<ScriptError>([&] { return parse_key_script(b); });
               }},
        // A ZEL.COM as long as byte 0 says, and a key script the machine takes.
        Corpus{"machine",
               [](const std::string& b) {
                 const auto in = fuzz::split_machine_input(
                     reinterpret_cast<const uint8_t*>(b.data()), b.size());
                 if (in.zel.size() < 2 || size_t(uint8_t(b[0])) != in.zel.size())
                   return std::string("the file is cut short");
                 return refusal<ScriptError>([&] { return parse_key_script(in.keys); });
               }},
        Corpus{"sequence",
               [](const std::string& b) {
                 return qj::parse_sequence(b) ? std::string() : "not a display sequence";
               }}),
    support::case_name);

} // namespace
} // namespace vpc
