#!/usr/bin/env bash
# The Debian package as a person gets it: built by CPack from the build tree, lintian's verdict,
# its control fields and contents, the licence and changelog, the manual page in English and
# Simplified Chinese rendered without warnings, the desktop entry and the MIME type checked, and
# the launcher run from the extracted tree on scratch ZEL.COM files, headless.
# Usage: check_package.sh BUILD_DIR SOURCE_DIR VERSION PLATFORM. Exit status 77 (skipped) without
# dpkg-deb.
set -u
build=$1 source=$2 version=$3 platform=$4 optimised=${5:-1}

command -v dpkg-deb >/dev/null || {
  echo "dpkg-deb not found: the Debian package cannot be checked"
  exit 77
}

source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
need() {
  command -v "$1" >/dev/null || {
    echo "FAIL: $1 not found (Debian package $2)" >&2
    exit 1
  }
}
need cpack cmake
need man man-db
need groff groff-base
need readelf binutils
need ldd libc-bin
need lintian lintian

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# -- Build the package into scratch space, leaving the build tree's own output alone. The umask of
# a user with a private group must not leak into the package's modes.
if ! (umask 0002 && cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package") \
  >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  fail "cpack -G DEB failed"
  exit 1
fi
arch=$(dpkg --print-architecture)
deb=$work/package/typovarn_${version}-1_${arch}.deb
[ -f "$deb" ] || {
  ls "$work/package" >&2
  fail "no $(basename "$deb") among CPack's output"
  exit 1
}

# -- lintian: no error or warning, and none of its remarks on hardening or unneeded sections.
lintian --display-info "$deb" >"$work/lintian.txt" 2>"$work/lintian.err"
grep -E '^[EW]: ' "$work/lintian.txt" >&2 && fail "lintian reports the errors or warnings above"
# Checked string calls need the optimiser, so an unoptimised build cannot pass the hardening check.
if [ "$optimised" = 1 ]; then
  grep -E '^I: .*(hardening-|binary-has-unneeded-section)' "$work/lintian.txt" >&2 &&
    fail "lintian remarks on the hardening or the sections above"
fi
grep -Ev '^(N|O): |^$' "$work/lintian.err" | grep -v 'root privileges' >&2 &&
  fail "lintian did not run cleanly"

# -- Control fields.
expect_field() {
  local got
  got=$(dpkg-deb -f "$deb" "$1")
  [ "$got" = "$2" ] || fail "control field $1 is '$got', expected '$2'"
}
expect_field Package typovarn
expect_field Version "$version-1"
expect_field Architecture "$arch"
expect_field Maintainer "typovarn developers <dev@typovarn.invalid>"
expect_field Section utils

# Bare package names of a relationship field: no versions, alternatives split.
names() { dpkg-deb -f "$deb" "$1" | tr ',|' '\n' | sed -e 's/(.*)//' -e 's/[[:space:]]//g' -e '/^$/d'; }
depends=$(names Depends)
# The font packages of dist/font-packages: each in Depends, or in Recommends when marked so and
# then not in Depends.
fonts=$(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$source/dist/font-packages")
[ -n "$fonts" ] || fail "dist/font-packages names no package"
recommends=$(names Recommends)
suggests=$(names Suggests)
while read -r p how; do
  if [ "$how" = recommends ]; then
    grep -qx -- "$p" <<<"$recommends" || fail "Recommends does not name the font package $p"
    grep -qx -- "$p" <<<"$depends" && fail "Depends names the X font package $p"
  elif [ "$how" = suggests ]; then
    grep -qx -- "$p" <<<"$suggests" || fail "Suggests does not name the font package $p"
    grep -qx -- "$p" <<<"$depends" && fail "Depends names the package $p, which it only suggests"
  else
    grep -qx -- "$p" <<<"$depends" || fail "Depends does not name the font package $p"
  fi
done <<<"$fonts"
# The window loads SDL2 at run time, where no library scan sees it; a build without one needs none.
if [ "$platform" = desktop ]; then
  grep -qx libsdl2-2.0-0 <<<"$depends" || fail "Depends does not name libsdl2-2.0-0, which the window loads"
else
  grep -qx libsdl2-2.0-0 <<<"$depends" && fail "Depends names libsdl2-2.0-0, but this build has no window"
fi
# The terminal loads libchafa at run time, as the window loads SDL2.
if [ -n "$(find "$build/pc" -name 'chafa_library.cpp.o' 2>/dev/null)" ]; then
  grep -qx libchafa0 <<<"$depends" || fail "Depends does not name libchafa0, which the terminal loads"
fi
names Suggests | grep -qx texlive-lang-chinese || fail "Suggests does not name texlive-lang-chinese"

# -- Contents: exactly these files, owned by root, with Debian's modes; no test or benchmark.
expected_contents="-rw-r--r-- ./usr/share/applications/typovarn.desktop
-rw-r--r-- ./usr/share/doc/typovarn/README.md
-rw-r--r-- ./usr/share/doc/typovarn/README.zh-CN.md
-rw-r--r-- ./usr/share/doc/typovarn/changelog.Debian.gz
-rw-r--r-- ./usr/share/doc/typovarn/copyright
-rw-r--r-- ./usr/share/doc/typovarn/zel-wrapper.md
-rw-r--r-- ./usr/share/icons/hicolor/32x32/apps/typovarn.png
-rw-r--r-- ./usr/share/lintian/overrides/typovarn
-rw-r--r-- ./usr/share/locale/zh_CN/LC_MESSAGES/typovarn.mo
-rw-r--r-- ./usr/share/man/man1/typovarn.1.gz
-rw-r--r-- ./usr/share/man/zh_CN/man1/typovarn.1.gz
-rw-r--r-- ./usr/share/mime/packages/typovarn.xml
-rwxr-xr-x ./usr/bin/typovarn
-rwxr-xr-x ./usr/bin/typovarn-open
lrwxrwxrwx ./usr/share/locale/zh/LC_MESSAGES/typovarn.mo -> ../../zh_CN/LC_MESSAGES/typovarn.mo
lrwxrwxrwx ./usr/share/man/man1/typovarn-open.1.gz -> typovarn.1.gz
lrwxrwxrwx ./usr/share/man/zh_CN/man1/typovarn-open.1.gz -> typovarn.1.gz"
listing=$(dpkg-deb -c "$deb")
contents=$(awk '$1 !~ /^d/ { line = $1; for (i = 6; i <= NF; i++) line = line " " $i; print line }' \
  <<<"$listing" | LC_ALL=C sort)
[ "$contents" = "$expected_contents" ] ||
  fail "package contents differ from the expected list:
$(diff <(echo "$expected_contents") <(echo "$contents"))"
awk '$2 != "root/root" || ($1 ~ /^d/ && $1 != "drwxr-xr-x") { print }' <<<"$listing" |
  grep . >&2 && fail "entries above are not root-owned with mode 755 directories"

root=$work/root
dpkg -x "$deb" "$root" || {
  fail "dpkg -x failed"
  exit 1
}
bin=$root/usr/bin
[ -x "$bin/typovarn" ] && [ "$(head -c 4 "$bin/typovarn" | od -An -tx1 | tr -d ' ')" = 7f454c46 ] ||
  fail "usr/bin/typovarn is not an executable ELF file"
sh -n "$bin/typovarn-open" || fail "usr/bin/typovarn-open is not a valid sh script"

# -- The licence in the machine-readable form, its text the same as the source's LICENSE; the
# changelog compressed, for this version.
doc=$root/usr/share/doc/typovarn
head -n 1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "copyright is not in the machine-readable format"
grep -qx 'Copyright: 2026 typovarn developers' "$doc/copyright" || fail "copyright does not name the holders"
licence_text() { sed -n '/^Permission/,$p' "$source/LICENSE" | tr -s ' \n' ' '; }
copyright_text() {
  sed -n '/^ Permission/,$p' "$doc/copyright" | sed -e 's/^ //' -e 's/^\.$//' | tr -s ' \n' ' '
}
[ "$(licence_text)" = "$(copyright_text)" ] || fail "the licence in copyright differs from LICENSE"
gzip -t "$doc/changelog.Debian.gz" || fail "changelog.Debian.gz is not gzip"
gzip -dc "$doc/changelog.Debian.gz" | head -n 1 | grep -q "^typovarn ($version-1) " ||
  fail "the changelog's first entry is not for $version-1"

# The settings the machine reads, from the code that reads them.
settings=$(grep -o '"VPC_[A-Z_]*"' "$source/pc/settings/settings.cpp" | tr -d '"' | sort -u)
[ -n "$settings" ] || fail "no VPC_ setting found in $source/pc/settings/settings.cpp"

# -- The program answers --help and --version without starting, and its help names each setting.
[ "$("$bin/typovarn" --version)" = "typovarn $version" ] || fail "typovarn --version does not say $version"
"$bin/typovarn" --help >"$work/help.txt" 2>&1 || fail "typovarn --help failed"
for v in $settings COMSPEC; do
  grep -q "$v" "$work/help.txt" || fail "typovarn --help does not name $v"
done
LC_ALL=C "$bin/typovarn-open" --help | grep -q "usage: typovarn-open" || fail "typovarn-open --help gives no usage"

# -- Every shared library the binary needs comes from a package that Depends names.
while read -r soname; do
  # The dynamic loader itself is listed by its path alone, without "=>".
  path=$(ldd "$bin/typovarn" | awk -v s="$soname" '
    $1 == s && $2 == "=>" { print $3 }
    $1 ~ "^/" && $2 ~ /^\(0x/ { n = split($1, part, "/"); if (part[n] == s) print $1 }')
  [ -n "$path" ] || {
    fail "$soname: not found by ldd"
    continue
  }
  line=
  for p in "$path" "$(readlink -f "$path")"; do
    for q in "$p" "${p#/usr}" "/usr$p"; do
      line=$(dpkg-query -S "$q" 2>/dev/null | grep -v '^diversion' | head -n 1)
      [ -n "$line" ] && break 2
    done
  done
  owners=$(sed -e 's/: .*//' -e 's/, /\n/g' -e 's/:[a-z0-9]*$//mg' <<<"$line")
  covered=no
  for o in $owners; do grep -qx -- "$o" <<<"$depends" && covered=yes; done
  [ $covered = yes ] || fail "$soname ($path, package '${owners:-none}') is not in Depends"
done < <(readelf -d "$bin/typovarn" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')

# -- The manual pages, as man and groff render them, with every warning on: the English one and
# its Simplified Chinese translation (UTF-8, read through preconv).
render_page() {
  local page=$1 out=$2
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" >"$out" 2>"$work/man.err" ||
    fail "man -l failed on $page"
  [ -s "$work/man.err" ] && fail "man --warnings reported on $page: $(cat "$work/man.err")"
  gzip -dc "$page" >"$work/page.1"
  groff -k -Tutf8 -ww -z -man "$work/page.1" 2>"$work/groff.err"
  [ -s "$work/groff.err" ] && fail "groff -ww reported on $page: $(cat "$work/groff.err")"
}
page=$root/usr/share/man/man1/typovarn.1.gz
render_page "$page" "$work/man.txt"
for heading in NAME SYNOPSIS DESCRIPTION KEYS ENVIRONMENT "KEY SCRIPTS" "EXIT STATUS" FILES \
  EXAMPLES "SEE ALSO"; do
  grep -qx -- "$heading" "$work/man.txt" || fail "the manual page has no section $heading"
done
grep -q "typovarn $version" "$work/man.txt" || fail "the manual page does not say version $version"
section() { sed -n "/^$1\$/,/^[^ ]/p" "${2:-$work/man.txt}"; }
# Each setting the machine reads has its own entry.
for v in $settings COMSPEC; do
  section ENVIRONMENT | grep -Eq "^ +$v(=| |\$)" || fail "ENVIRONMENT has no entry for $v"
done
for s in 0 2 3 4 5; do
  section "EXIT STATUS" | grep -Eq "^ +$s( |\$)" || fail "EXIT STATUS has no entry for $s"
done
section FILES | tr '\n' ' ' | tr -s ' ' | grep -q "offset 32.* 宋 仿 楷 黑" ||
  fail "FILES does not give the record's order 宋 仿 楷 黑 at offset 32"

# The Chinese page has the same sections, entries and version, and quotes the program's messages
# as the program writes them.
zh=$work/man.zh_CN.txt
render_page "$root/usr/share/man/zh_CN/man1/typovarn.1.gz" "$zh"
for heading in 名称 概要 描述 按键 环境变量 按键脚本 退出状态 文件 示例 另见; do
  grep -qx -- "$heading" "$zh" || fail "the Chinese manual page has no section $heading"
done
grep -q "typovarn $version" "$zh" || fail "the Chinese manual page does not say version $version"
for v in $settings COMSPEC; do
  section 环境变量 "$zh" | grep -Eq "^ +$v(=| |\$)" || fail "环境变量 has no entry for $v"
done
for s in 0 2 3 4 5 127; do
  section 退出状态 "$zh" | grep -Eq "^ +$s( |\$)" || fail "退出状态 has no entry for $s"
done
for message in "KORVA 3.0 not present" "请先运行特殊显示程序(QJ.COM)" "ZEL.COM 不存在" "文件读写错误" \
  "该程序必须运行于VGA方式"; do
  grep -qF "$message" "$source/program/app/run.cpp" || fail "the program no longer says '$message'"
  section 描述 "$zh" | grep -qxF "       $message" || fail "描述 does not quote the message '$message'"
done
section 文件 "$zh" | tr '\n' ' ' | tr -s ' ' | grep -q "偏移 32.*宋 仿 楷 黑" ||
  fail "文件 does not give the record's order 宋 仿 楷 黑 at offset 32"

# -- The desktop entry runs the packaged launcher in a terminal on the chosen file.
entry=$root/usr/share/applications/typovarn.desktop
if command -v desktop-file-validate >/dev/null; then
  out=$(desktop-file-validate "$entry" 2>&1) && [ -z "$out" ] || fail "desktop-file-validate: $out"
else
  echo "note: desktop-file-validate not found (desktop-file-utils); the entry's syntax is unchecked"
fi
for key in Name GenericName Comment; do
  grep -q "^$key\[zh_CN\]=." "$entry" || fail "the desktop entry has no $key[zh_CN]"
done
exec_line=$(sed -n 's/^Exec=//p' "$entry")
[ -x "$bin/${exec_line%% *}" ] || fail "Exec runs '${exec_line%% *}', which the package does not ship in usr/bin"
grep -q ' %f$' <<<"$exec_line" || fail "Exec does not end with the file's path (%f): $exec_line"
grep -qx 'Terminal=true' "$entry" || fail "the desktop entry does not run in a terminal"
icon=$root/usr/share/icons/hicolor/32x32/apps/$(sed -n 's/^Icon=//p' "$entry").png
[ "$(head -c 8 "$icon" 2>/dev/null | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] ||
  fail "the desktop entry's icon is not a PNG in the package ($icon)"

# The MIME type the entry claims is the package's own, for the name ZEL.COM in any case.
mime_xml=$root/usr/share/mime/packages/typovarn.xml
type=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$mime_xml")
grep -qx "MimeType=$type;" "$entry" || fail "the desktop entry's MimeType is not the package's type '$type'"
if command -v update-mime-database >/dev/null; then
  db=$work/share/mime
  mkdir -p "$db/packages"
  cp "$mime_xml" "$db/packages/"
  [ -f /usr/share/mime/packages/freedesktop.org.xml ] && cp /usr/share/mime/packages/freedesktop.org.xml "$db/packages/"
  XDG_DATA_DIRS=$work/share update-mime-database "$db" 2>"$work/mime.err" && [ ! -s "$work/mime.err" ] ||
    fail "update-mime-database: $(cat "$work/mime.err")"
  # No "cs" flag: the glob must match Zel.Com and zel.com too.
  grep -Eqx "[0-9]+:$type:zel\.com" "$db/globs2" || fail "$type has no case-blind glob zel.com"
  if command -v gio >/dev/null; then
    mkdir "$work/typed"
    printf '\351\020\000binary' >"$work/typed/Zel.Com"
    cp "$work/typed/Zel.Com" "$work/typed/OTHER.COM"
    typeof() {
      XDG_DATA_HOME=$work/none XDG_DATA_DIRS=$work/share GIO_USE_VFS=local \
        gio info -a standard::content-type "$1" 2>/dev/null | sed -n 's/.*content-type: //p'
    }
    [ "$(typeof "$work/typed/Zel.Com")" = "$type" ] || fail "Zel.Com is not typed $type"
    [ "$(typeof "$work/typed/OTHER.COM")" != "$type" ] || fail "OTHER.COM is typed $type"
  fi
else
  echo "note: update-mime-database not found (shared-mime-info); the MIME type is unchecked"
fi

# -- The launcher, run from the extracted tree on scratch files, headless.
# A file of our own with the record 0 1 3 2 at offset 32 (宋 00, 仿 01, 楷 03, 黑 02).
make_zel() { printf 'typovarn package test file....\r\n\000\001\003\002 and the rest.\r\n' >"$1"; }
record() { od -An -tu1 -j32 -N4 "$1" | tr -s ' ' | sed 's/^ //'; }
# Runs the launcher with KEYS from an unrelated folder: status, standard output and error kept.
launch() {
  local launcher=$1 keys=$2 path=$3
  shift 3
  (cd "$work" && timeout 60 env LC_ALL=C PATH="$path" VPC_DISPLAY=headless VPC_KEYS="$keys" \
    "$launcher" "$@" </dev/null >"$work/run.out" 2>"$work/run.err")
  status=$?
}
take_next="Enter Down Enter F2" # 宋 takes the next library, 仿宋简 01, and saves
banner="KORVA V3.0 ZEL"

# The folder has a space in its name and the file is in mixed case.
folder="$work/ZEL files"
mkdir "$folder"
make_zel "$folder/Zel.Com"
launch "$bin/typovarn-open" Esc "$bin:$PATH" "$folder/Zel.Com"
[ $status -eq 0 ] || fail "launcher with Esc: status $status, expected 0; $(cat "$work/run.err")"
grep -q "$banner" "$work/run.out" || fail "launcher with Esc: no banner on standard output"
[ "$(record "$folder/Zel.Com")" = "0 1 3 2" ] || fail "launcher with Esc changed the record"

launch "$bin/typovarn-open" "$take_next" "$bin:$PATH" --hold "$folder/Zel.Com"
[ $status -eq 0 ] || fail "launcher saving: status $status; $(cat "$work/run.err")"
[ "$(record "$folder/Zel.Com")" = "1 1 3 2" ] ||
  fail "launcher saving: record $(record "$folder/Zel.Com"), expected 1 1 3 2"

# Alone in a folder, the launcher finds typovarn on PATH; nowhere, it says so.
mkdir "$work/alone"
cp "$bin/typovarn-open" "$work/alone/"
make_zel "$folder/Zel.Com"
launch "$work/alone/typovarn-open" "$take_next" "$bin:/usr/bin:/bin" "$folder/Zel.Com"
[ $status -eq 0 ] && [ "$(record "$folder/Zel.Com")" = "1 1 3 2" ] ||
  fail "launcher without typovarn beside it did not run the one on PATH (status $status)"
make_zel "$folder/Zel.Com"
launch "$work/alone/typovarn-open" "$take_next" "root/usr/bin:/usr/bin:/bin" "$folder/Zel.Com"
[ $status -eq 0 ] && [ "$(record "$folder/Zel.Com")" = "1 1 3 2" ] ||
  fail "launcher did not run the typovarn of a relative PATH entry (status $status)"
launch "$work/alone/typovarn-open" "$take_next" "/usr/bin:/bin" "$folder/Zel.Com"
[ $status -eq 127 ] && grep -q typovarn "$work/run.err" ||
  fail "launcher without any typovarn: status $status, expected 127 and a message"

# Refused: names other than ZEL.COM, and no file at all. The folder's ZEL.COM must stay as it
# was and the program must not start.
expect_refused() {
  [ $status -eq 2 ] || fail "launcher on '$1': status $status, expected 2"
  grep -q ZEL.COM "$work/run.err" || fail "launcher on '$1': the message does not mention ZEL.COM"
  [ -s "$work/run.out" ] && fail "launcher on '$1': typovarn ran ($(cat "$work/run.out"))"
}
others="$work/others"
mkdir "$others"
make_zel "$others/ZEL.COM"
for name in ZEL.EXE ZEL.COM.bak OLDZEL.COM notes.txt; do
  printf 'not a program\n' >"$others/$name"
  launch "$bin/typovarn-open" "$take_next" "$bin:$PATH" --hold "$others/$name"
  expect_refused "$name"
  [ "$(record "$others/ZEL.COM")" = "0 1 3 2" ] || fail "launcher on '$name' changed ZEL.COM"
done
launch "$bin/typovarn-open" "$take_next" "$bin:$PATH"
[ $status -eq 2 ] && grep -q usage "$work/run.err" || fail "launcher without a file: status $status"
# A folder stands for its ZEL.COM.
launch "$bin/typovarn-open" "$take_next" "$bin:$PATH" "$others"
[ $status -eq 0 ] && [ "$(record "$others/ZEL.COM")" = "1 1 3 2" ] ||
  fail "launcher on a folder did not edit its ZEL.COM (status $status)"

# Two spellings side by side: the program takes the exact name ZEL.COM first, so that one is
# accepted and edited alone, and the other is refused.
both="$work/both"
mkdir "$both"
make_zel "$both/ZEL.COM"
make_zel "$both/zel.com"
launch "$bin/typovarn-open" "$take_next" "$bin:$PATH" "$both/zel.com"
expect_refused zel.com
[ "$(record "$both/ZEL.COM")" = "0 1 3 2" ] && [ "$(record "$both/zel.com")" = "0 1 3 2" ] ||
  fail "launcher on zel.com beside ZEL.COM changed a file"
launch "$bin/typovarn-open" "$take_next" "$bin:$PATH" "$both/ZEL.COM"
[ $status -eq 0 ] && [ "$(record "$both/ZEL.COM")" = "1 1 3 2" ] &&
  [ "$(record "$both/zel.com")" = "0 1 3 2" ] ||
  fail "launcher on ZEL.COM beside zel.com did not edit ZEL.COM alone (status $status)"

# On a terminal, --hold waits for Enter after a failure only (script gives the launcher one).
if command -v script >/dev/null; then
  in_terminal() {
    (cd "$work" && timeout 60 env LC_ALL=C PATH="$bin:$PATH" VPC_DISPLAY=headless VPC_KEYS=Esc \
      script -qec "$(printf '%q ' "$@")" /dev/null </dev/null >"$work/run.out" 2>&1)
  }
  in_terminal "$bin/typovarn-open" --hold "$others/notes.txt"
  grep -q "press Enter" "$work/run.out" || fail "--hold did not wait after a refusal on a terminal"
  in_terminal "$bin/typovarn-open" "$others/notes.txt"
  grep -q "press Enter" "$work/run.out" && fail "without --hold the launcher waited after a refusal"
  in_terminal "$bin/typovarn-open" --hold "$others/ZEL.COM"
  grep -q "$banner" "$work/run.out" && ! grep -q "press Enter" "$work/run.out" ||
    fail "--hold after a run that ended well: $(cat "$work/run.out")"
else
  echo "note: script not found (bsdutils); --hold on a terminal is unchecked"
fi

# -- A plain install lays out the same files under its prefix.
if cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1; then
  installed=$(cd "$work/prefix" && find . ! -type d | sed 's|^\./|./usr/|' | LC_ALL=C sort)
  [ "$installed" = "$(sed 's/.* \(\.\/usr\/[^ ]*\).*/\1/' <<<"$expected_contents" | LC_ALL=C sort)" ] ||
    fail "cmake --install laid out other files: $installed"
else
  fail "cmake --install failed: $(cat "$work/install.log")"
fi

[ $failed -eq 0 ] && echo "package $(basename "$deb") checked"
exit $failed
