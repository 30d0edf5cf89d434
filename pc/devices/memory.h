// The machine's 1 MiB of memory, with the interrupt vector table at 0000:0000 (four bytes a
// vector: offset word, then segment word) and conventional memory handed out in paragraphs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

namespace vpc {

class Memory {
public:
  static constexpr size_t kSize = 1 << 20;
  // Conventional memory that DOS allocation hands out: from 1000:0000 up to the video area.
  static constexpr uint32_t kHeapStart = 0x10000, kHeapEnd = 0xA0000;

  Memory();

  static uint32_t linear(uint16_t segment, uint16_t offset) {
    return ((uint32_t(segment) << 4) + offset) & (kSize - 1);
  }
  uint8_t peekb(uint16_t segment, uint16_t offset) const { return ram_[linear(segment, offset)]; }
  uint16_t peekw(uint16_t segment, uint16_t offset) const;
  void pokeb(uint16_t segment, uint16_t offset, uint8_t v) { ram_[linear(segment, offset)] = v; }
  void pokew(uint16_t segment, uint16_t offset, uint16_t v);
  void set_vector(int number, uint16_t segment, uint16_t offset);

  // A block of BYTES in conventional memory, paragraph aligned, or nullptr when it does not fit.
  void* allocate(size_t bytes);
  // The guest memory from P on that the program may use through P: to the end of the allocated
  // block P lies in, else to the end of the 1 MiB; empty when P is not in this memory at all.
  std::span<uint8_t> reachable(void* p);
  std::span<const uint8_t> reachable(const void* p) const;

private:
  struct Free {
    void operator()(uint8_t* p) const { std::free(p); }
  };
  // From calloc: the system's zeroed pages, resident only once the machine touches them.
  std::unique_ptr<uint8_t[], Free> ram_;
  uint32_t heap_next_ = kHeapStart;
  std::vector<uint32_t> block_ends_; // the end of each block, ascending; they follow each other
};

} // namespace vpc
