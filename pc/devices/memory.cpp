#include "devices/memory.h"

#include <algorithm>
#include <new>
#include <utility>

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
  block_ends_.push_back(heap_next_);
  return block;
}

std::span<const uint8_t> Memory::reachable(const void* p) const {
  // Compared as addresses: a pointer from elsewhere is not ordered with this array.
  const auto begin = reinterpret_cast<uintptr_t>(ram_.get()), at = reinterpret_cast<uintptr_t>(p);
  if (at < begin || at >= begin + kSize) return {};
  const uint32_t linear = uint32_t(at - begin);
  uint32_t end = kSize;
  if (linear >= kHeapStart && linear < heap_next_)
    end = *std::upper_bound(block_ends_.begin(), block_ends_.end(), linear);
  return {ram_.get() + linear, end - linear};
}

std::span<uint8_t> Memory::reachable(void* p) {
  const std::span<const uint8_t> r = std::as_const(*this).reachable(p);
  return {const_cast<uint8_t*>(r.data()), r.size()};
}

} // namespace vpc
