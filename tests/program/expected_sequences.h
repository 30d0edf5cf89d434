// The display sequences the lists should write, built from the screen geometry (without 0x0E).
#pragma once

#include "program/fonts/menu_records.h"
#include "support/text.h"

#include <string>
#include <vector>

namespace expect {

// A row of the font list showing LABEL (GB2312).
inline std::string labelled_row(int row, const std::string& label, bool highlighted) {
  return std::string("[{@A(") + (highlighted ? "1)7" : "7)1") + "-207|" +
         std::to_string(135 + 30 * row) + label + "}]";
}

inline std::string font_row(int row, int index, bool highlighted) {
  return labelled_row(row, SUBMENU.STR[index], highlighted);
}

// All nine rows of the window starting at TOP, HIGHLIGHT drawn highlighted (-1 for none).
inline std::vector<std::string> font_window(int top, int highlight) {
  std::vector<std::string> out;
  for (int r = 0; r < 9; ++r)
    out.push_back(font_row(r, top + r, top + r == highlight));
  return out;
}

inline std::string preview(int font_number) {
  return "[{@64,56=" + std::to_string(font_number) + "(14)9|127-387" + gb("汉字系统") + "}]";
}

// The letter of style slot SLOT and beside it NAME (GB2312), the short name of its library.
inline std::vector<std::string> style_slot(int slot, const std::string& name, bool current) {
  static const char* letters[4] = {"宋", "仿", "黑", "楷"};
  const std::string y = std::to_string(140 + 70 * slot), y2 = std::to_string(152 + 70 * slot);
  return {std::string("[{@48,48=0(") + (current ? "1)7" : "7)1") + "-34|" + y + gb(letters[slot]) +
              "}]",
          "[{@24,24(7)1-98|" + y2 + name + "}]"};
}

// The letter and short name of style slot SLOT whose choice is catalogue INDEX; the current
// entry is followed by the preview.
inline std::vector<std::string> style_entry(int slot, int index, bool current) {
  std::vector<std::string> out = style_slot(slot, std::string(SUBMENU.STR[index] + 2, 6), current);
  if (current) out.push_back(preview(SUBMENU.FONT[index]));
  return out;
}

inline std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts)
    out.insert(out.end(), p.begin(), p.end());
  return out;
}

} // namespace expect
