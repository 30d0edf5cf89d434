// The settings record: four font numbers at offset 32 of ZEL.COM, in the order 宋 仿 楷 黑.
#pragma once

#define ZELNAME "ZEL.COM" // the word processor's program file, in the current directory
#define CFGPOS 32         // the record's offset in it
#define CFGLEN 4          // and its bytes, one a typeface

extern const int SLOTOF[CFGLEN]; // file byte k belongs to slot SLOTOF[k]: the file swaps 黑 and 楷

int SCANFONT(int N); // the catalogue index of font number N, or -1
int READCFG();       // 1 when the record was read into MAINMENU.FONT, else 0
int WRITECFG();      // 1 when the record reached the disk, else 0
