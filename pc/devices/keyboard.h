// The keyboard buffer: keystrokes as (character, scan code) pairs, as the BIOS keeps them. An
// extended key has character 0; DOS direct input then hands out 0 and, on the next call, the scan
// code.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

namespace vpc {

struct KeyStroke {
  uint8_t ch = 0;
  uint8_t scan = 0;
  bool operator==(const KeyStroke&) const = default;
};

class Keyboard {
public:
  void push(KeyStroke k) { buffer_.push_back(k); }
  bool ready() const { return scan_pending_.has_value() || !buffer_.empty(); }
  // The next byte of DOS direct input, or nothing when no key is waiting.
  std::optional<uint8_t> next_byte();

private:
  std::deque<KeyStroke> buffer_;
  std::optional<uint8_t> scan_pending_;
};

} // namespace vpc
