// The folder the running executable is in: where its catalogues, its fonts and SDL2.dll are.
#pragma once

#include <string>

namespace vpc::windows {

// The folder's path (no separator at its end); empty when Windows cannot tell it.
const std::wstring& executable_folder();

} // namespace vpc::windows
