// The entry: typovarn's launcher takes the command line and runs the program, MAIN, on the
// virtual PC, with the glyphs of its start-up screen that the build rendered. MAIN, like the DOS
// program it is, takes no arguments.
#include "launcher/entry.h"
#include "pc/glyphs/start_glyphs.h"
#include "program/app/run.h"

int main(int argc, char** argv) { return launcher::run(argc, argv, MAIN, vpc::start_glyphs()); }
