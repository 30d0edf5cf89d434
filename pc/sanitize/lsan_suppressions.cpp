// Compiled into sanitizer builds only. libdbus keeps its connection for the life of the process by
// design, and SDL 2.26 never shuts it down; without this a sanitized build reports it, and fails,
// at every exit after a window. A titled window leaves a small allocation of Xlib behind in
// the same way. glibc's newlocale (the translations ask it for the user's codeset) never frees
// its copy of LOCPATH, which the translation tests set; glibc has no frame pointers, so its
// argz helper is the one frame of that allocation there is to name.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\nleak:libX11.so\nleak:__argz_add_sep\n";
}
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
