// What a path leads to when it is not a regular file, as a user would say it.
#pragma once

#include <string>

namespace vpc {

// "a FIFO (a named pipe)", "a character device", ... for the S_IFMT bits TYPE.
const char* file_kind(unsigned type);

// Why a file was not opened: the system's reason for ERROR, or, with no error, "it is a FIFO (a
// named pipe), not a file" for the S_IFMT bits TYPE of what opened.
std::string refusal_reason(int error, unsigned type);

} // namespace vpc
