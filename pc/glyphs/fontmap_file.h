// The font map file (VPC_FONTMAP): lines that map font numbers to font files. See fontmap_file.cpp
// for the format.
#pragma once

#include "glyphs/fontmap.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vpc {

struct FontMapLine {
  int number;
  FontLibrary library;
  std::optional<bool> traditional; // as the line says; unset: the catalogue's for the number
  int line;                        // in the file, for messages
};

// Parses TEXT, the contents of the font map file NAME (named in messages); relative font paths
// resolve against BASE. Checks syntax only: the font files are not looked at. Throws SettingsError
// naming the file, the line and the problem.
std::vector<FontMapLine> parse_font_map(std::string_view text, const std::string& name,
                                        const std::filesystem::path& base);

// Throws SettingsError, as parse_font_map does, for the first line whose font file does not exist,
// is not a file or cannot be looked up.
void check_font_files(std::span<const FontMapLine> lines, const std::string& name);

// Reads the font map file PATH, parses it and checks its font files. Throws SettingsError.
std::vector<FontMapLine> read_font_map(const std::string& path);

} // namespace vpc
