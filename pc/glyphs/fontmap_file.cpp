// The font map file. One library a line:
//
//   NUMBER PATH [face=N] [embolden=X] [round=X] [xscale=X] [yscale=X] [shear=X]
//               [traditional|simplified]
//
// NUMBER is a font number 0-255; PATH a font file FreeType opens (TrueType, OpenType, a
// collection), absolute or relative to the map file's directory, in double quotes when it holds
// blanks. face picks a face of a collection (default 0). embolden grows every stroke by X of the
// cell height (-0.1 to 0.1; negative thins), round rounds stroke ends and corners to a radius of X
// of the cell height (0 to 0.05), xscale and yscale stretch the glyph (0.25 to 4), shear
// slants it (-1 to 1; x += shear * y). traditional shows traditional forms of GB2312 hanzi,
// simplified the codes as they are; without either, the catalogue's choice for the number (numbers
// 20-33 are traditional). Blank lines are ignored, and '#' starts a comment outside quotes. A line
// replaces the built-in library of its number entirely; a number may appear once. The whole file's
// syntax is checked before any font file is looked at, so the parser runs without the files.
#include "glyphs/fontmap_file.h"

#include "failures/cause.h"
#include "files/folder_path.h"
#include "messages/formatted.h"
#include "messages/quoted.h"
#include "messages/translation.h"
#include "settings/settings_error.h"
#include "settings/settings_file.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

namespace vpc {
namespace {

constexpr std::string_view kOptions = "face=N embolden=X round=X xscale=X yscale=X shear=X "
                                      "traditional simplified";

class LineError {
public:
  explicit LineError(std::string what) : what_(std::move(what)) {}
  const std::string& what() const { return what_; }

private:
  std::string what_;
};

// Splits LINE into blank-separated tokens; a token may be quoted; '#' ends the line.
std::vector<std::string> tokens(std::string_view line) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    if (c == '#') break;
    if (c == '"') {
      const size_t end = line.find('"', i + 1);
      if (end ==
          std::string_view::npos) // TRANSLATORS: What is wrong with a line of the font map file.
        throw LineError(_("a quote is not closed"));
      out.emplace_back(line.substr(i + 1, end - i - 1));
      i = end + 1;
      if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
        throw LineError(_("a blank must follow the closing quote"));
      continue;
    }
    size_t end = i;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r')
      ++end;
    out.emplace_back(line.substr(i, end - i));
    i = end;
  }
  return out;
}

int integer(std::string_view text, int lo, int hi, std::string_view what) {
  int v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi)
    // TRANSLATORS: What ("font number" or an option's name), its text quoted, the smallest and the
    // largest number.
    throw LineError(formatted(_("%s %s is not a whole number %d-%d"), std::string(what).c_str(),
                              quote(text).c_str(), lo, hi));
  return v;
}

float real(std::string_view text, double lo, double hi, std::string_view what) {
  // strtod, not from_chars: the page's C++ library has no floating-point from_chars. The machine
  // never sets a locale, so the decimal point is '.'; hexadecimal and leading blanks stay refused.
  const std::string copy(text);
  char* end = nullptr;
  const double v = copy.empty() || std::isspace(static_cast<unsigned char>(copy[0])) ||
                           copy.find_first_of("xX") != std::string::npos
                       ? std::nan("")
                       : std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || !(v >= lo && v <= hi)) {
    // TRANSLATORS: An option's name, its text quoted, the smallest and the largest value.
    throw LineError(formatted(_("%s %s is not a number %g to %g"), std::string(what).c_str(),
                              quote(text).c_str(), lo, hi));
  }
  return float(v);
}

SettingsError line_error(const std::string& name, int number, const std::string& what) {
  // TRANSLATORS: The file quoted, the line number, and what is wrong.
  return SettingsError(
      formatted(_("VPC_FONTMAP=%s: line %d: %s"), quote(name).c_str(), number, what.c_str()));
}

FontMapLine parse_line(const std::vector<std::string>& t, const std::filesystem::path& base) {
  if (t.size() < 2) throw LineError(_("expected NUMBER PATH [options]"));
  FontMapLine line{integer(t[0], 0, FontMap::kMaxNumber, _("font number")), {}, std::nullopt, 0};
  if (t[1].empty()) throw LineError(_("the font path is empty"));
  std::filesystem::path path = host_path(t[1]);
  if (path.is_relative()) path = base / path;
  line.library.path = utf8_path(path);

  for (size_t i = 2; i < t.size(); ++i) {
    const std::string_view opt = t[i];
    const size_t eq = opt.find('=');
    const std::string_view key = opt.substr(0, eq);
    const std::string_view value = eq == std::string_view::npos ? "" : opt.substr(eq + 1);
    const bool has_value = eq != std::string_view::npos;
    if (key == "traditional" || key == "simplified") {
      if (has_value) throw LineError(formatted(_("%s takes no value"), quote(key).c_str()));
      line.traditional = key == "traditional";
    } else if (!has_value) {
      // TRANSLATORS: The option quoted, then the options (as written in the file).
      throw LineError(formatted(_("unknown option %s; accepted: %s"), quote(opt).c_str(),
                                std::string(kOptions).c_str()));
    } else if (key == "face") {
      line.library.face = integer(value, 0, 65535, "face");
    } else if (key == "embolden") {
      line.library.embolden = real(value, -0.1, 0.1, "embolden");
    } else if (key == "round") {
      line.library.round = real(value, 0, 0.05, "round");
    } else if (key == "xscale") {
      line.library.xscale = real(value, 0.25, 4, "xscale");
    } else if (key == "yscale") {
      line.library.yscale = real(value, 0.25, 4, "yscale");
    } else if (key == "shear") {
      line.library.shear = real(value, -1, 1, "shear");
    } else {
      throw LineError(formatted(_("unknown option %s; accepted: %s"), quote(key).c_str(),
                                std::string(kOptions).c_str()));
    }
  }
  return line;
}

} // namespace

std::vector<FontMapLine> parse_font_map(std::string_view text, const std::string& name,
                                        const std::filesystem::path& base) {
  std::vector<FontMapLine> out;
  std::map<int, int> seen; // font number -> line number
  size_t pos = 0;
  for (int number = 1;; ++number) {
    const size_t nl = text.find('\n', pos);
    const std::string_view line = text.substr(pos, nl == std::string_view::npos ? nl : nl - pos);
    try {
      if (line.find('\0') != std::string_view::npos) throw LineError(_("holds a NUL byte"));
      const std::vector<std::string> t = tokens(line);
      if (!t.empty()) {
        FontMapLine parsed = parse_line(t, base);
        parsed.line = number;
        if (auto [it, fresh] = seen.emplace(parsed.number, number); !fresh)
          // TRANSLATORS: A font number, and the earlier line that maps it.
          throw LineError(
              formatted(_("font %d is already mapped on line %d"), parsed.number, it->second));
        out.push_back(std::move(parsed));
      }
    } catch (const LineError& e) {
      throw line_error(name, number, e.what());
    }
    if (nl == std::string_view::npos) break;
    pos = nl + 1;
  }
  return out;
}

void check_font_files(std::span<const FontMapLine> lines, const std::string& name) {
  for (const FontMapLine& line : lines) {
    std::error_code ec;
    const std::filesystem::file_status st =
        std::filesystem::status(host_path(line.library.path), ec);
    if (std::filesystem::is_regular_file(st)) continue;
    const std::string file = quote(line.library.path);
    std::string why;
    if (st.type() == std::filesystem::file_type::not_found)
      why = formatted(_("font file %s does not exist"), file.c_str());
    else if (ec)
      // TRANSLATORS: The font file quoted, and the system's reason ("Too many levels of symbolic
      // links"...).
      why = formatted(_("font file %s cannot be looked up: %s"), file.c_str(),
                      cause({.step = Step::identify, .error = ec.value()}).c_str());
    else
      why = formatted(_("font file %s is not a file"), file.c_str());
    throw line_error(name, line.line, why);
  }
}

std::vector<FontMapLine> read_font_map(const std::string& path) {
  const Result<std::string> text = read_settings_file(path);
  if (!text) throw settings_file_refused("VPC_FONTMAP=" + quote(path), text.failure());
  std::vector<FontMapLine> lines = parse_font_map(*text, path, host_path(path).parent_path());
  check_font_files(lines, path);
  return lines;
}

} // namespace vpc
