// Descriptors 0, 1 and 2 belong to standard input, output and error. Started with one closed, the
// process would hand its number to the next file it opens, and the messages meant for the
// terminal would land in that file.
#pragma once

namespace vpc {

// Opens /dev/null on each of 0, 1 and 2 that is closed. Call before anything else is opened.
// False when one could not be opened, which leaves running unsafe.
bool open_standard_descriptors();

} // namespace vpc
