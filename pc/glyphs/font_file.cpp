#include "glyphs/font_file.h"

#include "platform.h"

namespace vpc {

FontDescriptor::~FontDescriptor() {
  if (fd_ >= 0) platform::close(fd_);
}

Result<OpenFontFile> open_font_file(const std::string& path) {
  // An open that waited would wait on a FIFO for a writer; a regular file reads the same either
  // way.
  const Result<int> opened = platform::open_file(path);
  if (!opened) return opened.failure();
  FontDescriptor fd(*opened);
  const Result<platform::FileStatus> st = platform::status(fd.get());
  if (!st) return st.failure();
  if (st->kind != FileKind::regular) return not_a_file(Step::identify, {}, st->kind);
  return OpenFontFile{std::move(fd), st->identity.size};
}

} // namespace vpc
