// The one list of font packages (dist/font-packages) covers every font file the machine reads on
// this Debian system: each catalogue font without texlive, each fallback and the text cells'
// fonts belongs to a package the list names, so that the package's dependencies bring them all.
#include "pc/glyphs/bitmap16.h"
#include "pc/glyphs/font_root.h"
#include "pc/glyphs/fontmap.h"
#include "support/child_process.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>

namespace vpc {
namespace {

std::set<std::string> listed_packages() {
  std::ifstream in(std::filesystem::path(TYPOVARN_SOURCE_DIR) / "dist" / "font-packages");
  std::set<std::string> names;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    names.insert(line.substr(0, line.find(' ')));
  }
  return names;
}

// The package dpkg says the file came from, or empty.
std::string package_of(const std::string& path) {
  const RunResult r = run_program({"dpkg-query", "-S", path}, "/", {});
  if (r.status != 0) return {};
  return r.out.substr(0, r.out.find(':'));
}

TEST(FontPackages, ListNamesThePackageOfEveryFontTheMachineReads) {
  if (!on_path("dpkg-query")) GTEST_SKIP() << "dpkg-query is not installed";
  const std::set<std::string> listed = listed_packages();
  ASSERT_FALSE(listed.empty());
  const std::string root = "/usr/share";
  std::set<std::string> files;
  const auto catalogue = catalogue_under(root, false);
  for (const CatalogueEntry& e : catalogue)
    files.insert(e.library.path);
  const FontMap map(std::nullopt, catalogue, root);
  for (bool traditional : {false, true})
    for (const FontFile& f : map.fallbacks(traditional))
      files.insert(f.path);
  files.insert(font_path(root, Bitmap16::Sources::kHanzi));
  files.insert(font_path(root, Bitmap16::Sources::kAscii));
  for (const std::string& file : files) {
    const std::string package = package_of(file);
    ASSERT_FALSE(package.empty()) << file << " belongs to no installed package";
    EXPECT_TRUE(listed.contains(package))
        << file << " comes from " << package << ", which dist/font-packages does not name";
  }
}

TEST(FontPackages, TheTextCellsFontsLinesNameTheirFilesPackages) {
  if (!on_path("dpkg-query")) GTEST_SKIP() << "dpkg-query is not installed";
  const std::set<std::string> listed = listed_packages();
  const std::string root = "/usr/share";
  for (const auto& [file, package] :
       {std::pair{Bitmap16::Sources::kHanzi, Bitmap16::Sources::kHanziPackage},
        std::pair{Bitmap16::Sources::kAscii, Bitmap16::Sources::kAsciiPackage}}) {
    SCOPED_TRACE(file);
    EXPECT_TRUE(listed.contains(package)) << package << " is not in dist/font-packages";
    EXPECT_EQ(package_of(font_path(root, file)), package);
  }
}

} // namespace
} // namespace vpc
