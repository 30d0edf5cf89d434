// What a program can put on screen, found by running it: headless, through each of the screens,
// lists, previews and the help box of this program, and each of its start-up failures, recording
// what the text cells, the console and the special-display program's libraries were asked to draw.
#pragma once

#include <map>
#include <string>

struct DrawnChars {
  std::string text;                     // everything written (UTF-8, each character once)
  std::map<int, std::string> by_number; // catalogue number: what its library was asked for and drew
  std::string renderer; // what the renderer draws or measures with in every face, whatever the text
};

// PROGRAM is run on a fresh machine for each run, as typovarn runs MAIN; the caller starts it with
// its static state as at a process's start. Linked with no glyph table, so that every glyph is
// asked of the libraries.
DrawnChars drawn_chars(int (*program)());
