// The program's entry: power the virtual PC on, run MAIN, power off with its status.
#include "app/run.h"
#include "pc/pc.h"

int main() { return vpc::run(MAIN); }
