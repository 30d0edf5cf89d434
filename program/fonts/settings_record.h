// The settings record: four font numbers at offset 32 of ZEL.COM, in the order 宋 仿 楷 黑.
#pragma once

extern const int SLOTOF[4]; // file byte k belongs to slot SLOTOF[k]: the file swaps 黑 and 楷

int SCANFONT(int N); // the catalogue index of font number N, or -1
int READCFG();       // 1 when the record was read into MAINMENU.FONT, else 0
int WRITECFG();      // 1 when the record reached the disk, else 0
