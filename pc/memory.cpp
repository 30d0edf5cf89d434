#include "memory.h"

#include <new>

namespace vpc {

Memory::Memory() : ram_(static_cast<uint8_t*>(std::calloc(kSize, 1))) {
  if (!ram_) throw std::bad_alloc();
}

uint16_t Memory::peekw(uint16_t segment, uint16_t offset) const {
  return uint16_t(peekb(segment, offset) | (peekb(segment, uint16_t(offset + 1)) << 8));
}

void Memory::pokew(uint16_t segment, uint16_t offset, uint16_t v) {
  pokeb(segment, offset, uint8_t(v));
  pokeb(segment, uint16_t(offset + 1), uint8_t(v >> 8));
}

void Memory::set_vector(int number, uint16_t segment, uint16_t offset) {
  pokew(0, uint16_t(number * 4), offset);
  pokew(0, uint16_t(number * 4 + 2), segment);
}

void* Memory::allocate(size_t bytes) {
  const uint32_t paragraphs = uint32_t((bytes + 15) / 16);
  if (bytes > kHeapEnd || heap_next_ + paragraphs * 16 > kHeapEnd) return nullptr;
  void* block = ram_.get() + heap_next_;
  heap_next_ += paragraphs * 16;
  return block;
}

} // namespace vpc
