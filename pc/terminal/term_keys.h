// The terminal's keys, as libtermkey decodes them, described as the PC keys at their places
// (pc_keys.h), with Shift, Ctrl and Alt where the terminal reports them.
#pragma once

#include "devices/pc_keys.h"

#include <optional>
#include <termkey.h>

namespace vpc::terminal {

// The PC key of KEY; none when a PC keyboard has no key for it.
std::optional<KeyEvent> describe(const TermKeyKey& key);

} // namespace vpc::terminal
