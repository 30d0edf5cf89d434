// A program run in-process to its end on a headless machine, its disk a folder: the status it
// ended with and what it wrote to standard error.
#pragma once

#include "pc/run_machine.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

struct HeadlessRun {
  int status;
  std::string err;
};

// PROGRAM typing KEYS, on FOLDER.
inline HeadlessRun run_headless(int (*program)(), const std::filesystem::path& folder,
                                const std::string& keys = "") {
  ::testing::internal::CaptureStderr();
  const int status = vpc::run_machine(
      [&] {
        vpc::Settings s;
        s.display = vpc::DisplayKind::headless;
        s.keys = keys;
        s.disk_root = folder.string();
        return s;
      },
      program, -1);
  return {status, ::testing::internal::GetCapturedStderr()};
}
