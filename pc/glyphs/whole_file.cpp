#include "glyphs/whole_file.h"

#include "platform.h"

#include <algorithm>
#include <cerrno>
#include <zlib.h>

namespace vpc {

Result<ReadFile> open_for_reading(const std::string& path) {
  Result<OpenFontFile> font = open_font_file(path);
  if (!font) return font.failure();
  ReadFile file(platform::stream_of(font->fd.get(), "rb"), &std::fclose);
  if (!file) return errno_failure(Step::open);
  font->fd.release();
  return file;
}

namespace {

Result<std::vector<uint8_t>> read_raw(std::FILE* in) {
  std::vector<uint8_t> out;
  uint8_t chunk[1 << 16];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, in)) > 0)
    out.insert(out.end(), chunk, chunk + n);
  if (std::ferror(in)) return errno_failure(Step::read);
  return out;
}

bool is_gzip(const std::vector<uint8_t>& data) {
  return data.size() >= 18 && data[0] == 0x1F && data[1] == 0x8B;
}

// The compressed data is no good, for WHY.
Failure damaged(std::string why) { return {.step = Step::decode, .words = std::move(why)}; }

Result<std::vector<uint8_t>> inflate_gzip(const std::vector<uint8_t>& in) {
  // The trailer holds the last member's size modulo 4 GiB: a good first guess, trusted no further.
  const size_t t = in.size() - 4;
  const size_t hint =
      size_t(in[t]) | size_t(in[t + 1]) << 8 | size_t(in[t + 2]) << 16 | size_t(in[t + 3]) << 24;
  std::vector<uint8_t> out(std::clamp<size_t>(hint, 4096, std::max<size_t>(in.size() * 64, 4096)));

  z_stream z{};
  if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) return damaged("zlib could not start");
  std::unique_ptr<z_stream, int (*)(z_stream*)> end(&z, &inflateEnd);
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = uInt(in.size());
  size_t produced = 0;
  for (;;) {
    if (produced == out.size()) out.resize(out.size() * 2);
    z.next_out = out.data() + produced;
    z.avail_out = uInt(std::min<size_t>(out.size() - produced, 1u << 30));
    const uInt room = z.avail_out;
    const int rc = inflate(&z, Z_NO_FLUSH);
    produced += room - z.avail_out;
    if (rc == Z_STREAM_END) {
      if (z.avail_in == 0) break;
      inflateReset(&z); // another member follows
      continue;
    }
    if (rc == Z_OK) continue;
    if (rc == Z_BUF_ERROR && z.avail_out == 0) continue;
    return damaged(rc == Z_BUF_ERROR
                       ? "the compressed data ends early"
                       : std::string("the compressed data is damaged") +
                             (z.msg ? std::string(" (") + z.msg + ")" : std::string()));
  }
  out.resize(produced);
  return out;
}

} // namespace

Result<std::vector<uint8_t>> read_whole_file(std::FILE* in) {
  Result<std::vector<uint8_t>> raw = read_raw(in);
  if (!raw || !is_gzip(*raw)) return raw;
  return inflate_gzip(*raw);
}

} // namespace vpc
