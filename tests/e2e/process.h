// Runs the built typovarn as a user would: in a directory, with an environment, capturing its
// standard output and error and its exit status.
#pragma once

#include "support/scratch_dir.h"
#include "support/text.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

struct RunResult {
  int status = -1;
  std::string out, err;
};

// Runs ARGV[0] (a path, or a name on PATH) in DIR with the current environment changed by ENV
// (an empty value removes the variable). A tool may go before the program, e.g. {"setpriv",
// "--reuid=65534", "--", TYPOVARN_BINARY}.
RunResult run_program(const std::vector<std::string>& argv, const std::filesystem::path& dir,
                      const std::map<std::string, std::string>& env);

// Whether NAME is an executable program on PATH (a tool a test runs the program under).
bool on_path(const std::string& name);

void write_file(const std::filesystem::path& path, const std::string& bytes);

// The program's first line on standard output (UTF-8).
inline const std::string kBanner =
    "KORVA V3.0 ZEL字库设置程序. typovarn 开发组, 2026年. 版权所有.\n";
