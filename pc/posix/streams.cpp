// Streams onto the machine's own calls through the C library's cookie streams (fopencookie):
// stdio calls them as the program reads, writes, seeks and closes, so nothing is left to settle.
#include "platform.h"

#include <cstdio>
#include <memory>
#include <unordered_map>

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

// The open streams' cookies, held here and not only by the stream: a sanitizer's stdio keeps the
// stream's cookie where a leak check does not look. Never destroyed, as a stream left open is
// flushed at exit, after static destructors have run.
std::unordered_map<const Cookie*, std::unique_ptr<Cookie>>& cookies() {
  static auto* open = new std::unordered_map<const Cookie*, std::unique_ptr<Cookie>>;
  return *open;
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
    const auto it = cookies().find(static_cast<const Cookie*>(c));
    const std::unique_ptr<Cookie> s = std::move(it->second);
    cookies().erase(it);
    return s->calls.close ? s->calls.close(s->cookie) : 0;
  };
  std::FILE* file = fopencookie(self.get(), mode, io);
  if (file) cookies()[self.get()] = std::move(self);
  return file;
}

void close_stream(std::FILE* stream) { std::fclose(stream); }

void settle_streams() {}

} // namespace vpc::platform
