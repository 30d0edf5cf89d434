// What a path leads to when it is not a regular file, as a user would say it.
#pragma once

#include "failures/failure.h"

namespace vpc {

// "a FIFO (a named pipe)", "a character device", ... for TYPE.
const char* file_kind(FileKind type);

} // namespace vpc
