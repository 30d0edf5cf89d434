// The built typovarn run as a user would (support/child_process.h), and what its runs share.
#pragma once

#include "pc/pc.h"
#include "support/child_process.h"
#include "support/scratch_dir.h"
#include "support/text.h"
#include "support/zel_file.h"

#include <filesystem>
#include <fstream>
#include <string>

inline void write_file(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// The program's first line on standard output (UTF-8).
inline const std::string kBanner =
    "KORVA V3.0 ZEL字库设置程序. typovarn 开发组, 2026年. 版权所有.\n";
