// A scratch folder under /tmp, removed with everything in it at the end of its scope.
#pragma once

#include <filesystem>

struct ScratchDir {
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  std::filesystem::path path;
};
