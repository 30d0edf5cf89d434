/*
 * Start-up is a chain of checks, where a failure ends the run through FAIL; then the style list's
 * key loop has control until Esc, which leads back here without saving.
 */
#include "program/app/run.h"

#include "pc/pc.h"
#include "program/fonts/menu_records.h"
#include "program/fonts/settings_record.h"
#include "program/host/probes.h"
#include "program/menus/style_list.h"
#include "program/screen/main_screen.h"
#include "program/screen/primitives.h"

#include <stdio.h>
#include <string.h>

char* BUF;
char NAME[9];
FILE* FP;

#define BANNER "KORVA V3.0 ZEL字库设置程序. typovarn 开发组, 2026年. 版权所有.\n"

// Prints a start-up failure with its bell and ends the run.
static void FAIL(const char* MESSAGE) {
  fprintf(vpc::con(), "%s\a\n", MESSAGE);
  vpc::dos_exit(vpc::ExitStatus::failed);
}

int MAIN() {
  int DRIVER, MODE = -1;
  DRIVER = vpc::gfx::DETECT;
  if (!RUNKORVA()) {
    fputs("KORVA 3.0 ZEL Typovarn. Copyright (C) 2026 typovarn developers.\n", vpc::con());
    FAIL("KORVA 3.0 not present");
  }
  fputs(BANNER, vpc::con());
  if (!RUNQJ()) FAIL("请先运行特殊显示程序(QJ.COM)");
  // Must come before READCFG, which looks each font number up in the SUBMENU catalogue.
  FILLMENUS();
  // HELP saves 344 by 146 pixels here: 25112 bytes at four bits each.
  BUF = (char*)vpc::dos_alloc(30000);
  if (BUF == NULL) FAIL("内存不足");
  strcpy(NAME, ZELNAME);
  // Update mode, because WRITECFG later writes through this same FILE.
  FP = vpc::dos_fopen(NAME, "rb+");
  if (FP == NULL) FAIL("ZEL.COM 不存在");
  if (!READCFG()) FAIL("文件读写错误");
  vpc::gfx::register_driver(vpc::gfx::EGAVGA);
  vpc::gfx::register_driver(vpc::gfx::HERCULES);
  vpc::gfx::start(&DRIVER, &MODE, "");
  SETCURSORTYPE(0x2121);
  if (MODE != vpc::gfx::VGAHI) {
    fputs(BANNER, vpc::con());
    FAIL("该程序必须运行于VGA方式");
  }
  DRAWMAINSCREEN();
  EDITMAINMENU();
  vpc::gfx::shutdown();
  return 0;
}
