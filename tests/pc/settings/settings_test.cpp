// The machine's settings from the environment: values in any case, refusals that name the
// variable, the value and what is accepted.
#include "pc/settings/settings.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// The tests go through this one helper, which lets a map stand in for the environment: each case
// becomes a one-entry map, and vpc::read_settings asks the lambda for variables by name. A name
// the map lacks answers nullptr, which keeps an unset variable apart from one set to the empty
// string. The pointers handed out belong to ENV, which lives until the call returns. A refused
// value leaves here as a vpc::SettingsError.
vpc::Settings read(const std::map<std::string, std::string>& env) {
  return vpc::read_settings([&](const char* name) -> const char* {
    const auto it = env.find(name);
    return it == env.end() ? nullptr : it->second.c_str();
  });
}

TEST(Settings, ValuesAreAcceptedInAnyCase) {
  struct Case {
    const char* name;
    const char* value;
    // A plain function pointer is enough, since lambdas without captures convert to it; each row
    // can then test its own field.
    bool (*holds)(const vpc::Settings&);
  };
  const Case cases[] = {
      {"VPC_DISPLAY", "HEADLESS",
       [](const vpc::Settings& s) { return s.display == vpc::DisplayKind::headless; }},
      {"VPC_DISPLAY", "Window",
       [](const vpc::Settings& s) { return s.display == vpc::DisplayKind::window; }},
      {"VPC_DISPLAY", "Terminal",
       [](const vpc::Settings& s) { return s.display == vpc::DisplayKind::terminal; }},
      {"VPC_TERMINAL", "Pixels",
       [](const vpc::Settings& s) { return s.terminal == vpc::TerminalMode::pixels; }},
      {"VPC_TERMINAL", "TEXT",
       [](const vpc::Settings& s) { return s.terminal == vpc::TerminalMode::text; }},
      {"VPC_ADAPTER", "EGA", [](const vpc::Settings& s) { return s.adapter == vpc::Adapter::ega; }},
      {"VPC_ADAPTER", "Hercules",
       [](const vpc::Settings& s) { return s.adapter == vpc::Adapter::hercules; }},
      {"VPC_ADAPTER", "vGa", [](const vpc::Settings& s) { return s.adapter == vpc::Adapter::vga; }},
      {"VPC_HOST", "OFF", [](const vpc::Settings& s) { return !s.host; }},
      {"VPC_HOST", "On", [](const vpc::Settings& s) { return s.host; }},
      {"VPC_QJ", "Off", [](const vpc::Settings& s) { return !s.qj; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "=" + c.value);
    EXPECT_TRUE(c.holds(read({{c.name, c.value}})));
  }
}

TEST(Settings, RefusalNamesTheVariableTheValueAndTheChoices) {
  struct Case {
    const char* name;
    const char* value;
    const char* accepted;
  };
  // The value must match whole: "vga " with its trailing blank is refused, an empty value is
  // refused rather than read as unset, and 0 is just below the scale's range.
  const Case cases[] = {
      {"VPC_DISPLAY", "windowed", "window, headless or terminal"},
      {"VPC_TERMINAL", "sixel", "auto, text or pixels"},
      {"VPC_ADAPTER", "vga ", "vga, ega or hercules"},
      {"VPC_HOST", "yes", "on or off"},
      {"VPC_QJ", "", "on or off"},
      {"VPC_SCALE", "0", "a whole number 1 to 8"},
      {"VPC_SNAPSHOT", "", "a path"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "=" + c.value);
    try {
      read({{c.name, c.value}});
      // Reached only if read() returned, so a value wrongly taken fails the test instead of
      // passing unnoticed.
      ADD_FAILURE() << "accepted";
    } catch (const vpc::SettingsError& e) {
      EXPECT_EQ(std::string(e.what()),
                std::string(c.name) + "='" + c.value + "' is not accepted; use " + c.accepted);
    }
  }
}

} // namespace
