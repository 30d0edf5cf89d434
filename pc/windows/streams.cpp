// Streams onto the machine's calls where the C library (msvcrt) has no cookie streams, settled as
// the program next calls in (settle_streams):
// - A file's stream is the C library's own, on a second handle of the file: the program's reads,
//   writes and seeks are the library's. Its close is seen once that handle no longer leads to the
//   file, and handed to the calls then: between two of the program's calls nothing else opens.
// - The console's stream writes into a pipe; what is in it is handed to the calls' write. A helper
//   thread empties the pipe into memory meanwhile, so that a long write never waits for a reader.
#include "platform.h"
#include "windows/handles.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <windows.h>

namespace vpc::platform {
namespace {

// Which file a handle leads to: its volume and its index there.
bool file_of(HANDLE h, std::uint64_t& volume, std::uint64_t& index) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(h, &info)) return false;
  volume = info.dwVolumeSerialNumber;
  index = std::uint64_t(info.nFileIndexHigh) << 32 | info.nFileIndexLow;
  return true;
}

struct FileStream {
  std::FILE* file;
  HANDLE second; // the stream's own, closed by the C library with it
  std::uint64_t volume, index;
  void* cookie;
  StreamCalls calls;

  bool closed() const {
    std::uint64_t v, i;
    return !file_of(second, v, i) || v != volume || i != index;
  }
};

class PipeStream {
public:
  PipeStream(std::FILE* file, HANDLE read_end, void* cookie, StreamCalls calls)
      : file_(file), read_end_(read_end), cookie_(cookie), calls_(calls),
        helper_([this](std::stop_token stop) { empty_while(stop); }) {}
  ~PipeStream() {
    helper_.request_stop();
    helper_.join();
    CloseHandle(read_end_);
  }

  std::FILE* file() const { return file_; }

  // What the program wrote, to the calls' write, in the order it was written.
  void settle() {
    std::string bytes;
    {
      const std::lock_guard hold(lock_);
      take_waiting();
      bytes.swap(kept_);
    }
    for (std::string_view rest = bytes; !rest.empty();) {
      const ssize_t n = calls_.write(cookie_, rest.data(), rest.size());
      if (n <= 0) break;
      rest.remove_prefix(size_t(n));
    }
  }

private:
  // Moves what waits in the pipe into KEPT_ (the lock held), without waiting for more.
  void take_waiting() {
    DWORD waiting = 0;
    while (PeekNamedPipe(read_end_, nullptr, 0, nullptr, &waiting, nullptr) && waiting > 0) {
      const size_t at = kept_.size();
      kept_.resize(at + waiting);
      DWORD n = 0;
      if (!ReadFile(read_end_, kept_.data() + at, waiting, &n, nullptr)) n = 0;
      kept_.resize(at + n);
      if (n == 0) break;
    }
  }

  void empty_while(std::stop_token stop) {
    while (!stop.stop_requested()) {
      {
        const std::lock_guard hold(lock_);
        take_waiting();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  std::FILE* file_;
  HANDLE read_end_;
  void* cookie_;
  StreamCalls calls_;
  std::mutex lock_;
  std::string kept_; // read from the pipe, not yet handed over
  std::jthread helper_;
};

std::list<FileStream>& files() {
  static std::list<FileStream> open;
  return open;
}

std::list<PipeStream>& pipes() {
  static std::list<PipeStream> open;
  return open;
}

void count_streams() { streams_to_settle = !files().empty() || !pipes().empty(); }

// MODE in binary: the machine's bytes pass as they are.
std::string binary(const char* mode) {
  std::string m = mode;
  if (m.find('b') == std::string::npos) m += 'b';
  return m;
}

std::FILE* open_file_stream(void* cookie, int fd, const char* mode, const StreamCalls& calls) {
  HANDLE first = windows::handle_of(fd), process = GetCurrentProcess(), second;
  std::uint64_t volume, index;
  if (!first || !file_of(first, volume, index)) {
    errno = EBADF;
    return nullptr;
  }
  if (!DuplicateHandle(process, first, process, &second, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
    errno = windows::errno_of_last_error();
    return nullptr;
  }
  const bool read_only = mode[0] == 'r' && !std::strchr(mode, '+');
  const int crt = _open_osfhandle(intptr_t(second), read_only ? _O_RDONLY : 0);
  if (crt < 0) {
    CloseHandle(second);
    errno = EMFILE;
    return nullptr;
  }
  std::FILE* file = _fdopen(crt, binary(mode).c_str());
  if (!file) {
    _close(crt);
    return nullptr;
  }
  files().push_back({file, second, volume, index, cookie, calls});
  count_streams();
  return file;
}

std::FILE* open_pipe_stream(void* cookie, const StreamCalls& calls) {
  HANDLE read_end, write_end;
  // Not inherited: a process F3 starts writes to the real standard output, not into this.
  if (!CreatePipe(&read_end, &write_end, nullptr, 1 << 16)) {
    errno = windows::errno_of_last_error();
    return nullptr;
  }
  const int crt = _open_osfhandle(intptr_t(write_end), 0);
  if (crt < 0) {
    CloseHandle(read_end);
    CloseHandle(write_end);
    errno = EMFILE;
    return nullptr;
  }
  std::FILE* file = _fdopen(crt, "wb");
  if (!file) {
    _close(crt);
    CloseHandle(read_end);
    return nullptr;
  }
  pipes().emplace_back(file, read_end, cookie, calls);
  count_streams();
  return file;
}

} // namespace

std::FILE* open_stream(void* cookie, int fd, const char* mode, const StreamCalls& calls) {
  return fd >= 0 ? open_file_stream(cookie, fd, mode, calls) : open_pipe_stream(cookie, calls);
}

void close_stream(std::FILE* stream) {
  auto& p = pipes();
  if (const auto it = std::find_if(p.begin(), p.end(), [&](auto& s) { return s.file() == stream; });
      it != p.end()) {
    std::fflush(stream);
    it->settle();
    std::fclose(stream);
    p.erase(it);
    count_streams();
    return;
  }
  auto& f = files();
  const auto it = std::find_if(f.begin(), f.end(), [&](auto& s) { return s.file == stream; });
  std::fclose(stream);
  if (it == f.end()) return;
  const FileStream closed = *it;
  f.erase(it);
  count_streams();
  if (closed.calls.close) closed.calls.close(closed.cookie);
}

void settle_streams() {
  for (PipeStream& p : pipes())
    p.settle();
  auto& f = files();
  for (auto it = f.begin(); it != f.end();) {
    if (!it->closed()) {
      ++it;
      continue;
    }
    const FileStream closed = *it;
    it = f.erase(it);
    if (closed.calls.close) closed.calls.close(closed.cookie);
  }
  count_streams();
}

} // namespace vpc::platform
