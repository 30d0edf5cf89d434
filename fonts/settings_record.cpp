#include "fonts/settings_record.h"

#include "app/run.h"
#include "fonts/menus.h"
#include "pc/pc.h"

#include <stdio.h>

// File byte k belongs to slot SLOTOF[k]: the file swaps 黑 and 楷.
static const int SLOTOF[4] = {0, 1, 3, 2};

int SCANFONT(int N) {
  int I;
  for (I = 0; I < SUBMENU.MAXITEM; I++)
    if (SUBMENU.FONT[I] == N) return I;
  return -1;
}

int READCFG() {
  unsigned char S[4];
  int K, I;
  for (K = 0; K < 4; K++)
    MAINMENU.FONT[K] = K;
  fseek(FP, 32, SEEK_SET);
  if (fread(S, 1, 4, FP) < 4) return 0;
  for (K = 0; K < 4; K++) {
    I = SCANFONT(S[K]);
    if (I != -1) MAINMENU.FONT[SLOTOF[K]] = I;
  }
  return 1;
}

// A save that did not reach the file must not pass for one that did: every step is checked.
int WRITECFG() {
  unsigned char S[4];
  int K;
  for (K = 0; K < 4; K++)
    S[K] = (unsigned char)SUBMENU.FONT[MAINMENU.FONT[SLOTOF[K]]];
  if (fseek(FP, 32, SEEK_SET) != 0) return 0;
  if (fwrite(S, 1, 4, FP) != 4) return 0;
  if (!vpc::dos_commit(FP)) return 0;
  return 1;
}
