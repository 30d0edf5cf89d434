// Names of value-parameterised tests made from their cases' descriptions (`what`), as gtest
// allows only letters, digits and underscores.
#pragma once

#include <cctype>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace support {

struct CaseName {
  template <typename T> std::string operator()(const testing::TestParamInfo<T>& info) const {
    std::string out;
    for (const char c : std::string_view(info.param.what))
      out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return out;
  }
};

inline constexpr CaseName case_name{};

} // namespace support
