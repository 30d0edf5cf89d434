// SDL2 on Windows: loaded from SDL2.dll beside the executable, with every function the window
// uses; found by its full path, never in the folder the program started from.
#include "pc/sdl/sdl_library.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowsSdl, LoadsSdl2BesideTheExecutableWithEveryFunction) {
  std::string why;
  const vpc::window::Sdl* sdl = vpc::window::load_sdl(why);
  ASSERT_NE(sdl, nullptr) << why;
  EXPECT_TRUE(why.empty()) << why;
  EXPECT_NE(sdl->CreateWindow, nullptr);
  EXPECT_NE(sdl->PollEvent, nullptr);
  EXPECT_NE(sdl->handle, nullptr);
}

} // namespace
