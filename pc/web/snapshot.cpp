// A page has no files of its own to write a snapshot to; its canvas is the picture.
#include "messages/quoted.h"
#include "platform.h"
#include "settings/keyscript.h"
#include "settings/settings.h"

#include <cerrno>

namespace vpc::platform {

Result<void> write_snapshot(const Frame&, std::FILE*) {
  return Failure{.step = Step::write, .error = ENOSYS, .words = "a web page writes no files"};
}

// A key script's snapshot would be a file, which a page cannot write: refused at power-on, as a
// bad key script is.
void refuse_unsupported(const Settings&, std::span<const ScriptItem> script) {
  for (const ScriptItem& item : script)
    if (!item.snapshot.empty())
      throw ScriptError(quote("snap:" + item.snapshot) +
                        " has no meaning in a web page, which writes no files; leave it out");
}

} // namespace vpc::platform
