// The PC's I/O ports: each device, as it is attached, registers what a byte written to each port
// it decodes does, as a PC's cards answer their own addresses. A write to a port that no device
// answers goes nowhere.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace vpc {

class Ports {
public:
  using Write = std::function<void(uint8_t value)>;

  // WRITE answers PORT from now on, in place of whatever answered it before.
  void on_write(uint16_t port, Write write);
  void write(uint16_t port, uint8_t value) const;

private:
  std::vector<std::pair<uint16_t, Write>> writes_; // a handful: searched in turn
};

} // namespace vpc
