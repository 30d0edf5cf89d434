#include "qj/sequence.h"

#include <algorithm>

namespace vpc::qj {
namespace {

class Reader {
public:
  explicit Reader(std::string_view s) : s_(s) {}

  bool take(char c) {
    if (s_.empty() || s_.front() != c) return false;
    s_.remove_prefix(1);
    return true;
  }
  bool peek(char c) const { return !s_.empty() && s_.front() == c; }

  // A decimal number of one digit or more; saturates at Sequence::kMaxNumber.
  std::optional<int> number() {
    size_t n = 0;
    long long v = 0;
    while (n < s_.size() && s_[n] >= '0' && s_[n] <= '9') {
      v = std::min<long long>(v * 10 + (s_[n] - '0'), Sequence::kMaxNumber);
      ++n;
    }
    if (n == 0) return std::nullopt;
    s_.remove_prefix(n);
    return int(v);
  }

  std::string_view rest() const { return s_; }

private:
  std::string_view s_;
};

} // namespace

std::optional<Sequence> parse_sequence(std::string_view bytes) {
  constexpr std::string_view kOpen = "[{@", kClose = "}]";
  if (!bytes.starts_with(kOpen)) return std::nullopt;
  Reader r(bytes.substr(kOpen.size()));
  Sequence seq;

  if (r.take('A')) {
    seq.host_size = true;
  } else {
    const auto h = r.number();
    if (!h || !r.take(',')) return std::nullopt;
    const auto w = r.number();
    if (!w || *h == 0 || *w == 0) return std::nullopt;
    seq.height = std::min(*h, Sequence::kMaxHeight);
    seq.width = std::min(*w, Sequence::kMaxWidth);
  }

  if (r.take('=')) {
    seq.font = r.number();
    if (!seq.font) return std::nullopt;
  }

  if (!r.take('(')) return std::nullopt;
  const auto fg = r.number();
  if (!fg || !r.take(')')) return std::nullopt;
  const auto bg = r.number();
  if (!bg || *fg > 15 || *bg > 15) return std::nullopt;
  seq.foreground = *fg;
  seq.background = *bg;

  std::optional<int> x, y;
  for (int part = 0; part < 2; ++part) {
    std::optional<int>& slot = r.peek('-') ? x : r.peek('|') ? y : x;
    if (slot || !(r.take('-') || r.take('|'))) return std::nullopt;
    slot = r.number();
    if (!slot) return std::nullopt;
  }
  seq.x = *x;
  seq.y = *y;

  const std::string_view rest = r.rest();
  const size_t close = rest.find(kClose);
  if (close == std::string_view::npos) return std::nullopt;
  seq.text = rest.substr(0, close);
  return seq;
}

} // namespace vpc::qj
