// A page's launch has no command line to ask for --show (the page shows the file's choices
// itself), and a page keeps run_machine inlined into main, as its waits for a key need: the
// show is not built there.
#include "launcher/show.h"
#include "pc/pc.h"

namespace launcher {

int show(const CommandLine&) { return int(vpc::ExitStatus::refused); }

} // namespace launcher
