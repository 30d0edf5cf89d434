#!/usr/bin/env bash
# The README and its Simplified Chinese translation kept true together: the same sections in the
# same order (each English heading with its Chinese one, as below), the same command lines, the
# same tables' rows, and each linked from the top of the other. Usage: check_readme.sh SOURCE_DIR
set -u
en=$1/README.md zh=$1/README.zh-CN.md
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

# English heading, then its Chinese, one pair a line: a new section is added to both, and here.
sections="Two commands (fresh Debian 12; each installs what it needs, through sudo when not root)|两条命令（全新的 Debian 12；各自安装所需的软件包，非 root 用户通过 sudo）
In a browser|在浏览器中
On Windows|在 Windows 上
Install|安装
Keys|按键
Settings of the virtual PC|虚拟 PC 的设置
Font libraries|字库
Troubleshooting|疑难解答
For developers|开发者须知
Licence|许可证"

headings() { sed -n 's/^## //p' "$1"; }
[ "$(headings "$en")" = "$(cut -d'|' -f1 <<<"$sections")" ] ||
  fail "README.md's sections are not those of the table here:$(diff <(headings "$en") <(cut -d'|' -f1 <<<"$sections"))"
[ "$(headings "$zh")" = "$(cut -d'|' -f2 <<<"$sections")" ] ||
  fail "README.zh-CN.md's sections do not match README.md's:$(diff <(headings "$zh") <(cut -d'|' -f2 <<<"$sections"))"

# The commands (indented code lines), the two of the first section first.
commands() { grep '^    ' "$1"; }
[ "$(commands "$en")" = "$(commands "$zh")" ] ||
  fail "the command lines differ:$(diff <(commands "$en") <(commands "$zh"))"
first_section() { awk '/^## /{n++} n==1 && /^    /' "$1"; }
[ "$(first_section "$zh")" = "$(printf '    ./scripts/demo.sh\n    ./scripts/test.sh')" ] ||
  fail "the first section of README.zh-CN.md does not give the two commands: $(first_section "$zh")"

# Tables: as many rows, the same first cell where it is a name in backquotes.
rows() { grep '^| ' "$1" | cut -d'|' -f2 | sed 's/^ *//; s/ *$//' | sed '/^`/!s/.*/-/'; }
[ "$(rows "$en")" = "$(rows "$zh")" ] || fail "the tables' rows differ:$(diff <(rows "$en") <(rows "$zh"))"

head -3 "$en" | grep -qF '(README.zh-CN.md)' || fail "README.md does not link README.zh-CN.md at its top"
head -3 "$zh" | grep -qF '(README.md)' || fail "README.zh-CN.md does not link README.md at its top"

[ $failed -eq 0 ] && echo "README.md and README.zh-CN.md agree: $(wc -l <<<"$sections") sections"
exit $failed
