#include "program/menus/keys.h"

#include "pc/pc.h"
#include "program/app/run.h"
#include "program/screen/primitives.h"

#define HELPCOLOR 7

// Nested openings (F1 while the box is open) must not save the box over the screen beneath.
static int HELPDEPTH;

int READKEY() {
  int K;
  for (;;) {
    K = vpc::dos_direct_input();
    if (K == 0) K = -vpc::dos_direct_input();
    if (K != KEY_F1) return K;
    HELP();
  }
}

void HELP() {
  if (HELPDEPTH == 0) SAVEIMG(20, 9, 62, 16, BUF);
  HELPDEPTH++;
  BOX(160, 162, 480, 306, 7, 0);
  PUTSTR(29, 10, " KORVA 3.0 ZEL字体设置", HELPCOLOR, 15);
  PUTSTR(34, 11, " 版本１．０", HELPCOLOR, 15);
  PUTSTR(26, 12, "版权所有 (C) typovarn", HELPCOLOR, 0);
  PUTSTR(27, 14, "版权年份：2026年", HELPCOLOR, 0);
  PUTSTR(27, 15, "制作：typovarn 开发组", HELPCOLOR, 0);
  READKEY();
  HELPDEPTH--;
  if (HELPDEPTH == 0) RESTIMG(20, 9, BUF);
}
