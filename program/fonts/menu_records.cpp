/*
 * Fills both list records from fixed tables before the settings are read. The catalogue index ties
 * LABELS, FONTS and the SUBMENU arrays together, and MAINMENU.FONT, which READCFG sets, holds such
 * indexes rather than font numbers.
 */
#include "program/fonts/menu_records.h"

#include <string.h>

MAINMENUSTRU MAINMENU;
SUBMENUSTRU SUBMENU;
int EDITINGSUBMENU;

static const char* STYLES[4] = {"宋", "仿", "黑", "楷"};

static const char* LABELS[26] = {"  宋体简 00  ", "  仿宋简 01  ", "  黑体简 02  ", "  楷体简 03  ",
                                 "  标宋简 04  ", "  细圆简 06  ", "  准圆简 07  ", "  隶变简 08  ",
                                 "  大黑简 09  ", "  魏碑简 10  ", "  行楷简 11  ", "  隶书简 12  ",
                                 "  姚体简 13  ", "  美黑简 14  ", "  宋体繁 20  ", "  仿宋繁 21  ",
                                 "  黑体繁 22  ", "  楷体繁 23  ", "  细圆繁 26  ", "  准圆繁 27  ",
                                 "  隶变繁 28  ", "  大黑繁 29  ", "  魏碑繁 30  ", "  行楷繁 31  ",
                                 "  琥珀繁 32  ", "  综艺繁 33  "};

static const int FONTS[26] = {0,  1,  2,  3,  4,  6,  7,  8,  9,  10, 11, 12, 13,
                              14, 20, 21, 22, 23, 26, 27, 28, 29, 30, 31, 32, 33};

void FILLMENUS() {
  int I;
  MAINMENU.LEFT = 34;
  MAINMENU.TOP = 140;
  MAINMENU.DY = 70;
  MAINMENU.MAXITEM = 4;
  MAINMENU.CURITEM = 0;
  for (I = 0; I < 4; I++)
    strcpy(MAINMENU.STR[I], STYLES[I]);
  SUBMENU.LEFT = 207;
  SUBMENU.TOP = 135;
  SUBMENU.DY = 30;
  SUBMENU.MAXITEM = 26;
  // Nine rows of 30 pixels from 135 end at 405, inside the window's bottom edge at 420.
  SUBMENU.MAXSCRITEM = 9;
  for (I = 0; I < 26; I++)
    strcpy(SUBMENU.STR[I], LABELS[I]);
  for (I = 0; I < 26; I++)
    SUBMENU.FONT[I] = FONTS[I];
  MAINMENU.OLDITEM = -1;
  SUBMENU.CURITEM = 0;
  SUBMENU.CURTOP = 0;
}
