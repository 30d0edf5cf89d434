#!/usr/bin/env bash
# The glossary against the texts: each of the program's own words it quotes (the first column of
# its first table, in backquotes) is in the program's sources as written, and none of the words
# it rules out is in a translation (the catalogues' msgstr, the Chinese manual page, the desktop
# entry's zh_CN keys, the Chinese README, the page's Chinese words). Usage: check_glossary.sh SOURCE_DIR
set -u
source=$1
glossary=$source/po/GLOSSARY.md
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

# Backquoted strings of a glossary section's lines (a table's first column with FIRST_COLUMN=1).
quoted() {
  awk -v section="$1" -v first="${2:-0}" '
    /^## / { inside = ($0 == "## " section); next }
    inside {
      line = $0
      if (first) { if (line !~ /^\| /) next; split(line, cell, " \\| "); line = cell[1] }
      while (match(line, /`[^`]+`/)) { print substr(line, RSTART + 1, RLENGTH - 2); line = substr(line, RSTART + RLENGTH) }
    }' "$glossary"
}

program_text=$(cat "$source"/program/*/*)
count=0
while IFS= read -r words; do
  count=$((count + 1))
  grep -qF -- "$words" <<<"$program_text" || fail "the glossary quotes '$words', which the program does not write"
done < <(quoted "The program's own words: quoted exactly, never translated again" 1)
[ $count -ge 10 ] || fail "only $count of the program's own words found in $glossary"

translations() {
  for po in "$source"/po/*.po; do
    sed -n '/^msgstr/,/^$/p' "$po"
  done
  cat "$source/doc/typovarn.zh_CN.1" "$source/README.zh-CN.md"
  grep '^[A-Za-z]*\[zh_CN\]=' "$source/dist/typovarn.desktop"
  # The page's catalogue: its Chinese half.
  sed -n '/"zh-Hans"/,$p' "$source/web/messages.json"
}
text=$(translations)
banned=0
while IFS= read -r word; do
  banned=$((banned + 1))
  grep -nF -- "$word" <<<"$text" >&2 && fail "a translation uses '$word', which the glossary rules out"
done < <(quoted "Words not used")
[ $banned -ge 5 ] || fail "only $banned ruled-out words found in $glossary"

[ $failed -eq 0 ] && echo "glossary checked: $count quoted words, $banned ruled-out words"
exit $failed
