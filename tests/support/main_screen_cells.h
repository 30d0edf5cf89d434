// The lines the program's main screen writes into text cells, as its PUTSTR calls give them: the
// usage panel's heading, its five lines and the function keys.
#pragma once

#include <string>
#include <vector>

struct CellsLine {
  int row, column;
  std::string utf8;
  int fg, bg;
};

inline const std::vector<CellsLine> kMainScreenCells = {
    {12, 57, "使 用 说 明", 15, 2},
    {14, 50, "   “宋仿黑楷”为ZEL使用", 14, 2},
    {15, 50, "的四种字体名称，先在左边", 14, 2},
    {16, 50, "窗口内选择欲设置的字体，", 14, 2},
    {17, 50, "按→键在中间窗口选择您需", 14, 2},
    {18, 50, "要使用的字库，按←选定。", 14, 2},
    {20, 50, "F1:版本信息  F2:保存退出", 14, 2},
    {21, 50, "F3:保存执行  F4:放弃设置", 14, 2},
};
