// Drawing primitives: DAC colours, outlines, boxes, text in cells, saved screen rectangles.
// Boxes and outlines take pixels; PUTSTR, SAVEIMG and RESTIMG take text cells (8 x 18 pixels).
#pragma once

void PALETTE(int N, int R, int G, int B);
void RECT(int X1, int Y1, int X2, int Y2, int C, int T);
void RECTBOX(int X1, int Y1, int X2, int Y2, int C, int CB, int T);
void BOX(int X1, int Y1, int X2, int Y2, int C, int INSIDE);
void PUTSTR(int X, int Y, const char* STR, int C1, int C2);
void SETCURSORTYPE(int CURSORTYPE);
void SAVEIMG(int X1, int Y1, int X2, int Y2, char* S);
void RESTIMG(int X, int Y, char* S);
