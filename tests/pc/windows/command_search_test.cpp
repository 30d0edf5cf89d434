// The Windows back end's search for the command interpreter, on its own (it asks the system
// nothing but whether a file is there): PATH's folders in turn, PATHEXT's extensions for a name
// without one, empty entries never the current folder. Run natively and under Wine.
#include "pc/windows/command_search.h"

#include <cwctype>
#include <gtest/gtest.h>
#include <set>

namespace {

// The test feeds one table of names and PATH values to find_program, with the same extensions and
// start folder for each row, and compares the path it returns with the row's last field. The disk
// is a lambda over a fixed set of paths, so the files of the machine running the test play no
// part. An empty result stands for a bare name that was not found, while a name with a folder
// comes back as given even when nothing is there.
TEST(WindowsCommandSearch, FindsBareNamesOnPathWithItsExtensionsAndNamesWithAFolderAsTheyAre) {
  // Names in any case, as Windows's file systems take them.
  const auto folded = [](std::wstring s) {
    for (wchar_t& c : s)
      c = wchar_t(std::towlower(c));
    return s;
  };
  // Entries must be in lower case, since is_file folds the path it is asked about but not the set.
  // The zel pair exists so that .BAT wins over .CMD by order alone.
  const std::set<std::wstring> files = {LR"(c:\windows\system32\cmd.exe)",
                                        LR"(c:\tools\zel.bat)",
                                        LR"(c:\tools\zel.cmd)",
                                        LR"(c:\start\shell.exe)",
                                        LR"(c:\start\bin\run.cmd)",
                                        LR"(d:\dos\command.com)",
                                        LR"(c:\dos\command.com)",
                                        LR"(c:\program files\shell\sh.exe)",
                                        LR"(c:\my.dir\tool.exe)"};
  const auto is_file = [&](const std::wstring& path) { return files.contains(folded(path)); };
  // The start folder's drive decides the PATH entry \dos: command.com is on both C: and D:, and C:
  // is expected.
  const std::wstring from = LR"(C:\Start)", extensions = L".COM;.EXE;.BAT;.CMD";
  const struct {
    const char* what;
    std::wstring name, path, found;
  } cases[] = {
      {"on PATH, with an extension of PATHEXT", L"cmd", LR"(C:\Tools;C:\Windows\system32)",
       LR"(C:\Windows\system32\cmd.EXE)"},
      {"the extensions of PATHEXT tried in its order", L"zel", LR"(C:\Tools)",
       LR"(C:\Tools\zel.BAT)"},
      {"a name with its extension is taken as it is", L"cmd.exe", LR"(C:\Windows\system32)",
       LR"(C:\Windows\system32\cmd.exe)"},
      {"not in the start folder unless PATH says so", L"shell", LR"(C:\Tools)", L""},
      {"empty entries are skipped", L"shell", LR"(;;C:\None;)", L""},
      {"a quoted folder", L"sh", LR"("C:\Program Files\Shell";C:\Tools)",
       LR"(C:\Program Files\Shell\sh.EXE)"},
      {"relative entries from the start folder", L"run", L"bin", LR"(C:\Start\bin\run.CMD)"},
      {"a drive-relative entry on the start folder's drive", L"command", LR"(\dos)",
       LR"(C:\dos\command.COM)"},
      {"an absolute path", LR"(D:\dos\command.com)", L"", LR"(D:\dos\command.com)"},
      {"an absolute path without its extension", LR"(D:\dos\command)", L"",
       LR"(D:\dos\command.COM)"},
      {"a relative path from the start folder", LR"(bin\run)", L"", LR"(C:\Start\bin\run.CMD)"},
      {"a dot in a folder's name is no extension", LR"(C:\my.dir\tool)", L"",
       LR"(C:\my.dir\tool.EXE)"},
      {"a path to nothing, as given, for the start to fail on", LR"(C:\none\sh)", L"",
       LR"(C:\none\sh)"},
      {"not found", L"nosuch", LR"(C:\Tools;C:\Windows\system32)", L""},
      {"empty", L"", LR"(C:\Tools)", L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The comparison is case-sensitive although the lookup is not. For cmd the result is cmd.EXE:
    // the name in the caller's case, the extension in PATHEXT's.
    EXPECT_EQ(vpc::windows::find_program(c.name, c.path, extensions, from, is_file), c.found);
  }
}

} // namespace
