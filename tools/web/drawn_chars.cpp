#include "tools/web/drawn_chars.h"

#include "pc/glyphs/fontmap.h"
#include "pc/glyphs/gb2312.h"
#include "pc/glyphs/scalable.h"
#include "pc/machine/machine.h"
#include "pc/qj/qj.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string g_cell_bytes;                    // every byte written into a text cell
std::map<int, std::set<char32_t>> g_by_slot; // what each library's slot was asked for
bool g_exhaust_memory = false;               // leave the program no memory to allocate

int (*g_program)() = nullptr;

// The program, watched: its text cells' bytes as written, its glyphs once it returns.
int watched() {
  vpc::Machine& m = *vpc::current_machine();
  m.cells.written = [](uint8_t byte) { g_cell_bytes += char(byte); };
  if (g_exhaust_memory)
    while (m.memory.allocate(16)) {
    }
  const int status = g_program();
  if (m.qj)
    m.qj->fonts().for_each_glyph(
        [](int slot, char32_t cp, vpc::CellKind, int, int, const vpc::GlyphMask* mask) {
          g_by_slot[slot].insert(cp);
          if (mask) g_by_slot[slot].insert(mask->code_point);
        });
  return status;
}

struct Run {
  std::string keys;
  std::string zel; // ZEL.COM's bytes; none when empty
  void (*adjust)(vpc::Settings&);
  bool exhaust_memory = false;
};

std::string zel_with(int number) {
  std::string zel(64, '\0');
  zel.replace(32, 4, 4, char(number));
  return zel;
}

} // namespace

DrawnChars drawn_chars(int (*program)()) {
  g_program = program;
  g_cell_bytes.clear();
  g_by_slot.clear();
  char scratch[] = "/tmp/program-chars-XXXXXX";
  if (!mkdtemp(scratch)) throw std::runtime_error("drawn_chars: no scratch folder");
  const fs::path dir = scratch;
  const fs::path console = dir / "console";
  const auto same = [](vpc::Settings&) {};

  // Every list entry selected and previewed, the help box over both lists, each style chosen.
  const std::string tour = "F1 Esc Down*3 Up*3 Right F1 Esc Down*25 Up*25 End Home Left "
                           "Down Right End Enter Esc";
  std::vector<Run> runs;
  for (const vpc::CatalogueEntry& e : vpc::builtin_catalogue())
    runs.push_back({"Esc", zel_with(e.number), same});
  runs.push_back({tour, zel_with(0), same});
  // Each way a start fails, each with its own message.
  runs.push_back({"Esc", zel_with(0), [](vpc::Settings& s) { s.host = false; }});
  runs.push_back({"Esc", zel_with(0), [](vpc::Settings& s) { s.qj = false; }});
  runs.push_back({"Esc", zel_with(0), [](vpc::Settings& s) { s.adapter = vpc::Adapter::ega; }});
  runs.push_back({"Esc", "", same});
  runs.push_back({"Esc", std::string(20, '\0'), same});
  runs.push_back({"Esc", zel_with(0), same, true});

  std::string console_text;
  for (const Run& run : runs) {
    fs::remove(dir / "ZEL.COM");
    if (!run.zel.empty()) std::ofstream(dir / "ZEL.COM", std::ios::binary) << run.zel;
    const int out = open(console.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    g_exhaust_memory = run.exhaust_memory;
    vpc::run_machine(
        [&] {
          vpc::Settings s;
          s.display = vpc::DisplayKind::headless;
          s.keys = run.keys;
          s.disk_root = dir.string();
          run.adjust(s);
          return s;
        },
        watched, out);
    close(out);
    std::ifstream in(console, std::ios::binary);
    console_text += std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::remove_all(dir);

  // The cells' bytes as the host decodes them; the console's text, already UTF-8 on its way out;
  // each character once, control bytes left out.
  std::string decoded;
  vpc::gb2312_to_utf8(g_cell_bytes, decoded);
  std::set<std::string> characters;
  const auto add = [&](const std::string& s) {
    for (size_t i = 0; i < s.size();) {
      size_t n = 1;
      while (i + n < s.size() && (uint8_t(s[i + n]) & 0xC0) == 0x80)
        ++n;
      if (uint8_t(s[i]) >= 0x20 && s[i] != 0x7F) characters.insert(s.substr(i, n));
      i += n;
    }
  };
  add(decoded);
  add(console_text);
  const vpc::FontMap map;
  std::map<int, std::string> by_number;
  for (const vpc::CatalogueEntry& e : vpc::builtin_catalogue())
    for (const char32_t c : g_by_slot[map.slot(e.number)])
      vpc::append_utf8(c, by_number[e.number]);
  for (const auto& [number, chars] : by_number)
    add(chars);
  DrawnChars out;
  for (const std::string& c : characters)
    out.text += c;
  out.by_number = by_number;
  for (const char32_t c : vpc::renderer_characters())
    vpc::append_utf8(c, out.renderer);
  return out;
}
