// The terminal's keys, as libtermkey decodes them, described as the PC keys at their places
// (pc_keys.h), with Shift, Ctrl and Alt where the terminal reports them; and the terminal's
// answers that come in among them.
#pragma once

#include "devices/pc_keys.h"

#include <optional>
#include <termkey.h>
#include <vector>

namespace vpc::terminal {

// The PC key of KEY; none when a PC keyboard has no key for it.
std::optional<KeyEvent> describe(const TermKeyKey& key);

// When KEY, as TK decoded it, is the terminal's answer to the question for its primary device
// attributes (CSI ? Pp ; Ps ... c), and no key: the attributes.
std::optional<std::vector<long>> device_attributes(TermKey* tk, const TermKeyKey& key);

} // namespace vpc::terminal
