// What the executable's resources make of the process (pc/windows/machine.manifest.in): every
// narrow string in UTF-8 (the code pages, the environment as the machine reads it), the window
// drawn in the display's own pixels (per-monitor DPI awareness), and the window's icon in the
// file for Windows to show.
#include "pc/platform.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <windows.h>

namespace {

TEST(WindowsManifest, TheProcessCodePagesAreUtf8AndTheEnvironmentComesAsUtf8) {
  EXPECT_EQ(GetACP(), 65001u);
  EXPECT_EQ(GetOEMCP(), 65001u);
  // Set wide, read narrow: the C library makes the narrow copy in the process's code page.
  ASSERT_EQ(_wputenv(L"VPC_TEST_NAME=目录 一"), 0);
  const char* value = vpc::platform::environment("VPC_TEST_NAME");
  ASSERT_NE(value, nullptr);
  EXPECT_STREQ(value, "\xE7\x9B\xAE\xE5\xBD\x95 \xE4\xB8\x80");
}

TEST(WindowsManifest, TheProcessIsAwareOfEachDisplaysScaling) {
  EXPECT_EQ(GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext()),
            DPI_AWARENESS_PER_MONITOR_AWARE);
}

TEST(WindowsManifest, TheExecutableCarriesTheWindowsIcon) {
  HRSRC group = FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14)); // RT_GROUP_ICON
  ASSERT_NE(group, nullptr);
  // The icon Windows would show at 32 pixels, from the file itself.
  HICON icon = static_cast<HICON>(
      LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, 32, 32, 0));
  ASSERT_NE(icon, nullptr);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(icon, &info));
  BITMAP colour{};
  ASSERT_TRUE(GetObjectW(info.hbmColor, sizeof colour, &colour));
  EXPECT_EQ(colour.bmWidth, 32);
  EXPECT_EQ(colour.bmHeight, 32);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  DestroyIcon(icon);
}

} // namespace
