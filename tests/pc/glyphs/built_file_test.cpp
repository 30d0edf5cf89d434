// A table made at build time stands for its file only while that file is as the build found it.
#include "pc/glyphs/built_file.h"
#include "support/scratch_dir.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

TEST(BuiltFile, StandsForItsFileUntilTheFileChanges) {
  const ScratchDir scratch;
  const fs::path& dir = scratch.path;
  const std::string path = (dir / "font.bin").string();
  std::ofstream(path, std::ios::binary) << "glyphs";
  int64_t size = 0, mtime = 0;
  ASSERT_TRUE(vpc::file_stamp(path, size, mtime));
  EXPECT_EQ(size, 6);
  const vpc::BuiltFile built{path, size, mtime};

  EXPECT_TRUE(vpc::still_as_built(built, path));
  EXPECT_FALSE(vpc::still_as_built(built, (dir / "other.bin").string())) << "another path";
  EXPECT_FALSE(vpc::still_as_built(vpc::BuiltFile{}, path)) << "no table";
  // The same size, written again later: another file for all the table knows.
  fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(1));
  EXPECT_FALSE(vpc::still_as_built(built, path));
  fs::last_write_time(path, fs::last_write_time(path) - std::chrono::seconds(1));
  EXPECT_TRUE(vpc::still_as_built(built, path));
  std::ofstream(path, std::ios::binary | std::ios::app) << "!";
  EXPECT_FALSE(vpc::still_as_built(built, path)) << "grown";
  fs::remove(path);
  EXPECT_FALSE(vpc::still_as_built(built, path)) << "gone";
  EXPECT_FALSE(vpc::file_stamp(path, size, mtime));
  EXPECT_FALSE(vpc::file_stamp(dir.string(), size, mtime)) << "a folder is no font";
}

} // namespace
