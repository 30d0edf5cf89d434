// Prints every character the program can put on screen, for the page's cut of the fonts: the
// program itself run through its screens (drawn_chars.h). One tab-separated record a line,
// characters as UTF-8:
//   text CHARS              everything the program wrote: text cells, console, display sequences
//   library NUMBER CHARS    what the library of catalogue number NUMBER was asked for (and drew)
//   renderer CHARS          what the renderer draws or measures with in every face
//
// Usage: program_chars
#include "pc/pc.h"
#include "program/app/run.h"
#include "tools/web/drawn_chars.h"

#include <iostream>

int main(int argc, char**) {
  if (argc != 1) {
    std::cerr << "usage: program_chars\n";
    return int(vpc::ExitStatus::refused);
  }
  const DrawnChars drawn = drawn_chars(MAIN);
  if (drawn.text.empty() || drawn.by_number.empty()) {
    std::cerr << "program_chars: the program drew nothing\n";
    return 1;
  }
  std::cout << "text\t" << drawn.text << "\n";
  for (const auto& [number, chars] : drawn.by_number)
    std::cout << "library\t" << number << "\t" << chars << "\n";
  std::cout << "renderer\t" << drawn.renderer << "\n";
  return 0;
}
