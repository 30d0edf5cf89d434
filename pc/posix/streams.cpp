// Streams onto the machine's own calls through the C library's cookie streams (fopencookie):
// stdio calls them as the program reads, writes, seeks and closes, so nothing is left to settle.
#include "platform.h"

#include <cstdio>

namespace vpc::platform {
namespace {

struct Cookie {
  void* cookie;
  StreamCalls calls;
};

// The offset type differs between C libraries; let the cookie table say it.
template <typename Offset> int seek_through(void* c, Offset* offset, int whence) {
  auto* self = static_cast<Cookie*>(c);
  int64_t at = int64_t(*offset);
  const int rc = self->calls.seek(self->cookie, &at, whence);
  if (rc == 0) *offset = Offset(at);
  return rc;
}

} // namespace

std::FILE* open_stream(void* cookie, int, const char* mode, const StreamCalls& calls) {
  auto self = std::make_unique<Cookie>(Cookie{cookie, calls});
  cookie_io_functions_t io{};
  if (calls.read)
    io.read = [](void* c, char* buffer, size_t size) {
      auto* s = static_cast<Cookie*>(c);
      return s->calls.read(s->cookie, buffer, size);
    };
  if (calls.write)
    io.write = [](void* c, const char* buffer, size_t size) {
      auto* s = static_cast<Cookie*>(c);
      return s->calls.write(s->cookie, buffer, size);
    };
  if (calls.seek) io.seek = seek_through;
  io.close = [](void* c) {
    const std::unique_ptr<Cookie> s(static_cast<Cookie*>(c));
    return s->calls.close ? s->calls.close(s->cookie) : 0;
  };
  std::FILE* file = fopencookie(self.get(), mode, io);
  if (file) self.release();
  return file;
}

void close_stream(std::FILE* stream) { std::fclose(stream); }

void settle_streams() {}

} // namespace vpc::platform
