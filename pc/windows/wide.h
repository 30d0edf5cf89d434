// Text between the machine's UTF-8 and the UTF-16 of Windows's wide functions.
#pragma once

#include <string>
#include <string_view>

namespace vpc::windows {

// UTF8 as UTF-16; bytes that are not UTF-8 become U+FFFD.
std::wstring widened(std::string_view utf8);
// UTF16 as UTF-8; a lone surrogate becomes U+FFFD.
std::string narrowed(std::wstring_view utf16);

} // namespace vpc::windows
