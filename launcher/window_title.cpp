#include "launcher/window_title.h"

#include "pc/files/folder_path.h"

namespace launcher {

std::string window_title(const vpc::RunReport& r) {
  if (!r.opened) return "typovarn";
  return "typovarn \u2014 " + vpc::in_folder(r.folder, *r.opened);
}

} // namespace launcher
