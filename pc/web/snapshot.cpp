// A page has no files of its own to write a snapshot to; its canvas is the picture.
#include "../snapshot.h"

namespace vpc {

bool write_snapshot(const Vga&, const std::string&, std::string& why) {
  why = "a web page writes no files";
  return false;
}

} // namespace vpc
