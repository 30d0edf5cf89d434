/*
 * Paints from back to front, as each window's fill would cover contents drawn earlier; the list
 * records and graphics mode must be ready first.
 */
#include "program/screen/main_screen.h"

#include "program/host/probes.h"
#include "program/menus/font_list.h"
#include "program/menus/style_list.h"
#include "program/screen/primitives.h"

static const char* USAGE[5] = {"   “宋仿黑楷”为ZEL使用", "的四种字体名称，先在左边",
                               "窗口内选择欲设置的字体，", "按→键在中间窗口选择您需",
                               "要使用的字库，按←选定。"};

void DRAWMAINSCREEN() {
  int I;
  // Entry 56 is what colour 8, the work area's fill, shows by VGA's default palette.
  PALETTE(56, 28, 31, 33);
  BOX(0, 0, 639, 99, 1, 1);
  QJ("[{@64,64=3(7)1|20-80ZEL 字 体 设 置}]");
  BOX(0, 95, 639, 450, 8, 1);
  RECTBOX(20, 120, 190, 420, 15, 1, 2);
  RECTBOX(200, 120, 369, 420, 7, 1, 2);
  BOX(380, 120, 615, 197, 2, 1);
  BOX(380, 192, 615, 420, 2, 1);
  DISPMAINMENU();
  DISPSUBMENU();
  PUTSTR(57, 12, "使 用 说 明", 2, 15);
  for (I = 0; I < 5; I++)
    PUTSTR(50, 14 + I, USAGE[I], 2, 14);
  PUTSTR(50, 20, "F1:版本信息  F2:保存退出", 2, 14);
  PUTSTR(50, 21, "F3:保存执行  F4:放弃设置", 2, 14);
}
