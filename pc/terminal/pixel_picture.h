// The screen as an image on a terminal that can show one, encoded by libchafa: which image
// protocol the terminal speaks (sixel, kitty or iTerm2), as chafa's terminal database knows it
// from the environment or as the terminal itself answers (sixel, in its device attributes), and
// the picture scaled to the terminal's size in pixels, its shape kept, in the middle.
#pragma once

#include "displays/frame.h"

#include <span>
#include <string>

namespace vpc::terminal {

enum class ImageProtocol { none, sixels, kitty, iterm2 };

struct Chafa;

// What the terminal the environment names shows, by chafa's database.
ImageProtocol protocol_of_environment(const Chafa& chafa);
// What a terminal is asked for its primary device attributes (DA1), and whether the ATTRIBUTES
// of its answer, "CSI ? Pp ; Ps ... c", say it shows sixels.
constexpr char kAskAttributes[] = "\x1b[c";
bool sixels_in_attributes(std::span<const long> attributes);

// The terminal's size: cells, and pixels (0 where it does not tell).
struct TerminalSize {
  int columns = 80, rows = 25;
  int width = 0, height = 0;
};

// The bytes that show FRAME in PROTOCOL on a terminal of SIZE: the largest whole scale that fits
// (or, smaller than the PC's screen, the fraction that fits), from the cell that centres it. Empty
// for an empty frame.
std::string picture_bytes(const Chafa& chafa, const Frame& frame, ImageProtocol protocol,
                          const TerminalSize& size);

} // namespace vpc::terminal
