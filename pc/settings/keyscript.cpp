#include "settings/keyscript.h"

#include "devices/pc_keys.h"
#include "messages/formatted.h"
#include "messages/quoted.h"
#include "messages/translation.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <optional>
#include <utility>

namespace vpc {
namespace {

struct Named {
  std::string_view name;
  PcKey key;
};

constexpr std::array<Named, 14> kNames = {{
    {"up", PcKey::up},
    {"down", PcKey::down},
    {"left", PcKey::left},
    {"right", PcKey::right},
    {"home", PcKey::home},
    {"end", PcKey::end},
    {"pgup", PcKey::pgup},
    {"pgdn", PcKey::pgdn},
    {"ins", PcKey::ins},
    {"del", PcKey::del},
    {"tab", PcKey::tab},
    {"enter", PcKey::enter},
    {"esc", PcKey::esc},
    {"backspace", PcKey::backspace},
}};

// A script is typed by hand or read from a file; no sane one comes near this, and the cap keeps a
// hostile one (many NAME*100000 tokens) from taking the memory with it.
constexpr size_t kMaxItems = 1000000;

void check_room(const std::vector<ScriptItem>& items, size_t more) {
  if (more > kMaxItems - items.size())
    // TRANSLATORS: A key script too long: the most keys it may type.
    throw ScriptError(formatted(_("more than %zu keys"), kMaxItems));
}

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}

// The key a name stands for, without its Shift-, Ctrl- and Alt- prefixes.
std::optional<KeyPress> named_key(std::string_view name) {
  const std::string n = lower(name);
  if (n == "space") return key_for_character(' ');
  for (const auto& k : kNames)
    if (k.name == n) return KeyPress{k.key};
  if (n.size() >= 2 && n.size() <= 3 && n[0] == 'f') {
    int number = 0;
    const auto [end, ec] = std::from_chars(n.data() + 1, n.data() + n.size(), number);
    if (ec == std::errc() && end == n.data() + n.size() && number >= 1 && number <= 12 &&
        n[1] != '0')
      return KeyPress{PcKey::function, number};
  }
  if (name.size() == 1 && name[0] > 0x20 && name[0] < 0x7F) return key_for_character(name[0]);
  return std::nullopt;
}

enum class Lookup { found, unknown, no_code, machine };

Lookup lookup(std::string_view name, KeyStroke& out) {
  bool shift = false, ctrl = false, alt = false;
  // "Ctrl--" is Ctrl and the minus key; a prefix always leaves a key behind it.
  for (bool more = true; more;) {
    more = false;
    for (auto [prefix, flag] :
         {std::pair<std::string_view, bool*>{"shift-", &shift}, {"ctrl-", &ctrl}, {"alt-", &alt}})
      if (name.size() > prefix.size() && !*flag && lower(name.substr(0, prefix.size())) == prefix) {
        *flag = more = true;
        name.remove_prefix(prefix.size());
      }
  }
  // After a prefix a letter is the key, whatever its case.
  const bool prefixed = shift || ctrl || alt;
  std::string key_name(name);
  if (prefixed && key_name.size() == 1) key_name = lower(key_name);
  std::optional<KeyPress> press = named_key(key_name);
  if (!press) return Lookup::unknown;
  press->shift = press->shift || shift;
  press->ctrl = ctrl;
  press->alt = alt;
  const KeyResult r = pc_key(*press);
  if (r.action == KeyAction::ignore) return Lookup::no_code;
  if (r.action != KeyAction::type) return Lookup::machine;
  out = r.stroke;
  return Lookup::found;
}

} // namespace

std::string key_names() {
  std::string list;
  for (const auto& k : kNames)
    list.append(k.name).append(" ");
  // TRANSLATORS: The end of the list of key names, after "up down ... backspace". The names stay.
  return list + _("space f1 ... f12, each with shift-, ctrl- or alt- before it");
}

bool key_by_name(std::string_view name, KeyStroke& out) {
  return lookup(name, out) == Lookup::found;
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
    // An output asked for at the next wait: the token's path after its word.
    const std::string word = lower(token.substr(0, std::min<size_t>(5, token.size())));
    if (word == "snap:" || word == "text:") {
      if (token.size() == 5)
        // TRANSLATORS: The token without its path: 'snap:' or 'text:'.
        throw ScriptError(formatted(_("%s needs a path"), quote(word).c_str()));
      check_room(items, 1);
      ScriptItem item;
      (word == "snap:" ? item.snapshot : item.screen_text) = std::string(token.substr(5));
      items.push_back(std::move(item));
      continue;
    }
    std::string_view name = token;
    long count = 1;
    const size_t star = token.rfind('*');
    if (star != std::string_view::npos && star > 0 && star + 1 < token.size()) {
      const std::string_view digits = token.substr(star + 1);
      const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
      if (ec != std::errc() || end != digits.data() + digits.size() || count < 1 || count > 100000)
        // TRANSLATORS: The token, quoted.
        throw ScriptError(
            formatted(_("bad repeat count in %s (use NAME*N with N from 1 to 100000)"),
                      quote(token).c_str()));
      name = token.substr(0, star);
    }
    KeyStroke k;
    switch (lookup(name, k)) {
    case Lookup::found: break;
    case Lookup::unknown:
      // TRANSLATORS: The token, quoted, then the list of key names.
      throw ScriptError(
          formatted(_("unknown key %s; the names (in any case) are %s, or one printable character"),
                    quote(token).c_str(), key_names().c_str()));
    case Lookup::no_code:
      throw ScriptError(formatted(_("%s types nothing on a PC keyboard"), quote(token).c_str()));
    case Lookup::machine:
      throw ScriptError(
          formatted(_("%s is the window's own key, not the program's"), quote(token).c_str()));
    }
    check_room(items, size_t(count));
    items.insert(items.end(), size_t(count), ScriptItem{k, {}, {}});
  }
  return items;
}

} // namespace vpc
