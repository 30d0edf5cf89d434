#include "gb2312.h"

#include "gb2312_tables.h"

namespace vpc {

char32_t gb2312_to_unicode(uint8_t lead, uint8_t trail) {
  if (!is_gb2312_byte(lead) || !is_gb2312_byte(trail)) return 0;
  return tables::gb2312_unicode[size_t(lead - 0xA1) * tables::kGb2312Cells + (trail - 0xA1)];
}

} // namespace vpc
