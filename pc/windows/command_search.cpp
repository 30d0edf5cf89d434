#include "windows/command_search.h"

#include <string_view>
#include <vector>

namespace vpc::windows {
namespace {

bool separator(wchar_t c) { return c == L'\\' || c == L'/'; }

// Absolute: a drive and a separator (C:\), or a network path (\\server). A path that starts with
// a separator alone (\dos) is on FROM's drive.
std::wstring absolute(const std::wstring& path, const std::wstring& from) {
  if (path.size() >= 3 && path[1] == L':' && separator(path[2])) return path;
  if (path.size() >= 2 && separator(path[0]) && separator(path[1])) return path;
  if (!path.empty() && separator(path[0]))
    return (from.size() >= 2 && from[1] == L':' ? from.substr(0, 2) : L"") + path;
  if (from.empty()) return path;
  return from + (separator(from.back()) ? L"" : L"\\") + path;
}

std::vector<std::wstring> split(std::wstring_view list) {
  std::vector<std::wstring> items;
  while (true) {
    const size_t semicolon = list.find(L';');
    std::wstring_view item = list.substr(0, semicolon);
    if (item.size() >= 2 && item.front() == L'"' && item.back() == L'"')
      item = item.substr(1, item.size() - 2);
    if (!item.empty()) items.emplace_back(item);
    if (semicolon == std::wstring_view::npos) return items;
    list.remove_prefix(semicolon + 1);
  }
}

// A dot in the last part of the name, not in a folder's.
bool has_extension(const std::wstring& name) {
  const size_t dot = name.rfind(L'.');
  const size_t folder = name.find_last_of(L"\\/:");
  return dot != std::wstring::npos && dot + 1 < name.size() &&
         (folder == std::wstring::npos || dot > folder);
}

} // namespace

std::wstring find_program(const std::wstring& name, const std::wstring& search,
                          const std::wstring& extensions, const std::wstring& from,
                          const std::function<bool(const std::wstring&)>& is_file) {
  if (name.empty()) return {};
  const bool in_folder = name.find_first_of(L"\\/:") != std::wstring::npos;
  std::vector<std::wstring> names{name};
  if (!has_extension(name)) {
    names.clear();
    for (const std::wstring& extension : split(extensions))
      names.push_back(name + extension);
  }
  if (in_folder) {
    for (const std::wstring& n : names)
      if (is_file(absolute(n, from))) return absolute(n, from);
    // As given, for the cause the start's failure names.
    return absolute(name, from);
  }
  for (const std::wstring& folder : split(search))
    for (const std::wstring& n : names) {
      const std::wstring path = absolute(absolute(n, folder), from);
      if (is_file(path)) return path;
    }
  return {};
}

} // namespace vpc::windows
