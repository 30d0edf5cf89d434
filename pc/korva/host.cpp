#include "korva/host.h"

namespace vpc::korva {

Host::Host(Memory& memory, bool resident, bool qj_loaded)
    : resident_(resident), qj_loaded_(qj_loaded) {
  if (!resident) return;
  memory.set_vector(kInterrupt, kSegment, kEntry);
  memory.pokeb(kSegment, 0x104, 'T');
  memory.pokeb(kSegment, 0x105, 'P');
}

void Host::interrupt79(Regs& r) const {
  if (r.ax == 0x0011) r.zf = qj_loaded_;
}

} // namespace vpc::korva
