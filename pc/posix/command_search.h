// Where the command interpreter is, found once at power-on in the folder typovarn started from:
// found later, after the change into the disk's folder, a program of the same name there could
// be run instead.
#pragma once

#include <string>

namespace vpc {

// The absolute path of the program NAME. A name with a slash is the path itself (relative to
// FROM); a bare name is looked for in each folder of SEARCH (PATH's value, colon-separated;
// relative folders against FROM), where it must be an executable file. Empty folders in SEARCH
// are skipped: the shell takes them for the current folder, which is not one to trust here. Empty
// when a bare name is found nowhere.
std::string find_program(const std::string& name, const char* search, const std::string& from);

} // namespace vpc
