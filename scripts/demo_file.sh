#!/usr/bin/env bash
# Writes the demo ZEL.COM to PATH: a small file of our own, not a real word processor: 36 bytes
# and more, the font record at offset 32. The desktop demo and the web page both use it.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 PATH" >&2; exit 2; }
{
  printf 'typovarn demo file, not a program.\n' | head -c 32
  printf '\000\001\003\002'
  printf '\nThe four bytes before this line are the font record.\n'
} >"$1"
