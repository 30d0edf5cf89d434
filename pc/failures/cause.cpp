#include "failures/cause.h"

#include "messages/file_kind.h"
#include "messages/formatted.h"
#include "messages/translation.h"

#include <cstring>

namespace vpc {

std::string cause(const Failure& failure) {
  if (!failure.words.empty()) return failure.words;
  // TRANSLATORS: What stands at a path where a file was wanted ("a FIFO (a named pipe)"...).
  if (failure.file_type != FileKind::none)
    return formatted(_("it is %s, not a file"), file_kind(failure.file_type));
  return std::strerror(failure.error);
}

} // namespace vpc
