// What the Windows tests share: a scratch folder under the user's temporary folder, named with
// hanzi and a space as users' folders are; files in it; descriptors for a file and for a folder
// as the machine holds them (a handle wrapped by _open_osfhandle).
#pragma once

#include <filesystem>
#include <string>

namespace windows_test {

// A fresh folder, removed with all in it at the end of its scope.
struct Scratch {
  Scratch();
  ~Scratch();
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  std::filesystem::path path;
};

// PATH in UTF-8, as the machine's narrow strings are.
std::string utf8(const std::filesystem::path& path);

void write_file(const std::filesystem::path& path, const std::string& bytes);
// The file's bytes; empty when it cannot be read.
std::string read_file(const std::filesystem::path& path);

// A descriptor of PATH opened for reading and writing, or of a folder open as one; -1 on failure.
int open_file(const std::filesystem::path& path);
int open_folder(const std::filesystem::path& path);

} // namespace windows_test
