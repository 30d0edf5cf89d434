// The 16-dot GB2312 glyphs of a PCF font (xfonts-base's gb16st.pcf.gz), read through FreeType's
// PCF driver and keyed by GL code, each placed by its bearing in a 16 x 16 box.
#pragma once

#include "failures/failure.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace vpc {

class PcfHanzi {
public:
  using Rows = std::array<uint16_t, 16>; // bit 15 is the leftmost pixel

  PcfHanzi();
  ~PcfHanzi();
  PcfHanzi(const PcfHanzi&) = delete;
  PcfHanzi& operator=(const PcfHanzi&) = delete;

  // Reads the font file IN whole (gzip or not). The failure when it cannot be read or is no
  // 16-dot font FreeType can read.
  Result<void> open(std::FILE* in);
  // The glyph of the GB2312 pair LEAD, TRAIL (EUC bytes 0xA1-0xFE); false when it has none.
  bool glyph(uint8_t lead, uint8_t trail, Rows& out) const;

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

} // namespace vpc
