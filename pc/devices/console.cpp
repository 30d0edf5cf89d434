#include "devices/console.h"

#include "glyphs/gb2312.h"
#include "machine/shielded.h"
#include "platform.h"

#include <cerrno>
#include <utility>

namespace vpc {
namespace {

// A sequence longer than this has lost its end; what came is handed on and text resumes.
constexpr size_t kMaxSequence = 4096;
constexpr std::string_view kOpen = "[{@";

// Under stdio: drawing a display sequence allocates, and may run out of memory.
ssize_t cookie_write(void* self, const char* data, size_t size) {
  return shielded(ssize_t(-1), [&] {
    static_cast<Console*>(self)->write({data, size});
    return ssize_t(size);
  });
}

// The one conversion of the console's text: GB2312 IN appended to OUT in ENCODING. Returns how many
// bytes were used: all but a lead byte at the end, which waits for its trail byte.
size_t convert(OutputEncoding encoding, std::string_view in, std::string& out) {
  return encoding == OutputEncoding::utf8 ? gb2312_to_utf8(in, out) : gb2312_checked(in, out);
}

// What stands for a lead byte whose trail byte never came.
std::string_view replacement(OutputEncoding encoding) {
  return encoding == OutputEncoding::utf8 ? "\xEF\xBF\xBD" : "?";
}

} // namespace

std::string console_text(OutputEncoding encoding, std::string_view text) {
  std::string out;
  if (convert(encoding, text, out) < text.size()) out += replacement(encoding);
  return out;
}

Console::Console(int out_fd, OutputEncoding encoding, std::FILE* log, SequenceSink sequences)
    : out_fd_(out_fd), encoding_(encoding), log_(log), sequences_(std::move(sequences)) {
  stream_ = platform::open_stream(this, -1, "w", {.write = cookie_write});
  if (stream_) setvbuf(stream_, nullptr, _IONBF, 0);
}

Console::~Console() {
  if (stream_) platform::close_stream(stream_);
  flush();
  if (log_) std::fclose(log_);
}

void Console::write(std::span<const char> bytes) {
  if (log_) {
    if ((std::fwrite(bytes.data(), 1, bytes.size(), log_) != bytes.size() ||
         std::fflush(log_) != 0) &&
        !log_failure_)
      log_failure_.emplace(Failure{.step = Step::write, .error = errno ? errno : EIO});
  }
  size_t start = 0; // start of the current run of plain text
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    switch (state_) {
    case State::text:
      if (c == 0x0E) {
        text({bytes.data() + start, i - start});
        state_ = State::escape;
        sequence_.clear();
      }
      break;
    case State::escape:
      sequence_ += c;
      if (c != kOpen[sequence_.size() - 1]) {
        // Not a display sequence after all: the bytes are text.
        state_ = State::text;
        text("\x0E");
        text(sequence_);
        start = i + 1;
      } else if (sequence_.size() == kOpen.size()) {
        state_ = State::sequence;
      }
      break;
    case State::sequence:
      sequence_ += c;
      if ((c == ']' && sequence_.size() >= 5 && sequence_[sequence_.size() - 2] == '}') ||
          sequence_.size() >= kMaxSequence) {
        // Handed on once, even when drawing it runs out of memory.
        state_ = State::text;
        start = i + 1;
        if (sequences_) sequences_(sequence_);
        sequence_.clear();
      }
      break;
    }
  }
  if (state_ == State::text && start < bytes.size())
    text({bytes.data() + start, bytes.size() - start});
}

void Console::flush() {
  // What the program wrote last, where the platform hands it over late.
  if (platform::streams_to_settle) platform::settle_streams();
  const State was = std::exchange(state_, State::text);
  if (was == State::sequence && sequences_) sequences_(sequence_);
  if (was == State::escape) text("\x0E" + sequence_);
  sequence_.clear();
  if (!pending_.empty()) {
    emit(replacement(encoding_));
    pending_.clear();
  }
}

void Console::text(std::string_view bytes) {
  if (bytes.empty()) return;
  pending_.append(bytes);
  std::string out;
  pending_.erase(0, convert(encoding_, pending_, out));
  emit(out);
}

void Console::emit(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = platform::write(out_fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(size_t(n));
  }
}

} // namespace vpc
