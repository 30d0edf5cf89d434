/*
 * Compares the screen's present runs with those kept from the previous call, in both directions: a
 * present run absent from the kept list is changed, a kept run absent from the present list is
 * gone. The kept list is then replaced, so each reading alters what the next one reports.
 */
#include "screen_text/text_json.h"

#include "messages/json_quoted.h"

#include <algorithm>
#include <cstdio>

namespace vpc {
namespace {

void add_run(const TextRun& r, const bool* changed, std::string& out) {
  // One format for the numbers: less code in a page than a string put together piece by piece.
  char head[224];
  // At most 154 characters with 32-bit ints, so the buffer cuts nothing; the text, of any length,
  // is appended outside it.
  std::snprintf(head, sizeof head,
                "{\"row\":%d,\"column\":%d,\"x\":%d,\"y\":%d,\"width\":%d,\"height\":%d,"
                "\"foreground\":%d,\"background\":%d,\"font\":",
                r.row, r.column, r.x, r.y, r.width, r.height, r.foreground, r.background);
  out += head;
  out += r.font == ShownChar::kCells ? "null" : std::to_string(r.font);
  out += ",\"text\":" + json_quoted(r.text);
  if (changed) out += *changed ? ",\"changed\":true" : ",\"changed\":false";
  out += '}';
}

bool among(const TextRun& r, const std::vector<TextRun>& runs) {
  return std::find(runs.begin(), runs.end(), r) != runs.end();
}

} // namespace

std::string TextReadings::read(const ScreenText& text) {
  std::vector<TextRun> now = text.runs();
  char head[96];
  std::snprintf(head, sizeof head,
                "{\"width\":%d,\"height\":%d,\"columns\":%d,\"rows\":%d,\"runs\":[", text.width(),
                text.height(), text.columns(), text.rows());
  std::string out = head;
  for (size_t i = 0; i < now.size(); ++i) {
    if (i) out += ',';
    // Equality covers position too: a run moved by one pixel is changed here, and its old self is
    // gone below.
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
