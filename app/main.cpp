// The program's entry: power the virtual PC on, run MAIN, power off with its status. The command
// line is the machine's; MAIN, like the DOS program it is, takes none.
#include "app/run.h"
#include "pc/pc.h"

int main(int argc, char** argv) { return vpc::run(argc, argv, MAIN); }
