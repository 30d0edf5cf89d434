#include "program/fonts/settings_record.h"

#include "pc/pc.h"
#include "program/app/run.h"
#include "program/fonts/menu_records.h"

#include <stdio.h>

// File byte k belongs to slot SLOTOF[k]: the file swaps 黑 and 楷.
const int SLOTOF[CFGLEN] = {0, 1, 3, 2};

int SCANFONT(int N) {
  int I;
  for (I = 0; I < SUBMENU.MAXITEM; I++)
    if (SUBMENU.FONT[I] == N) return I;
  return -1;
}

int READCFG() {
  unsigned char S[CFGLEN];
  int K, I;
  for (K = 0; K < CFGLEN; K++)
    MAINMENU.FONT[K] = K;
  if (vpc::dos_read_at(FP, CFGPOS, S, CFGLEN) != CFGLEN) return 0;
  for (K = 0; K < CFGLEN; K++) {
    I = SCANFONT(S[K]);
    if (I != -1) MAINMENU.FONT[SLOTOF[K]] = I;
  }
  return 1;
}

// The four bytes go in place and are committed at once, or the old four stay: never a mix, and
// never into a file shorter than the record or other than the one read.
int WRITECFG() {
  unsigned char S[CFGLEN];
  int K;
  for (K = 0; K < CFGLEN; K++)
    S[K] = (unsigned char)SUBMENU.FONT[MAINMENU.FONT[SLOTOF[K]]];
  return vpc::dos_write_at(FP, CFGPOS, S, CFGLEN) ? 1 : 0;
}
