// Snapshots: the screen as a palette PNG of the mode's size, pixel value = colour index, the
// palette holding each index's current DAC colour widened to 8 bits.
#pragma once

#include "vga.h"

#include <string>

namespace vpc {

// False, with errno-style detail in WHY, when the file could not be written.
bool write_snapshot(const Vga& vga, const std::string& path, std::string& why);

} // namespace vpc
