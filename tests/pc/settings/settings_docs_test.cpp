// The settings as the READMEs (English and Simplified Chinese) and the manual tell them, against
// the machine's one table: every setting in its place with its choices, none that the machine
// lacks, and the page's URL parameters as the README lists them.
#include "pc/settings/settings.h"

#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> lines_of(const std::string& relative) {
  std::ifstream in(std::string(TYPOVARN_SOURCE_DIR) + "/" + relative);
  EXPECT_TRUE(in) << relative;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

std::vector<std::string> choices_of(const vpc::SettingRow& row) {
  std::vector<std::string> out;
  if (row.kind != vpc::SettingKind::choice) return out;
  std::stringstream words{std::string(row.usage)};
  for (std::string w; std::getline(words, w, '|');)
    out.push_back(w);
  return out;
}

// S in backquotes, as the README writes names and values.
std::string backquoted(std::string_view s) {
  std::string out(1, '`');
  out.append(s).push_back('`');
  return out;
}

struct Documented {
  std::string variable, values;
};

std::vector<std::string> names(const std::vector<Documented>& rows) {
  std::vector<std::string> out;
  for (const Documented& d : rows)
    out.push_back(d.variable);
  return out;
}

std::vector<std::string> table_names() {
  std::vector<std::string> out;
  for (const vpc::SettingRow& row : vpc::settings_table())
    out.emplace_back(row.variable);
  return out;
}

// A README's table rows: | `VPC_X` | values | default | meaning |
std::vector<Documented> readme_rows(const std::string& readme) {
  static const std::regex row(R"(^\| `(VPC_[A-Z_]+)` \| ([^|]*) \|)");
  std::vector<Documented> out;
  for (const std::string& line : lines_of(readme))
    if (std::smatch m; std::regex_search(line, m, row)) out.push_back({m[1], m[2]});
  return out;
}

// The manual's ENVIRONMENT items: a .TP followed by .BR VPC_X = a | b, or .BI VPC_X= placeholder.
std::vector<Documented> manual_rows() {
  static const std::regex item(R"(^\.B[IR]? (VPC_[A-Z_]+) ?=(.*)$)");
  const std::vector<std::string> lines = lines_of("doc/typovarn.1");
  std::vector<Documented> out;
  bool environment = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].starts_with(".SH")) environment = lines[i] == ".SH ENVIRONMENT";
    if (!environment || i == 0 || lines[i - 1] != ".TP") continue;
    if (std::smatch m; std::regex_search(lines[i], m, item)) out.push_back({m[1], m[2]});
  }
  return out;
}

TEST(SettingsDocs, TheReadmeTablesHaveEverySettingWithItsChoices) {
  for (const char* readme : {"README.md", "README.zh-CN.md"}) {
    SCOPED_TRACE(readme);
    const std::vector<Documented> rows = readme_rows(readme);
    ASSERT_EQ(names(rows), table_names());
    for (size_t i = 0; i < rows.size(); ++i)
      for (const std::string& choice : choices_of(vpc::settings_table()[i]))
        EXPECT_NE(rows[i].values.find(backquoted(choice)), std::string::npos)
            << rows[i].variable << " lacks " << choice << " in: " << rows[i].values;
  }
}

TEST(SettingsDocs, TheManualHasEverySettingWithItsChoices) {
  const std::vector<Documented> rows = manual_rows();
  ASSERT_EQ(names(rows), table_names());
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::vector<std::string> choices = choices_of(vpc::settings_table()[i]);
    if (choices.empty()) continue;
    // ".BR VPC_X = a | b": the words between the bars.
    std::vector<std::string> listed;
    std::stringstream words(rows[i].values);
    for (std::string w; words >> w;)
      if (w != "|") listed.push_back(w);
    EXPECT_EQ(listed, choices) << rows[i].variable;
  }
}

TEST(SettingsDocs, TheReadmeNamesThePagesParametersAndNoOthers) {
  std::string readme;
  for (const std::string& line : lines_of("README.md"))
    readme += line + "\n";
  const size_t start = readme.find("Settings are URL parameters");
  ASSERT_NE(start, std::string::npos);
  const std::string paragraph = readme.substr(start, readme.find("\n\n", start) - start);
  for (const vpc::SettingRow& row : vpc::settings_table()) {
    const std::string named = backquoted(vpc::page_parameter(row));
    EXPECT_EQ(paragraph.find(named) != std::string::npos, row.page)
        << named
        << (row.page ? " is a URL parameter the README leaves out"
                     : " is not a URL parameter, yet the README names it");
  }
}

} // namespace
