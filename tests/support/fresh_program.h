// The program's static state zero-filled, as at the start of a process, for whatever runs the
// program more than once in one process (the in-process tests, the whole-machine fuzz target).
#pragma once

#include "program/app/run.h"
#include "program/fonts/menu_records.h"

#include <cstring>

inline void fresh_program() {
  std::memset(&MAINMENU, 0, sizeof MAINMENU);
  std::memset(&SUBMENU, 0, sizeof SUBMENU);
  EDITINGSUBMENU = 0;
  std::memset(NAME, 0, sizeof NAME);
  BUF = nullptr;
  FP = nullptr;
}
