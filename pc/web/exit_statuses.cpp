// The exit statuses by name, for the page to read its outcome with (web/page.js): JSON such as
// {"done":0,"refused":2,...}, exported to the page's script.
#include "pc.h"

#include <emscripten.h>
#include <string>

extern "C" EMSCRIPTEN_KEEPALIVE const char* vpc_exit_statuses() {
  static const std::string json = [] {
    using vpc::ExitStatus;
    const std::pair<const char*, ExitStatus> names[] = {
        {"done", ExitStatus::done},
        {"refused", ExitStatus::refused},
        {"keys_ran_out", ExitStatus::keys_ran_out},
        {"snapshot_failed", ExitStatus::snapshot_failed},
        {"failed", ExitStatus::failed},
    };
    std::string out = "{";
    for (const auto& [name, status] : names)
      out += (out.size() > 1 ? "," : "") + std::string("\"") + name +
             "\":" + std::to_string(int(status));
    return out + "}";
  }();
  return json.c_str();
}
