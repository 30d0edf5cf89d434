#include "app/run.h"
char* BUF;
char NAME[9];
FILE* FP;
int MAIN() { return 0; }
