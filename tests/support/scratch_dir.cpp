#include "scratch_dir.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

ScratchDir::ScratchDir() {
  char tmpl[] = "/tmp/typovarn-test-XXXXXX";
  if (!mkdtemp(tmpl)) throw std::runtime_error("mkdtemp");
  path = tmpl;
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}
