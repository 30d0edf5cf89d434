// The console's standard output on Windows: its bytes as they are (binary mode: the DOS program
// writes its own CR LF), in the console's code page: a Chinese one (936, GBK; 54936, GB18030;
// 20936, GB2312 itself) takes GB2312's own bytes, any other UTF-8: the process's own code page
// (its manifest's), 65001 in a console switched to it, and what a program without a console
// (code page 0) writes into a pipe or file.
#include "devices/console.h"
#include "platform.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace vpc::platform {

OutputEncoding start_console_output(int fd) {
  _setmode(fd, _O_BINARY);
  switch (GetConsoleOutputCP()) {
  case 936:
  case 54936:
  case 20936: return OutputEncoding::gb2312;
  default: return OutputEncoding::utf8;
  }
}

} // namespace vpc::platform
