// The resident host system: the tag "TP" at offsets 0x104 and 0x105 of the segment that interrupt
// vector 79h names, and interrupt 79h, whose function 0011h sets the zero flag when the
// special-display program is loaded.
#pragma once

#include "devices/memory.h"
#include "pc.h"

namespace vpc::korva {

// The host's resident segment.
inline constexpr uint16_t kSegment = 0xC800;
inline constexpr uint16_t kEntry = 0x0100;

class Host {
public:
  static constexpr int kInterrupt = 0x79; // its vector names the resident segment

  Host(Memory& memory, bool resident, bool qj_loaded);
  bool resident() const { return resident_; }
  void interrupt79(Regs& r) const;

private:
  bool resident_;
  bool qj_loaded_;
};

} // namespace vpc::korva
