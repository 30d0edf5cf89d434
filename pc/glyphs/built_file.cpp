#include "glyphs/built_file.h"

#include "platform.h"

namespace vpc {

bool file_stamp(const std::string& path, int64_t& size, int64_t& mtime_ns) {
  const Result<platform::FileStatus> st = platform::status_of(path);
  if (!st || st->kind != FileKind::regular) return false;
  size = int64_t(st->identity.size);
  mtime_ns = st->changed_ns;
  return true;
}

bool still_as_built(const BuiltFile& file, std::string_view path) {
  if (file.path.empty() || file.path != path) return false;
  int64_t size = 0, mtime = 0;
  return file_stamp(std::string(path), size, mtime) && size == file.size && mtime == file.mtime_ns;
}

std::string c_literal(std::string_view s) {
  std::string out(1, '"');
  for (const char c : s) {
    if (c == '"' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  out.push_back('"');
  return out;
}

std::string built_file_source(const std::string& path, std::string_view named) {
  int64_t size = 0, mtime = 0;
  if (path.empty() || !file_stamp(path, size, mtime)) return "{}";
  // Appended, not concatenated: GCC 12 warns falsely about "{" + a temporary string.
  std::string out = "{";
  out += c_literal(named.empty() ? std::string_view(path) : named);
  out += ", " + std::to_string(size) + ", " + std::to_string(mtime) + "}";
  return out;
}

} // namespace vpc
