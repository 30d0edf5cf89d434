#include "keyscript.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace vpc {
namespace {

struct Named {
  std::string_view name;
  KeyStroke key;
};

constexpr std::array<Named, 25> kNames = {{
    {"up", {0, 0x48}},   {"down", {0, 0x50}},   {"left", {0, 0x4B}},      {"right", {0, 0x4D}},
    {"home", {0, 0x47}}, {"end", {0, 0x4F}},    {"pgup", {0, 0x49}},      {"pgdn", {0, 0x51}},
    {"ins", {0, 0x52}},  {"del", {0, 0x53}},    {"tab", {9, 0x0F}},       {"enter", {13, 0x1C}},
    {"esc", {27, 0x01}}, {"space", {32, 0x39}}, {"backspace", {8, 0x0E}}, {"f1", {0, 0x3B}},
    {"f2", {0, 0x3C}},   {"f3", {0, 0x3D}},     {"f4", {0, 0x3E}},        {"f5", {0, 0x3F}},
    {"f6", {0, 0x40}},   {"f7", {0, 0x41}},     {"f8", {0, 0x42}},        {"f9", {0, 0x43}},
    {"f10", {0, 0x44}},
}};

// Scan codes of the letter keys a-z, for Ctrl+letter.
constexpr std::array<uint8_t, 26> kLetterScan = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// A script is typed by hand or read from a file; no sane one comes near this, and the cap keeps a
// hostile one (many NAME*100000 tokens) from taking the memory with it.
constexpr size_t kMaxItems = 1000000;

void check_room(const std::vector<ScriptItem>& items, size_t more) {
  if (more > kMaxItems - items.size())
    throw ScriptError("more than " + std::to_string(kMaxItems) + " keys");
}

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}

} // namespace

std::string key_names() {
  std::string list;
  for (const auto& k : kNames)
    list.append(k.name).append(" ");
  return list + "ctrl-a ... ctrl-z";
}

bool key_by_name(std::string_view name, KeyStroke& out) {
  const std::string n = lower(name);
  for (const auto& k : kNames)
    if (k.name == n) {
      out = k.key;
      return true;
    }
  if (n.size() == 6 && n.compare(0, 5, "ctrl-") == 0 && n[5] >= 'a' && n[5] <= 'z') {
    out = {uint8_t(n[5] - 'a' + 1), kLetterScan[n[5] - 'a']};
    return true;
  }
  if (name.size() == 1 && name[0] > 0x20 && name[0] < 0x7F) {
    const char c = name[0];
    const char l = char(std::tolower(static_cast<unsigned char>(c)));
    out = {uint8_t(c), uint8_t(l >= 'a' && l <= 'z' ? kLetterScan[l - 'a'] : 0)};
    return true;
  }
  return false;
}

std::vector<ScriptItem> parse_key_script(std::string_view text) {
  std::vector<ScriptItem> items;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
      ++i;
    size_t j = i;
    while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j])))
      ++j;
    if (i == j) break;
    const std::string_view token = text.substr(i, j - i);
    i = j;
    if (lower(token.substr(0, std::min<size_t>(5, token.size()))) == "snap:") {
      if (token.size() == 5) throw ScriptError("'snap:' needs a path");
      check_room(items, 1);
      items.push_back({{}, std::string(token.substr(5))});
      continue;
    }
    std::string_view name = token;
    long count = 1;
    const size_t star = token.rfind('*');
    if (star != std::string_view::npos && star > 0 && star + 1 < token.size()) {
      const std::string_view digits = token.substr(star + 1);
      const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
      if (ec != std::errc() || end != digits.data() + digits.size() || count < 1 || count > 100000)
        throw ScriptError("bad repeat count in '" + std::string(token) +
                          "' (use NAME*N with N from 1 to 100000)");
      name = token.substr(0, star);
    }
    KeyStroke k;
    if (!key_by_name(name, k))
      throw ScriptError("unknown key '" + std::string(token) + "'; the names (in any case) are " +
                        key_names() + ", or one printable character");
    check_room(items, size_t(count));
    items.insert(items.end(), size_t(count), ScriptItem{k, {}});
  }
  return items;
}

} // namespace vpc
