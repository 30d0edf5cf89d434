// A file as the build found it. Tables made at build time from the build machine's fonts stand in
// for a font file only while the file at that path is still the one they were made from: the same
// size and the same time of last change.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vpc {

struct BuiltFile {
  std::string_view path; // empty: the build had no such file, and made no table
  int64_t size = -1;
  int64_t mtime_ns = 0;
};

// The size and time of last change of the file at PATH; false when there is none.
bool file_stamp(const std::string& path, int64_t& size, int64_t& mtime_ns);

// True when PATH is FILE's path and the file there is as the build found it.
bool still_as_built(const BuiltFile& file, std::string_view path);

// S as a C++ string literal, for a generated source.
std::string c_literal(std::string_view s);

// A definition of the file at PATH as it is now (or of none) for a generated source, named NAMED
// when the machine that uses the source finds it there instead.
std::string built_file_source(const std::string& path, std::string_view named = {});

} // namespace vpc
