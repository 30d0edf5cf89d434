// Why a step failed, in the words that end the line a person reads.
#pragma once

#include "failures/failure.h"

#include <string>

namespace vpc {

// FAILURE's own words where it has them; for what is not a file, "it is a FIFO (a named pipe), not
// a file"; else the system's reason for its error.
std::string cause(const Failure& failure);

} // namespace vpc
