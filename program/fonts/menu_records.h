// The two list records, the focus flag and the font catalogue.
#pragma once

struct MAINMENUSTRU { // the style list: one entry per typeface slot
  int LEFT, TOP, DY;  // pixels
  int MAXITEM;
  int CURITEM;
  int OLDITEM;    // -1 for none
  char STR[4][7]; // the slot letters
  int FONT[4];    // catalogue index chosen for each slot
};

struct SUBMENUSTRU { // the font list: one entry per catalogue entry
  int LEFT, TOP, DY; // pixels
  int MAXITEM;
  int CURITEM;
  int OLDITEM;      // -1 for none
  int MAXSCRITEM;   // rows visible at once
  int CURTOP;       // catalogue index in the first visible row
  char STR[26][15]; // the catalogue labels
  int FONT[26];     // the font number of each catalogue entry
};

extern MAINMENUSTRU MAINMENU;
extern SUBMENUSTRU SUBMENU;
extern int EDITINGSUBMENU; // 1 while the font list has the focus

// The start-up fill of both records.
void FILLMENUS();
