// Start-up and the run flow of the program.
#pragma once

#include <cstdio>

extern char* BUF;    // the save area of the About box
extern char NAME[9]; // ZELNAME
extern FILE* FP;     // ZEL.COM, open for update

int MAIN();
