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
  vpc::FileIdentity ia{}, ib{}, il{}, io{}, named{};
  ASSERT_TRUE(vpc::platform::identify(a.fd, ia));
  ASSERT_TRUE(vpc::platform::identify(b.fd, ib));
  ASSERT_TRUE(vpc::platform::identify(link.fd, il));
  ASSERT_TRUE(vpc::platform::identify(other.fd, io));
  ASSERT_TRUE(vpc::platform::identify_at(folder.fd, "ZEL.COM", named));
  EXPECT_EQ(ia, ib);
  EXPECT_EQ(ia, il);
  EXPECT_EQ(ia, named);
  EXPECT_FALSE(ia == io);
  EXPECT_EQ(ia.size, 5u);
  // A name with hanzi in the folder, in UTF-8 as the machine has it.
  vpc::FileIdentity hanzi{};
  ASSERT_TRUE(vpc::platform::identify_at(folder.fd, "其他.COM", hanzi));
  EXPECT_EQ(hanzi, io);
}

TEST(WindowsFileIdentity, TheSizeIsTheFilesNowAndAMissingNameOrClosedDescriptorFails) {
  windows_test::Scratch d;
  write_file(d.path / "ZEL.COM", "1");
  const Descriptor file(windows_test::open_file(d.path / "ZEL.COM")),
      folder(windows_test::open_folder(d.path));
  ASSERT_EQ(_write(file.fd, "23456", 5), 5);
  vpc::FileIdentity id{};
  ASSERT_TRUE(vpc::platform::identify(file.fd, id));
  EXPECT_EQ(id.size, 5u);
  errno = 0;
  EXPECT_FALSE(vpc::platform::identify_at(folder.fd, "NONE.COM", id));
  EXPECT_EQ(errno, ENOENT);
  errno = 0;
  EXPECT_FALSE(vpc::platform::identify_at(file.fd + 100, "ZEL.COM", id));
  EXPECT_EQ(errno, EBADF);
}

} // namespace
