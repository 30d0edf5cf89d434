#include "glyphs/traditional.h"

#include "glyphs/gb2312_tables.h"

#include <algorithm>

namespace vpc {

char32_t traditional_form(char32_t c) {
  const auto& forms = tables::traditional;
  const auto it = std::lower_bound(forms.begin(), forms.end(), c,
                                   [](const auto& f, char32_t v) { return f.simplified < v; });
  return it != forms.end() && it->simplified == c ? it->traditional : c;
}

} // namespace vpc
