// Draws every font library of the catalogue, one a row, and writes the screen as a PNG: the
// library's number and name, then a sample in it (white on blue: a real font; on red: a stand-in).
// Usage: [VPC_FONTMAP=FILE] font_sheet OUT.png [H,W|A] [TEXT] [NUMBER,NUMBER...] (only those rows)
#include "pc/devices/vga.h"
#include "pc/failures/cause.h"
#include "pc/glyphs/fontmap.h"
#include "pc/platform.h"
#include "pc/qj/qj.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iconv.h>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string gb(const std::string& utf8) {
  iconv_t cd = iconv_open("GB2312", "UTF-8");
  std::string out(utf8.size() * 2, '\0');
  char* in = const_cast<char*>(utf8.data());
  char* o = out.data();
  size_t il = utf8.size(), ol = out.size();
  iconv(cd, &in, &il, &o, &ol);
  iconv_close(cd);
  out.resize(out.size() - ol);
  return out;
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: font_sheet OUT.png [H,W] [TEXT] [NUMBER,NUMBER...]\n";
    return 2;
  }
  const std::string size = argc > 2 ? argv[2] : "32,32";
  const std::string sample = argc > 3 ? argv[3] : "汉字系统永Zg";
  const int h = size == "A" ? 30 : std::stoi(size);
  auto cat = vpc::builtin_catalogue();
  if (argc > 4) {
    std::vector<int> only;
    for (std::stringstream list(argv[4]); list.good();) {
      std::string n;
      std::getline(list, n, ',');
      only.push_back(std::stoi(n));
    }
    std::erase_if(cat, [&](const vpc::CatalogueEntry& e) {
      return std::find(only.begin(), only.end(), e.number) == only.end();
    });
  }
  const int pitch = std::max(h, 30) + 4;
  vpc::Vga vga;
  vga.set_mode(640, int(cat.size()) * pitch);
  const char* map = std::getenv("VPC_FONTMAP");
  vpc::qj::SpecialDisplay qj(vga, map ? std::optional<std::string>(map) : std::nullopt);
  for (size_t i = 0; i < cat.size(); ++i) {
    const int x = 0, y = int(i) * pitch + 2;
    char label[64];
    std::snprintf(label, sizeof label, " %02d ", cat[i].number);
    qj.draw(gb("[{@A(7)1-" + std::to_string(x) + "|" + std::to_string(y) + std::string(label) +
               std::string(cat[i].name) + "}]"));
    qj.draw(gb("[{@" + size + "=" + std::to_string(cat[i].number) + "(15)" +
               std::to_string(cat[i].stand_in ? 4 : 1) + "-" + std::to_string(x + 130) + "|" +
               std::to_string(y) + sample + "}]"));
  }
  std::FILE* file = std::fopen(argv[1], "wb");
  if (!file) {
    std::cerr << std::strerror(errno) << "\n";
    return 1;
  }
  vpc::Result<void> written = vpc::platform::write_snapshot(vpc::frame_of(vga), file);
  if (std::fclose(file) != 0 && written) written = vpc::errno_failure(vpc::Step::close, argv[1]);
  if (!written) {
    std::cerr << vpc::cause(written.failure()) << "\n";
    return 1;
  }
  return 0;
}
