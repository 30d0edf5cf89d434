#include "posix/command_search.h"

#include "files/folder_path.h"

#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace vpc {
namespace {

std::string absolute(const std::string& path, const std::string& from) {
  return !path.empty() && path[0] == '/' ? path : in_folder(from, path);
}

bool executable_file(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

} // namespace

std::string find_program(const std::string& name, const char* search, const std::string& from) {
  if (name.empty()) return {};
  if (name.find('/') != std::string::npos) return absolute(name, from);
  std::string_view folders = search ? search : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    const size_t colon = folders.find(':');
    const std::string folder(folders.substr(0, colon));
    if (!folder.empty()) {
      const std::string path = absolute(in_folder(folder, name), from);
      if (executable_file(path)) return path;
    }
    if (colon == std::string_view::npos) return {};
    folders.remove_prefix(colon + 1);
  }
}

} // namespace vpc
