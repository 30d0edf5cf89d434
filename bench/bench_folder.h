// A folder of the benchmarks' own holding a ZEL.COM of SIZE bytes, the start record at offset 32,
// under TYPOVARN_BENCH_DIR when it is set (another file system) or the temporary folder; removed
// with what was made in it when the benchmark ends.
#pragma once

#include "tests/support/zel_file.h"

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

class BenchFolder {
public:
  BenchFolder(const std::string& name, size_t size) {
    const char* base = std::getenv("TYPOVARN_BENCH_DIR");
    dir_ = (base ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
           (name + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    std::ofstream(dir_ / "ZEL.COM", std::ios::binary) << zel_file('x', kStartRecord, size);
  }
  ~BenchFolder() { std::filesystem::remove_all(dir_); }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

  std::string path() const { return dir_.string(); }

private:
  std::filesystem::path dir_;
};
