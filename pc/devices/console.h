// The console: the program's standard output. Every byte goes raw to the console log when one is
// set. Plain text is written to the real standard output at once, in the encoding the platform
// says the user reads (GB2312 decoded to UTF-8, or GB2312 as it is); a display sequence (0x0E,
// then "[{@" ... "}]") goes to the special-display program when it is loaded.
#pragma once

#include "failures/failure.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vpc {

// What the console's text becomes on standard output: UTF-8, or GB2312's own bytes for a reader
// of GB2312 or of a superset of it (GBK, GB18030), a Chinese console or locale.
enum class OutputEncoding { utf8, gb2312 };

// The program's GB2312 TEXT as the console writes it for a reader of ENCODING (a lead byte with no
// trail byte as the console ends such text).
std::string console_text(OutputEncoding encoding, std::string_view text);

class Console {
public:
  // SEQUENCE receives the bytes after 0x0E, from "[{@" to "}]" (or as far as they came).
  using SequenceSink = std::function<void(std::string_view sequence)>;

  // LOG: where every byte goes raw, open for writing and now the console's; null for none.
  Console(int out_fd, OutputEncoding encoding, std::FILE* log, SequenceSink sequences);
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  void write(std::span<const char> bytes);
  void flush();                      // ends a sequence or text left incomplete
  FILE* stream() { return stream_; } // unbuffered stdio stream onto write()
  // The first write to the log that failed, if one did.
  const std::optional<Failure>& log_failure() const { return log_failure_; }

private:
  void text(std::string_view bytes);
  void emit(std::string_view bytes);

  int out_fd_;
  OutputEncoding encoding_;
  FILE* log_ = nullptr;
  std::optional<Failure> log_failure_;
  SequenceSink sequences_;
  FILE* stream_ = nullptr;
  enum class State { text, escape, sequence } state_ = State::text;
  std::string pending_;  // text bytes of an incomplete GB2312 character
  std::string sequence_; // the sequence being collected
};

} // namespace vpc
