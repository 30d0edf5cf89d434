// A page has no files of its own to write a snapshot or the screen's text to; its canvas is the
// picture, and its script reads the text.
#include "messages/quoted.h"
#include "platform.h"
#include "settings/keyscript.h"
#include "settings/settings.h"

#include <cerrno>

#include <utility>

namespace vpc::platform {

Result<void> write_snapshot(const Frame&, std::FILE*) {
  return Failure{.step = Step::write, .error = ENOSYS, .words = "a web page writes no files"};
}

// A key script's snapshot or screen text would be a file, which a page cannot write: refused at
// power-on, as a bad key script is. The page reads the screen's text through vpc_screen_text
// (screen_text.cpp) instead.
void refuse_unsupported(const Settings&, std::span<const ScriptItem> script) {
  for (const ScriptItem& item : script)
    for (const auto& [word, path] :
         {std::pair<const char*, const std::string&>{"snap:", item.snapshot},
          {"text:", item.screen_text}})
      if (!path.empty())
        throw ScriptError(quote(word + path) +
                          " has no meaning in a web page, which writes no files; leave it out");
}

} // namespace vpc::platform
