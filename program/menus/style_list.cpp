/*
 * Draws the typeface slots and runs the main key loop over them. Moving the highlight changes
 * CURITEM, and the loop then redraws just the old and new entries; Enter, Tab or Right passes
 * control to the font list until it returns. Esc goes back to MAIN, while F2, F3 and F4 end the
 * run here, the first two after SAVE.
 */
#include "program/menus/style_list.h"

#include "pc/pc.h"
#include "program/app/run.h"
#include "program/fonts/menu_records.h"
#include "program/fonts/settings_record.h"
#include "program/host/probes.h"
#include "program/menus/font_list.h"
#include "program/menus/keys.h"
#include "program/screen/primitives.h"

#include <stdio.h>

void DISPMAINMENUITEM(int ITEM) {
  char S[15];
  int X = MAINMENU.LEFT, Y = MAINMENU.TOP + ITEM * MAINMENU.DY;
  // Skips the label's two leading spaces; the cut at six bytes then leaves 宋体简 where a character
  // takes two bytes.
  snprintf(S, sizeof S, "%s", SUBMENU.STR[MAINMENU.FONT[ITEM]] + 2);
  S[6] = 0;
  if (ITEM == MAINMENU.CURITEM) {
    QJ("[{@48,48=0(1)7-%d|%d%s}]", X, Y, MAINMENU.STR[ITEM]);
    QJ("[{@24,24(7)1-%d|%d%-6s}]", X + 64, Y + 12, S);
    QJ("[{@64,56=%d(14)9|127-387汉字系统}]", SUBMENU.FONT[MAINMENU.FONT[MAINMENU.CURITEM]]);
  } else {
    QJ("[{@48,48=0(7)1-%d|%d%s}]", X, Y, MAINMENU.STR[ITEM]);
    QJ("[{@24,24(7)1-%d|%d%s}]", X + 64, Y + 12, S);
  }
}

void DISPMAINMENU() {
  int ITEM;
  for (ITEM = 0; ITEM < MAINMENU.MAXITEM; ITEM++)
    DISPMAINMENUITEM(ITEM);
}

// Saves the record and closes the file; a save that failed ends the run with its message. The
// record is committed before the close, so a failing close loses nothing.
static void SAVE() {
  int OK = WRITECFG();
  fclose(FP);
  FP = NULL;
  vpc::gfx::shutdown();
  if (!OK) {
    fputs("文件读写错误\a\n", vpc::con());
    vpc::dos_exit(vpc::ExitStatus::failed);
  }
}

void EDITMAINMENU() {
  int KEY;
  for (;;) {
    KEY = READKEY();
    if (KEY == KEY_ESC) return;
    MAINMENU.OLDITEM = MAINMENU.CURITEM;
    switch (KEY) {
    case KEY_DOWN:
      if (MAINMENU.CURITEM + 1 < MAINMENU.MAXITEM) MAINMENU.CURITEM++;
      break;
    case KEY_UP:
      if (MAINMENU.CURITEM > 0) MAINMENU.CURITEM--;
      break;
    case KEY_HOME: MAINMENU.CURITEM = 0; break;
    case KEY_END: MAINMENU.CURITEM = MAINMENU.MAXITEM - 1; break;
    case KEY_TAB:
    case KEY_ENTER:
    case KEY_RIGHT:
      // The bright frame, colour 15, marks the list that has the focus; it swaps back afterwards.
      RECT(20, 120, 190, 420, 7, 2);
      RECT(200, 120, 369, 420, 15, 2);
      EDITSUBMENU();
      RECT(20, 120, 190, 420, 15, 2);
      RECT(200, 120, 369, 420, 7, 2);
      break;
    // No break is needed, as dos_exit does not return.
    case KEY_F2: SAVE(); vpc::dos_exit(0);
    case KEY_F3:
      SAVE();
      vpc::dos_system("zel");
      vpc::dos_exit(0);
    case KEY_F4:
      fclose(FP);
      FP = NULL;
      vpc::gfx::shutdown();
      vpc::dos_exit(0);
    }
    if (MAINMENU.OLDITEM != MAINMENU.CURITEM) {
      // CURITEM has already moved, so the old entry is drawn plain.
      DISPMAINMENUITEM(MAINMENU.OLDITEM);
      DISPMAINMENUITEM(MAINMENU.CURITEM);
    }
  }
}
