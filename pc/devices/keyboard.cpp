#include "devices/keyboard.h"

namespace vpc {

std::optional<uint8_t> Keyboard::next_byte() {
  if (scan_pending_) {
    const uint8_t s = *scan_pending_;
    scan_pending_.reset();
    return s;
  }
  if (buffer_.empty()) return std::nullopt;
  const KeyStroke k = buffer_.front();
  buffer_.pop_front();
  if (k.ch == 0) scan_pending_ = k.scan;
  return k.ch;
}

} // namespace vpc
