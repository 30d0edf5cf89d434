// What a path leads to when it is not a regular file, as a user would say it.
#pragma once

namespace vpc {

// "a FIFO (a named pipe)", "a character device", ... for the S_IFMT bits TYPE.
const char* file_kind(unsigned type);

} // namespace vpc
