// The Windows desktop, always there for a program that runs; SDL2.dll beside the executable.
#include "sdl/desktop.h"

#include "messages/formatted.h"
#include "messages/translation.h"
#include "windows/executable_folder.h"
#include "windows/wide.h"

#include <windows.h>

namespace vpc::window {
namespace {

// The system's words for its last error, in the user's language, without the line's end.
std::string last_error() {
  wchar_t* text = nullptr;
  const DWORD code = GetLastError();
  FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                     FORMAT_MESSAGE_IGNORE_INSERTS,
                 nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string why = text ? windows::narrowed(text) : "error " + std::to_string(code);
  LocalFree(text);
  while (!why.empty() && (why.back() == '\n' || why.back() == '\r' || why.back() == ' '))
    why.pop_back();
  return why;
}

} // namespace

void* open_sdl_library(std::string& why) {
  // By its full path: the folder the program started from is never searched.
  const std::wstring path = windows::executable_folder() + L"\\SDL2.dll";
  if (HMODULE library = LoadLibraryW(path.c_str())) return reinterpret_cast<void*>(library);
  // TRANSLATORS: The system's reason, then the folder the program is in.
  why = formatted(_("SDL2 cannot be loaded (%s); put SDL2.dll in the program's folder (%s)"),
                  last_error().c_str(), windows::narrowed(windows::executable_folder()).c_str());
  return nullptr;
}

void* library_function(void* library, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

bool desktop_present(std::string&) { return true; }

int start_video(const Sdl& sdl) {
  sdl.SetHint(SDL_HINT_VIDEODRIVER, "windows");
  return sdl.InitSubSystem(SDL_INIT_VIDEO);
}

} // namespace vpc::window
