// Key scripts are outside bytes (VPC_KEYS, or the file it names): the parser must turn any of them
// into keys or a ScriptError, never crash, hang or run out of memory, and never hand back more
// keys than its cap.
#include "pc/settings/keyscript.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The parser caps what a script expands to; long inputs only slow the search down.
  if (size > 64 * 1024) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const auto items = vpc::parse_key_script(text);
    if (items.size() > 1000000) __builtin_trap();
    for (const auto& item : items) {
      // A key is never the empty stroke; a request for an output is for one, and carries no key.
      const int outputs = !item.snapshot.empty() + !item.screen_text.empty();
      if (outputs > 1 || (outputs == 0) == (item.key == vpc::KeyStroke{})) __builtin_trap();
    }
  } catch (const vpc::ScriptError&) {
  }
  vpc::KeyStroke k;
  if (vpc::key_by_name(text, k) && k == vpc::KeyStroke{}) __builtin_trap();
  return 0;
}
