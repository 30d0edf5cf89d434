// Names of value-parameterised cases, which ctest lists and filters by: a case is named by what
// gtest prints of it (its PrintTo, which failures show too), as gtest allows only letters, digits
// and underscores. A case without a printer would be named by its bytes, heap addresses included.
#pragma once

#include <cctype>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace support {

// TEXT as a test name: letters and digits kept, each run of anything else one underscore, none at
// either end.
inline std::string test_name(std::string_view text) {
  std::string out;
  for (const char c : text)
    if (std::isalnum(static_cast<unsigned char>(c)))
      out += c;
    else if (!out.empty() && out.back() != '_')
      out += '_';
  if (!out.empty() && out.back() == '_') out.pop_back();
  return out;
}

struct CaseName {
  template <typename T> std::string operator()(const testing::TestParamInfo<T>& info) const {
    return test_name(testing::PrintToString(info.param));
  }
};

inline constexpr CaseName case_name{};

} // namespace support
