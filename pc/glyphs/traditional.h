// Traditional forms for the host's traditional font libraries: the first traditional candidate
// of a simplified hanzi, from a table made at build time from OpenCC's character dictionary.
#pragma once

namespace vpc {

// The traditional form of C; C itself when its form does not change or it is not a GB2312 hanzi.
char32_t traditional_form(char32_t c);

} // namespace vpc
