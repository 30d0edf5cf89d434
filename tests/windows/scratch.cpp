#include "scratch.h"

#include <fcntl.h>
#include <fstream>
#include <io.h>
#include <iterator>
#include <sstream>
#include <windows.h>

namespace windows_test {

namespace fs = std::filesystem;

Scratch::Scratch() {
  static int n = 0;
  path = fs::temp_directory_path() /
         (L"测试 目录 " + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++n));
  fs::remove_all(path);
  fs::create_directories(path);
}

Scratch::~Scratch() {
  std::error_code ec;
  fs::remove_all(path, ec);
}

std::string utf8(const fs::path& path) {
  const std::u8string s = path.u8string();
  return {s.begin(), s.end()};
}

void write_file(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

int open_file(const fs::path& path) {
  return _wopen(path.wstring().c_str(), _O_RDWR | _O_BINARY | _O_NOINHERIT);
}

int open_folder(const fs::path& path) {
  HANDLE h =
      CreateFileW(path.wstring().c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return -1;
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_RDONLY);
  if (fd < 0) CloseHandle(h);
  return fd;
}

} // namespace windows_test
