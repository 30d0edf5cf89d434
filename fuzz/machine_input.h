// The whole-machine fuzz target's input: byte 0 the length of ZEL.COM, byte 1 a disk fault (low
// three bits the step: 0 none, 1 open, 2 read, 3 write, 4 fsync, 5 close; the next three its
// kind: EIO, ENOSPC, EINTR, EFBIG, or a short count of 1 to 4 bytes; bit 6: at every call, not
// only the first; bit 7: another program holds the record's bytes as the run starts), byte 2 the
// outputs (low three bits where the console log goes, the next three the snapshot's, each 0 for
// none or one of the places output_target names), then the file's bytes, then the key script.
#pragma once

#include "pc/devices/disk.h"

#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>

namespace fuzz {

struct MachineInput {
  std::string zel;
  std::optional<vpc::Step> fault_step;
  vpc::DiskFault fault;
  bool forever = false;
  bool held = false;   // the record's bytes are locked by another open for a moment
  int console_log = 0; // 0: none; else output_target(console_log)
  int snapshot = 0;    // the same for VPC_SNAPSHOT
  std::string keys;
};

// The places an output may be aimed at, in the fuzz folder beside ZEL.COM: the file itself, by
// other names and links, a link to nothing, and a plain new file. N: 1 to 7.
inline const char* output_target(int n) {
  static const char* const kTargets[] = {"ZEL.COM",    "zel.com", "sub/../ZEL.COM", "to-zel",
                                         "to-nothing", "hard",    "shot.png"};
  return kTargets[(n - 1) % 7];
}

inline MachineInput split_machine_input(const uint8_t* data, size_t size) {
  MachineInput in;
  if (size < 3) return in;
  const size_t length = data[0];
  const unsigned fault = data[1];
  in.held = fault & 0x80;
  in.console_log = data[2] & 7;
  in.snapshot = (data[2] >> 3) & 7;
  constexpr vpc::Step kSteps[] = {vpc::Step::open, vpc::Step::read, vpc::Step::write,
                                  vpc::Step::commit, vpc::Step::close};
  if ((fault & 7) >= 1 && (fault & 7) <= 5) in.fault_step = kSteps[(fault & 7) - 1];
  constexpr int kErrors[] = {EIO, ENOSPC, EINTR, EFBIG};
  const unsigned kind = (fault >> 3) & 7;
  in.fault = kind < 4 ? vpc::DiskFault{kErrors[kind], 0} : vpc::DiskFault{0, kind - 3};
  // A short count at every call would never end a write; it comes once.
  in.forever = (fault & 0x40) && kind < 4 && kErrors[kind] != EINTR;
  const size_t file = std::min(length, size - 3);
  in.zel.assign(reinterpret_cast<const char*>(data) + 3, file);
  in.keys.assign(reinterpret_cast<const char*>(data) + 3 + file, size - 3 - file);
  return in;
}

} // namespace fuzz
