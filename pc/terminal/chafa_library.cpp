#include "terminal/chafa_library.h"

#include "messages/formatted.h"
#include "messages/translation.h"

#include <dlfcn.h>

namespace vpc::terminal {

const Chafa* load_chafa(std::string& why) {
  static Chafa chafa;
  static const Chafa* loaded = nullptr;
  static std::string failed;
  if (loaded || !failed.empty()) {
    why = failed;
    return loaded;
  }
  // GLib's functions come through chafa's handle, which searches what chafa itself links.
  void* handle = dlopen("libchafa.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* error = dlerror();
    // TRANSLATORS: The loader's reason, in English, follows.
    why = failed = formatted(_("libchafa0 cannot be loaded (%s)"), error ? error : "");
    return nullptr;
  }
#define VPC_CHAFA_LOAD(name)                                                                       \
  chafa.name = reinterpret_cast<decltype(chafa.name)>(dlsym(handle, #name));                       \
  if (!chafa.name) {                                                                               \
    why = failed = formatted(_("libchafa0 lacks %s"), #name);                                      \
    return nullptr;                                                                                \
  }
  VPC_CHAFA_FUNCTIONS(VPC_CHAFA_LOAD)
#undef VPC_CHAFA_LOAD
  return loaded = &chafa;
}

} // namespace vpc::terminal
