// A file's identity on Windows, from its handle: the same through two opens and through a hard
// link, another for another file, the same when a name in the disk's folder is asked for; its
// size as it now is.
#include "pc/platform.h"
#include "scratch.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <io.h>
#include <windows.h>

namespace {

using windows_test::write_file;

struct Descriptor {
  explicit Descriptor(int fd) : fd(fd) {}
  ~Descriptor() {
    if (fd >= 0) _close(fd);
  }
  int fd;
};

TEST(WindowsFileIdentity, TellsOneFileThroughEveryWayToItAndAnotherApart) {
  windows_test::Scratch d;
  write_file(d.path / u8"ZEL.COM", "12345");
  write_file(d.path / u8"其他.COM", "12345");
  ASSERT_TRUE(
      CreateHardLinkW((d.path / u8"链接.COM").c_str(), (d.path / u8"ZEL.COM").c_str(), nullptr));
  const Descriptor a(windows_test::open_file(d.path / u8"ZEL.COM")),
      b(windows_test::open_file(d.path / u8"ZEL.COM")),
      link(windows_test::open_file(d.path / u8"链接.COM")),
      other(windows_test::open_file(d.path / u8"其他.COM")),
      folder(windows_test::open_folder(d.path));
  const auto ia = vpc::platform::identify(a.fd), ib = vpc::platform::identify(b.fd),
             il = vpc::platform::identify(link.fd), io = vpc::platform::identify(other.fd),
             named = vpc::platform::identify_at(folder.fd, "ZEL.COM");
  ASSERT_TRUE(ia && ib && il && io && named);
  EXPECT_EQ(*ia, *ib);
  EXPECT_EQ(*ia, *il);
  EXPECT_EQ(*ia, *named);
  EXPECT_FALSE(*ia == *io);
  EXPECT_EQ(ia->size, 5u);
  // A name with hanzi in the folder, in UTF-8 as the machine has it.
  const auto hanzi = vpc::platform::identify_at(folder.fd, "其他.COM");
  ASSERT_TRUE(hanzi);
  EXPECT_EQ(*hanzi, *io);
}

TEST(WindowsFileIdentity, TheSizeIsTheFilesNowAndAMissingNameOrClosedDescriptorFails) {
  windows_test::Scratch d;
  write_file(d.path / "ZEL.COM", "1");
  const Descriptor file(windows_test::open_file(d.path / "ZEL.COM")),
      folder(windows_test::open_folder(d.path));
  ASSERT_EQ(_write(file.fd, "23456", 5), 5);
  const auto id = vpc::platform::identify(file.fd);
  ASSERT_TRUE(id);
  EXPECT_EQ(id->size, 5u);
  const auto none = vpc::platform::identify_at(folder.fd, "NONE.COM");
  ASSERT_FALSE(none);
  EXPECT_EQ(none.failure().error, ENOENT);
  const auto closed = vpc::platform::identify_at(file.fd + 100, "ZEL.COM");
  ASSERT_FALSE(closed);
  EXPECT_EQ(closed.failure().error, EBADF);
}

} // namespace
