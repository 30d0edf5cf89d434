// Key input: every key the program reads, with F1 opening the About box from anywhere.
#pragma once

// Key codes: the character of an ordinary key, the negated scan code of an extended one.
enum {
  KEY_TAB = 9,
  KEY_ENTER = 13,
  KEY_ESC = 27,
  KEY_F1 = -59,
  KEY_F2 = -60,
  KEY_F3 = -61,
  KEY_F4 = -62,
  KEY_HOME = -71,
  KEY_UP = -72,
  KEY_LEFT = -75,
  KEY_RIGHT = -77,
  KEY_END = -79,
  KEY_DOWN = -80
};

int READKEY(); // the next key that is not F1
void HELP();   // the About box, until a key closes it
