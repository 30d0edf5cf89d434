// A refused setting: what reading the settings, and the files they name, throws, its message
// naming the variable, the value and what is accepted.
#pragma once

#include <stdexcept>

namespace vpc {

struct SettingsError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

} // namespace vpc
