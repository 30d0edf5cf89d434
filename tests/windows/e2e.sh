#!/usr/bin/env bash
# typovarn.exe run as a user would, under Wine (the build's emulator, wine_run.sh): headless saves
# and the record's bytes, failed starts with their causes and statuses, key scripts and command
# lines whose every output (status, standard output and error, the file, the console log, the
# screen's text, the snapshot's pixels) is the Linux build's, a folder named in hanzi with a space,
# standard output in the console's code page, lines in Chinese under a Chinese UI language, F3
# running a zel.bat that leaves a mark, and the zip unpacked and run.
# Usage: e2e.sh CASE TYPOVARN_EXE LINUX_TYPOVARN EMULATOR...
set -u
case_name=$1 exe=$2 linux=$3
shift 3
emulator=("$@")
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Both builds in English, as the emulator runs Wine.
export LANG=C.UTF-8
unset LC_ALL LC_MESSAGES LANGUAGE DISPLAY WAYLAND_DISPLAY

banner="KORVA V3.0 ZEL字库设置程序. typovarn 开发组, 2026年. 版权所有."

# ZEL.COM of SIZE bytes that differ from place to place, RECORD (hex) at offset 32, into FILE.
zel_file() {
  local file=$1 record=$2 size=${3:-80}
  python3 - "$file" "$record" "$size" <<'EOF'
import sys
path, record, size = sys.argv[1], bytes.fromhex(sys.argv[2]), int(sys.argv[3])
data = bytearray((ord("c") + i * 5 + 3) & 0xFF for i in range(size))
data[32:32 + len(record)] = record[:max(0, size - 32)]
open(path, "wb").write(data)
EOF
}

# A run in FOLDER of PROGRAM (win or linux) with ENV (NAME=VALUE...) then --, then the arguments:
# its status in $status, its streams in FOLDER/out and FOLDER/err.
run() {
  local folder=$1 who=$2
  shift 2
  local env=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do env+=("$1"); shift; done
  shift
  local program=("$linux")
  [ "$who" = win ] && program=("${emulator[@]}" "$exe")
  (cd "$folder" && env "${env[@]}" "${program[@]}" "$@" >"$folder/out" 2>"$folder/err")
  status=$?
}

# The path Wine gives a Unix path: on drive Z:, with backslashes.
windows_path() {
  local path=$1
  printf 'Z:%s' "${path//\//\\}"
}

expect_status() { [ "$status" = "$1" ] || fail "$2: status $status, not $1 ($(cat "$3/err"))"; }
expect_file() { # FILE BYTES-FILE WHAT
  cmp -s "$1" "$2" || fail "$3: $1 is not as expected: $(od -An -tx1 -j32 -N4 "$1")"
}
expect_text() { # FILE TEXT WHAT
  local got
  got=$(cat "$1")
  [ "$got" = "$2" ] || fail "$3: $(basename "$1") is '$got', not '$2'"
}

# Key scripts run by both builds, each in a folder of its own: everything they write the same,
# byte for byte, and the snapshots the same pixel for pixel.
case_same_as_linux() {
  local scripts=(
    "Down Enter End Up*8 Enter End Enter End Enter F2"
    "Enter Down Enter F4"
    "Esc"
    "F1 Esc Enter Down*30 Up*5 Enter Tab End Enter F2"
    "Down Down Enter snap:shot.png text:text.txt Down Enter Esc Esc"
    "Enter PageDown snap:list.png Esc Esc"
    "Down"
  )
  local keys who i=0
  for keys in "${scripts[@]}"; do
    i=$((i + 1))
    for who in win linux; do
      mkdir -p "$work/$i/$who"
      zel_file "$work/$i/$who/ZEL.COM" 00010302
      run "$work/$i/$who" "$who" VPC_DISPLAY=headless "VPC_KEYS=$keys" VPC_CONSOLE_LOG=console.log -- .
      echo "$status" >"$work/$i/$who/status"
    done
    local f
    for f in status out err ZEL.COM console.log text.txt; do
      [ -e "$work/$i/linux/$f" ] || [ -e "$work/$i/win/$f" ] || continue
      cmp -s "$work/$i/win/$f" "$work/$i/linux/$f" ||
        fail "'$keys': $f differs: $(diff <(od -c "$work/$i/win/$f") <(od -c "$work/$i/linux/$f") | head -5)"
    done
    for f in "$work/$i/linux/"*.png; do
      [ -e "$f" ] || continue
      local shot pixels
      shot=$work/$i/win/$(basename "$f")
      [ -e "$shot" ] || { fail "'$keys': no $(basename "$f") from typovarn.exe"; continue; }
      pixels=$(compare -metric AE "$shot" "$f" null: 2>&1)
      [ "$pixels" = 0 ] || fail "'$keys': $(basename "$f"): $pixels pixels differ"
    done
  done
  # The scripts reach what they are meant to: a save, a snapshot, the script's end.
  expect_file "$work/1/win/ZEL.COM" <(zel_file /dev/stdout 00172102) "a save"
  [ -s "$work/5/win/shot.png" ] || fail "no snapshot"
  expect_text "$work/7/win/status" 3 "a script that runs out"
}

# A save writes the four bytes at offset 32 and nothing else, in a file of any size; quitting and
# Esc leave it as it was.
case_record_bytes() {
  local cases=(
    # keys | size | record afterwards
    "Down Enter End Up*8 Enter End Enter End Enter F2|80|00172102"
    "Enter Down Enter F2|36|01010302"
    "Enter Down Enter F2|1000003|01010302"
    "Enter Down Enter F4|80|00010302"
    "Enter Down Enter Esc|80|00010302"
  )
  local c keys size record
  for c in "${cases[@]}"; do
    IFS='|' read -r keys size record <<<"$c"
    rm -rf "$work/run" && mkdir "$work/run"
    zel_file "$work/run/ZEL.COM" 00010302 "$size"
    run "$work/run" win VPC_DISPLAY=headless "VPC_KEYS=$keys" -- "$work/run"
    expect_status 0 "$keys ($size bytes)" "$work/run"
    expect_text "$work/run/out" "$banner" "$keys"
    expect_text "$work/run/err" "" "$keys"
    expect_file "$work/run/ZEL.COM" <(zel_file /dev/stdout "$record" "$size") "$keys ($size bytes)"
  done
}

# Starts that fail: the status and the one line that says why.
case_failed_starts() {
  local d=$work/run
  # The folder as given, then Windows' separator and the name: one backslash, as it is.
  local cases=(
    # name | setup | environment | arguments | status | line
    "no file|:|VPC_DISPLAY=headless VPC_KEYS=Esc|$d|5|typovarn: ZEL.COM in $d cannot be opened for reading and writing: there is no such file, in any case"
    "a folder for the file|mkdir $d/ZEL.COM|VPC_DISPLAY=headless VPC_KEYS=Esc|$d|5|typovarn: ZEL.COM in $d cannot be opened for reading and writing: it is a folder"
    "too short|zel_file $d/ZEL.COM 0001 20|VPC_DISPLAY=headless VPC_KEYS=Esc|$d|5|typovarn: $d\\ZEL.COM is 20 bytes long; the settings record needs 36 (4 bytes at offset 32), so this is not the word processor's ZEL.COM"
    "no such folder|:|VPC_DISPLAY=headless VPC_KEYS=Esc|$d/none|2|typovarn: '$d/none' cannot be used: No such file or directory; usage: typovarn [FOLDER | FOLDER/ZEL.COM], or typovarn --help"
    "refused setting|zel_file $d/ZEL.COM 00010302|VPC_SCALE=9|$d|2|typovarn: VPC_SCALE='9' is not accepted; use a whole number 1 to 8"
    "unknown key|zel_file $d/ZEL.COM 00010302|VPC_DISPLAY=headless VPC_KEYS=Sideways|$d|2|typovarn: VPC_KEYS: unknown key 'Sideways'; the names (in any case) are up down left right home end pgup pgdn ins del tab enter esc backspace space f1 ... f12, each with shift-, ctrl- or alt- before it, or one printable character"
    "script ran out|zel_file $d/ZEL.COM 00010302|VPC_DISPLAY=headless VPC_KEYS=Down|$d|3|typovarn: the key script ran out while the program waited for a key"
    "snapshot nowhere|zel_file $d/ZEL.COM 00010302|VPC_DISPLAY=headless VPC_KEYS=Esc VPC_SNAPSHOT=$d/none/shot.png|$d|4|typovarn: no snapshot written to $d/none/shot.png: No such file or directory"
  )
  local c name setup environment arguments want line
  for c in "${cases[@]}"; do
    IFS='|' read -r name setup environment arguments want line <<<"$c"
    rm -rf "$d" && mkdir "$d"
    eval "$setup"
    # shellcheck disable=SC2086 # the settings are words
    run "$work" win $environment -- "$arguments"
    expect_status "$want" "$name" "$work"
    expect_text "$work/err" "$line" "$name"
  done
}

# A folder named in hanzi with a space, the file in lower case: saved, shown, and F3's wrapper
# runs there.
case_chinese_folder() {
  local d="$work/文件 夹"
  mkdir "$d"
  zel_file "$d/zel.com" 00010302
  printf '@echo off\r\necho ran> mark.txt\r\n' >"$d/zel.bat"
  run "$d" win VPC_DISPLAY=headless "VPC_KEYS=Enter Down Enter F3" -- "$d"
  expect_status 0 "F3 in a hanzi folder" "$d"
  expect_file "$d/zel.com" <(zel_file /dev/stdout 01010302) "F3's save"
  expect_text "$d/mark.txt" $'ran\r' "the wrapper's mark"
  run "$work" win -- --show "$d/zel.com"
  expect_status 0 "--show" "$work"
  expect_text "$work/out" "宋 (Song): 仿宋简 01
仿 (Fangsong): 仿宋简 01
黑 (Hei): 黑体简 02
楷 (Kai): 楷体简 03" "--show"
}

# F3 saves, then runs zel through cmd.exe in the disk's folder: a zel.bat beside ZEL.COM, or on
# PATH; its status is the word processor's to tell, not the run's. An interpreter that cannot be
# started is said, and the save stands.
case_f3() {
  local d=$work/run bin=$work/bin
  mkdir "$d" "$bin"
  printf '@echo off\r\necho beside %%CD%%> mark.txt\r\nexit /b 7\r\n' >"$d/zel.bat"
  zel_file "$d/ZEL.COM" 00010302
  run "$d" win VPC_DISPLAY=headless "VPC_KEYS=Enter Down Enter F3" -- "$d"
  expect_status 0 "zel.bat beside ZEL.COM" "$d"
  expect_text "$d/err" "" "zel.bat beside ZEL.COM"
  expect_text "$d/mark.txt" "beside $(windows_path "$d")"$'\r' "zel.bat beside ZEL.COM"
  expect_file "$d/ZEL.COM" <(zel_file /dev/stdout 01010302) "F3's save"

  # On PATH (Wine's, which WINEPATH adds to), in a folder of its own.
  rm "$d/zel.bat" "$d/mark.txt"
  printf '@echo off\r\necho on path %%CD%%> "%s\\mark.txt"\r\n' "$(windows_path "$d")" >"$bin/zel.bat"
  zel_file "$d/ZEL.COM" 00010302
  run "$d" win VPC_DISPLAY=headless "VPC_KEYS=Enter Down Enter F3" "WINEPATH=$(windows_path "$bin")" -- "$d"
  expect_status 0 "zel.bat on PATH" "$d"
  expect_text "$d/mark.txt" "on path $(windows_path "$d")"$'\r' "zel.bat on PATH"

  # An interpreter found nowhere. Wine sets COMSPEC for every program it starts from a Unix
  # shell: the interpreter sets it, as a user would.
  zel_file "$d/ZEL.COM" 00010302
  rm -f "$d/mark.txt"
  (cd "$d" && VPC_DISPLAY=headless VPC_KEYS="Enter Down Enter F3" "${emulator[@]}" cmd /c \
    "set COMSPEC=no-such-shell&& $(windows_path "$exe") ." >"$d/out" 2>"$d/err")
  status=$?
  expect_status 0 "no interpreter" "$d"
  expect_text "$d/err" "typovarn: F3: the command interpreter no-such-shell (COMSPEC) cannot be started: No such file or directory" "no interpreter"
  expect_file "$d/ZEL.COM" <(zel_file /dev/stdout 01010302) "the save without an interpreter"
  [ ! -e "$d/mark.txt" ] || fail "zel ran without an interpreter"
}

# Under a Chinese UI language the line is the catalogue's, beside typovarn.exe. Wine takes the UI
# language from the Unix locale it starts in (TYPOVARN_WINE_LOCALE, as the emulator takes it) and
# hands the program LANG too: the interpreter clears it, so that Windows' UI language decides.
case_chinese_messages() {
  local d=$work/run
  mkdir "$d"
  (cd "$work" && VPC_DISPLAY=headless VPC_KEYS=Esc TYPOVARN_WINE_LOCALE=zh_CN.UTF-8 \
    "${emulator[@]}" cmd /c "set LANG=&& $(windows_path "$exe") $d" \
    >"$work/out" 2>"$work/err")
  status=$?
  expect_status 5 "no file, in Chinese" "$work"
  expect_text "$work/err" "typovarn: 无法以读写方式打开 ZEL.COM（在 $d 中）：不论大小写，都没有这个文件" "no file, in Chinese"
  expect_text "$work/out" "$banner"$'\nZEL.COM 不存在\a' "no file, in Chinese"
}

# Standard output in the console's code page, even when redirected to a file: 936 takes GB2312's
# own bytes, 65001 UTF-8. Wine gives a console only on a terminal: script(1) makes one.
case_console_code_page() {
  local d=$work/run cp
  mkdir "$d"
  zel_file "$d/ZEL.COM" 00010302
  for cp in 936 65001; do
    (cd "$d" && VPC_DISPLAY=headless VPC_KEYS=Esc script -qefc "$(printf '%q ' "${emulator[@]}") \
      cmd /c \"chcp $cp >nul && $(windows_path "$exe") . > out.$cp\"" /dev/null >/dev/null 2>&1)
  done
  cmp -s "$d/out.936" <(printf '%s\n' "$banner" | iconv -f UTF-8 -t GB2312) ||
    fail "code page 936: $(od -An -c "$d/out.936" | head -2)"
  cmp -s "$d/out.65001" <(printf '%s\n' "$banner") ||
    fail "code page 65001: $(od -An -c "$d/out.65001" | head -2)"
}

# The zip (TYPOVARN_ZIP, made by cpack) unpacked into a folder named in hanzi with a space, its
# typovarn.exe started from elsewhere: its fonts and catalogue found beside it, the first screen
# the Linux build's pixel for pixel, a save made, and its lines in Chinese under a Chinese UI
# language.
case_package() {
  local zip=${TYPOVARN_ZIP:-}
  [ -f "$zip" ] || { fail "no package at '$zip': cpack -G ZIP in the build makes it"; return; }
  local unpacked="$work/程序 目录" d=$work/run
  mkdir "$unpacked" "$d" "$work/linux"
  (cd "$unpacked" && unzip -q "$zip") || { fail "the zip does not unpack"; return; }
  local program
  program=$(echo "$unpacked"/typovarn-*/typovarn.exe)
  [ -f "$program" ] || { fail "no typovarn.exe in the zip"; return; }
  zel_file "$d/ZEL.COM" 00010302
  zel_file "$work/linux/ZEL.COM" 00010302
  (cd "$work" && VPC_DISPLAY=headless VPC_KEYS="snap:$d/first.png Enter Down Enter F2" \
    "${emulator[@]}" "$program" "$d" >"$work/out" 2>"$work/err")
  status=$?
  expect_status 0 "the unpacked program" "$work"
  expect_text "$work/err" "" "the unpacked program"
  expect_file "$d/ZEL.COM" <(zel_file /dev/stdout 01010302) "the unpacked program's save"
  run "$work/linux" linux VPC_DISPLAY=headless "VPC_KEYS=snap:first.png Esc" -- .
  local pixels
  pixels=$(compare -metric AE "$d/first.png" "$work/linux/first.png" null: 2>&1)
  [ "$pixels" = 0 ] || fail "the unpacked program's first screen: $pixels pixels differ"
  # Started from its folder: Wine hands a quoted program name to the interpreter escaped (\"),
  # which it does not take.
  rm "$d/ZEL.COM"
  (cd "$work" && VPC_DISPLAY=headless VPC_KEYS=Esc TYPOVARN_WINE_LOCALE=zh_CN.UTF-8 \
    "${emulator[@]}" cmd /c "set LANG=&& cd /d $(windows_path "${program%/*}")&& typovarn.exe $d" \
    >"$work/out" 2>"$work/err")
  status=$?
  expect_status 5 "the unpacked program, in Chinese" "$work"
  expect_text "$work/err" "typovarn: 无法以读写方式打开 ZEL.COM（在 $d 中）：不论大小写，都没有这个文件" "the unpacked program, in Chinese"
}

# The command line's own answers, as the Linux build's.
case_command_line() {
  local args who
  for args in --help --version "--show" "--show --json" "--bogus"; do
    mkdir -p "$work/win" "$work/linux"
    for who in win linux; do
      zel_file "$work/$who/ZEL.COM" 00172102
      # shellcheck disable=SC2086 # the arguments are words
      run "$work/$who" "$who" -- $args
      echo "$status" >"$work/$who/status"
    done
    for f in status out err; do
      cmp -s "$work/win/$f" "$work/linux/$f" ||
        fail "$args: $f differs: $(diff "$work/win/$f" "$work/linux/$f" | head -5)"
    done
  done
}

"case_$case_name"
exit "$failed"
