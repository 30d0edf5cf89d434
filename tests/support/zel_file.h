// ZEL.COM files for the tests: SIZE bytes that differ from place to place and from TAG to TAG (so
// that a byte moved or a file mixed up shows), with RECORD at offset 32, cut where the file ends.
#pragma once

#include <cstddef>
#include <string>

// The record the files start with, 宋 仿 楷 黑 on fonts 0 1 3 2.
inline const std::string kStartRecord("\0\1\3\2", 4);

inline std::string zel_file(char tag, const std::string& record = kStartRecord, size_t size = 64) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i)
    bytes[i] = char(tag + i * 5 + 3);
  for (size_t i = 0; i < record.size() && 32 + i < size; ++i)
    bytes[32 + i] = record[i];
  return bytes;
}
