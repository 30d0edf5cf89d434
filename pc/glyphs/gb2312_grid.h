// GB2312's grid: 94 rows of 94 cells, a character's two EUC bytes (0xA1-0xFE) its row and cell.
// Every table of the host's characters is indexed by gb2312_slot.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vpc {

constexpr int kGb2312Rows = 94, kGb2312Cells = 94;
constexpr int kGb2312Slots = kGb2312Rows * kGb2312Cells;
constexpr uint8_t kGb2312First = 0xA1, kGb2312Last = 0xFE; // a lead's and a trail's bytes

constexpr bool is_gb2312_byte(uint8_t b) { return b >= kGb2312First && b <= kGb2312Last; }

// The place of the pair LEAD, TRAIL (both is_gb2312_byte) in the grid, row by row.
constexpr size_t gb2312_slot(uint8_t lead, uint8_t trail) {
  return size_t(lead - kGb2312First) * kGb2312Cells + size_t(trail - kGb2312First);
}

// The pair at SLOT, lead first: gb2312_slot's way back.
struct Gb2312Pair {
  uint8_t lead, trail;
};
constexpr Gb2312Pair gb2312_pair(size_t slot) {
  return {uint8_t(kGb2312First + slot / kGb2312Cells), uint8_t(kGb2312First + slot % kGb2312Cells)};
}

} // namespace vpc
