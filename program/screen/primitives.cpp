/*
 * Draws frames and boxes through the graphics calls, in pixels, and text through the video BIOS,
 * in character cells; saved images go by cells of 8 by 18 pixels.
 */
#include "program/screen/primitives.h"

#include "pc/pc.h"

void PALETTE(int N, int R, int G, int B) {
  vpc::outp(0x3C8, N);
  vpc::outp(0x3C9, R);
  vpc::outp(0x3C9, G);
  vpc::outp(0x3C9, B);
}

void RECT(int X1, int Y1, int X2, int Y2, int C, int T) {
  int I;
  vpc::gfx::set_color(C);
  for (I = 0; I < T; I++)
    vpc::gfx::outline(X1 + I, Y1 + I, X2 - I, Y2 - I);
}

void RECTBOX(int X1, int Y1, int X2, int Y2, int C, int CB, int T) {
  vpc::gfx::set_fill_solid(CB);
  vpc::gfx::bar(X1, Y1, X2, Y2);
  RECT(X1, Y1, X2, Y2, C, T);
}

void BOX(int X1, int Y1, int X2, int Y2, int C, int INSIDE) {
  static const int FRAME[5] = {10, 11, 12, 11, 10};
  int I;
  vpc::gfx::set_fill_solid(C);
  vpc::gfx::bar(X1, Y1, X2, Y2);
  // Entries 58 to 60 show as colours 10 to 12, the frame's shades, by VGA's default palette.
  PALETTE(58, 47, 32, 22);
  PALETTE(59, 52, 37, 22);
  PALETTE(60, 57, 42, 22);
  for (I = 0; I < 5; I++)
    RECT(X1 + I, Y1 + I, X2 - I, Y2 - I, FRAME[I], 1);
  // The frame takes insets 0 to 4, so 6 leaves one line of fill before the inner line.
  I = INSIDE ? 6 : 5;
  RECT(X1 + I, Y1 + I, X2 - I, Y2 - I, 0, 1);
}

void PUTSTR(int X, int Y, const char* STR, int C1, int C2) {
  vpc::Regs R;
  int K;
  for (K = 0; STR[K]; K++) {
    // Function 9 does not advance the cursor, so each byte is placed first: column 57, row 12
    // gives DX 0x0C39.
    R.ax = 0x0200;
    R.bx = 0;
    R.dx = (Y << 8) | ((X + K) & 0xFF);
    vpc::intr(0x10, R);
    R.ax = 0x0900 | (unsigned char)STR[K];
    R.bx = (C1 * 16 + C2) & 0xFF;
    R.cx = 1;
    vpc::intr(0x10, R);
  }
}

void SETCURSORTYPE(int CURSORTYPE) {
  vpc::Regs R;
  R.ax = 0x0100;
  R.cx = CURSORTYPE;
  vpc::intr(0x10, R);
}

void SAVEIMG(int X1, int Y1, int X2, int Y2, char* S) {
  // HELP's 20, 9, 62, 16 become 160, 162 to 503, 307, covering its box.
  vpc::gfx::get_image(8 * X1, 18 * Y1, 8 * X2 + 7, 18 * Y2 + 19, S);
}

void RESTIMG(int X, int Y, char* S) { vpc::gfx::put_image(8 * X, 18 * Y, S); }
