# Cross-compiling for 64-bit Windows with Debian's mingw-w64, the posix thread model (the default
# win32 one has no std::thread or std::mutex in GCC 12). TYPOVARN_DEPS names the folder the
# third-party libraries are installed in (scripts/windows.sh: build-windows/deps); libraries and
# headers are found there and in the compiler's own tree only, programs on the build machine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)

set(TYPOVARN_DEPS "" CACHE PATH "The Windows build's third-party libraries (scripts/windows.sh)")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TYPOVARN_DEPS)
set(CMAKE_FIND_ROOT_PATH /usr/${triple} ${TYPOVARN_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Static archives only: zlib's import library would make the program need zlib1.dll.
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
# pkg-config reads the target's .pc files only.
if(TYPOVARN_DEPS)
  set(ENV{PKG_CONFIG_LIBDIR} ${TYPOVARN_DEPS}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()
