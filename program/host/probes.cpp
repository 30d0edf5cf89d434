/*
 * Detects the resident host through interrupt 79h and sends display sequences to the console.
 */
#include "program/host/probes.h"

#include "pc/pc.h"

#include <stdarg.h>
#include <stdio.h>

int RUNKORVA() {
  // The vector's segment word, at 0000:01E6.
  unsigned SEG = vpc::peekw(0, 0x79 * 4 + 2);
  return vpc::peekb(SEG, 0x105) == 'P' && vpc::peekb(SEG, 0x104) == 'T';
}

int RUNQJ() {
  vpc::Regs R;
  R.ax = 0x0011;
  vpc::intr(0x79, R);
  return R.zf ? 1 : 0;
}

void QJ(const char* FMT, ...) {
  char S[256];
  va_list ARGS;
  int N;
  va_start(ARGS, FMT);
  S[0] = 0x0E;
  N = vsnprintf(S + 1, sizeof S - 1, FMT, ARGS);
  va_end(ARGS);
  if (N < 0) return;
  // vsnprintf returns the uncut length; 254 characters fit between the 0x0E and the NUL.
  if (N > (int)sizeof S - 2) N = sizeof S - 2;
  // One write, so that the sequence reaches the host whole.
  fwrite(S, 1, N + 1, vpc::con());
}
