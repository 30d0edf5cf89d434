// SDL's key events described as the PC keys at their places (pc_keys.h), with their modifiers.
#pragma once

#include "devices/pc_keys.h"

#include <SDL.h>

namespace vpc {

// A key is known by its place (its scan code), except that a character key is the key the
// layout's character names (so Ctrl+C is the key labelled C), when a PC keyboard has that key.
KeyEvent describe(const SDL_KeyboardEvent& key);

} // namespace vpc
