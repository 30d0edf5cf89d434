#include "devices/ports.h"

#include <algorithm>

namespace vpc {

void Ports::on_write(uint16_t port, Write write) {
  const auto it = std::find_if(writes_.begin(), writes_.end(),
                               [port](const auto& w) { return w.first == port; });
  if (it != writes_.end())
    it->second = std::move(write);
  else
    writes_.emplace_back(port, std::move(write));
}

void Ports::write(uint16_t port, uint8_t value) const {
  for (const auto& [at, write] : writes_)
    if (at == port) return write(value);
}

} // namespace vpc
