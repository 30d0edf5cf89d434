#include "screen_text/text_json.h"

#include "messages/json_quoted.h"

#include <algorithm>

namespace vpc {
namespace {

void add_run(const TextRun& r, const bool* changed, std::string& out) {
  out += "{\"row\":" + std::to_string(r.row) + ",\"column\":" + std::to_string(r.column) +
         ",\"x\":" + std::to_string(r.x) + ",\"y\":" + std::to_string(r.y) +
         ",\"width\":" + std::to_string(r.width) + ",\"height\":" + std::to_string(r.height) +
         ",\"foreground\":" + std::to_string(r.foreground) +
         ",\"background\":" + std::to_string(r.background) + ",\"font\":" +
         (r.font == ShownChar::kCells ? std::string("null") : std::to_string(r.font)) +
         ",\"text\":" + json_quoted(r.text);
  if (changed) out += *changed ? ",\"changed\":true" : ",\"changed\":false";
  out += '}';
}

bool among(const TextRun& r, const std::vector<TextRun>& runs) {
  return std::find(runs.begin(), runs.end(), r) != runs.end();
}

} // namespace

std::string TextReadings::read(const ScreenText& text) {
  std::vector<TextRun> now = text.runs();
  std::string out = "{\"width\":" + std::to_string(text.width()) +
                    ",\"height\":" + std::to_string(text.height()) +
                    ",\"columns\":" + std::to_string(text.columns()) +
                    ",\"rows\":" + std::to_string(text.rows()) + ",\"runs\":[";
  for (size_t i = 0; i < now.size(); ++i) {
    if (i) out += ',';
    const bool changed = !among(now[i], last_);
    add_run(now[i], &changed, out);
  }
  out += "],\"gone\":[";
  bool first = true;
  for (const TextRun& r : last_)
    if (!among(r, now)) {
      if (!first) out += ',';
      first = false;
      add_run(r, nullptr, out);
    }
  out += "]}";
  last_ = std::move(now);
  return out;
}

} // namespace vpc
