// Where the command interpreter is, found once at power-on in the folder typovarn started from,
// as the POSIX back end finds it: found later, after the change into the disk's folder, a
// program of the same name there could be run instead.
#pragma once

#include <functional>
#include <string>

namespace vpc::windows {

// The absolute path of the program NAME. A name with a folder in it (a \ or /, or a drive) is
// that path, relative to FROM; a bare name is looked for in each folder of SEARCH (PATH's value,
// folders separated by ';', each maybe in double quotes; relative ones against FROM). A name
// without an extension is tried with each of EXTENSIONS (PATHEXT's value, ';'-separated) in
// turn, as the interpreter itself would. IS_FILE tells whether a path is an existing file (not a
// folder). Empty folders in SEARCH are skipped. Empty when a bare name is found nowhere.
std::wstring find_program(const std::wstring& name, const std::wstring& search,
                          const std::wstring& extensions, const std::wstring& from,
                          const std::function<bool(const std::wstring&)>& is_file);

} // namespace vpc::windows
