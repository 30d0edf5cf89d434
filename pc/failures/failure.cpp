#include "failures/failure.h"

namespace vpc {

Failure::~Failure() = default;

Failure errno_failure(Step step, const std::string& name) {
  return {.step = step, .error = errno, .name = name};
}

Failure not_a_file(Step step, const std::string& name, FileKind type) {
  return {.step = step,
          .error = type == FileKind::folder ? EISDIR : EINVAL,
          .name = name,
          .file_type = type};
}

void FailureDelete::operator()(Failure* failure) const noexcept { delete failure; }

HeldFailure hold(const Failure& failure) { return HeldFailure(new Failure(failure)); }

} // namespace vpc
