#!/usr/bin/env bash
# Both manual pages as a terminal shows them (groff -Tutf8, as man renders them, at 80 and 60
# columns), set as their language is set: groff warns of nothing (no line it could not break); no
# italic hanzi, which a terminal underlines; no opening bracket or quote at a line's end and no
# closing one or stop at a line's start; no name or list of numbers broken across lines. In the
# Chinese page also no blank beside full-width punctuation or between two hanzi (but inside
# quotes, as “宋 仿 楷 黑”), and no line break between two Latin words (a name, a command, a list).
# Usage: check_manual_typesetting.sh SOURCE_DIR
set -u
source_dir=$1
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"
export LC_ALL=C.UTF-8
command -v groff >/dev/null || {
  echo "groff not found (Debian package groff-base): the manual pages are unchecked"
  exit 77
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Names and lists that one line must hold whole wherever they stand.
names=("Noto CJK" "Smiley Sans" "KORVA 3.0 not present" "ZEL.COM 不存在" "宋 仿 楷 黑" "X 服务器"
  "X server" "typovarn-open --help" "0 1 3 2" "0 2 3 2")
hanzi='\p{Han}'
opening='（“‘《「『【'
closing='）”’》」』】，。、；：？！'

check_page() { # PAGE LANGUAGE WIDTH
  local page=$1 language=$2 width=$3 what="$(basename "$1") at $3 columns"
  # Overstrike output (grotty -c): X\bX is bold, _\bX is italic or underlined.
  timeout 60 groff -k -mandoc -Tutf8 -ww -P-c -rLL="${width}n" -rLT="${width}n" "$page" \
    >"$work/raw" 2>"$work/warnings" || fail "[$what] groff failed or did not end"
  [ -s "$work/warnings" ] && fail "[$what] groff warned: $(head -5 "$work/warnings")"
  grep -nP "_\\x08(_\\x08)*$hanzi" "$work/raw" | sed 's/.\x08//g' | head -5 | while IFS= read -r l; do
    echo "FAIL: [$what] italic hanzi: $l" >&2
  done
  grep -qP "_\\x08(_\\x08)*$hanzi" "$work/raw" && failed=1
  sed 's/_\x08//g; s/.\x08//g' "$work/raw" >"$work/text"

  local n=0 line
  while IFS= read -r line; do
    n=$((n + 1))
    local body=${line#"${line%%[! ]*}"}
    body=${body%"${body##*[! ]}"}
    [ -z "$body" ] && continue
    [[ $body == *["$opening("]  ]] && fail "[$what] line $n ends with an opening bracket: $body"
    [[ $body == ["$closing"]* ]] && fail "[$what] line $n starts with closing punctuation: $body"
    if [ "$language" = zh ]; then
      grep -qP " [$closing$opening]|[$closing$opening] " <<<"$body" &&
        fail "[$what] line $n has a blank beside full-width punctuation: $body"
      # Blanks between hanzi, outside “quotes”.
      grep -qP "$hanzi $hanzi" <<<"$(sed -E 's/“[^”]*”//g; s/“[^”]*$//; s/^[^“]*”//' <<<"$body")" &&
        fail "[$what] line $n has a blank between hanzi: $body"
    fi
  done <"$work/text"

  # Each paragraph on a line of its own, each break groff made to fill a line as " ¶ ": a line
  # of the paragraph's indent after one that could not take its first piece. The synopsis is a
  # line for each command, broken where the page says. Columns counted as
  # a terminal shows them, in bytes: a character of three bytes from U+3000 up takes two.
  LC_ALL=C awk -v width="$width" '
    function cols(s) {
      gsub(/[\343-\357][\200-\277][\200-\277]/, "WW", s)
      gsub(/[\302-\342][\200-\277]+/, "N", s)
      return length(s)
    }
    function first_piece(s) { # a run of Latin, or a character with the closing marks held to it
      if (match(s, /^[!-~]+/)) return RLENGTH
      match(s, /^[\302-\357][\200-\277]+((\357\274[\211\214\232\233\237\201])|(\343\200[\201\202])|(\342\200\235))*/)
      return cols(substr(s, 1, RLENGTH))
    }
    function flush() { if (p != "") print p; p = "" }
    {
      match($0, /^ */); indent = RLENGTH
      body = substr($0, indent + 1); sub(/ +$/, "", body)
      if (body == "") { flush(); next }
      if (indent == 0) synopsis = body == "SYNOPSIS" || body == "概要"
      if (p != "" && !synopsis && indent == last_indent && last_cols <= width && cols($0) <= width &&
          last_cols + first_piece(body) >= width)
        p = p " ¶ " body
      else { flush(); p = body }
      last_indent = indent; last_cols = cols($0)
    }
    END { flush() }' "$work/text" >"$work/joined"
  local name words k
  for name in "${names[@]}"; do
    read -ra words <<<"$name"
    for ((k = 1; k < ${#words[@]}; k++)); do
      local broken="${words[*]:0:k} ¶ ${words[*]:k}"
      grep -qF -- "$broken" "$work/joined" && fail "[$what] '$name' is broken across lines"
    done
  done
  grep -qE '(^|[^0-9A-Za-z.])[0-9]+ ¶ [0-9]+($|[^0-9A-Za-z.])' "$work/joined" &&
    fail "[$what] a list of numbers is broken across lines: $(grep -oE '[^ ]* [0-9]+ ¶ [0-9]+ [^ ]*' "$work/joined" | head -3)"
  if [ "$language" = zh ]; then
    grep -oE '[!-~]+ ¶ [!-~]+' "$work/joined" | while IFS= read -r l; do
      echo "FAIL: [$what] two Latin words broken across lines: $l" >&2
    done
    grep -qE '[!-~]+ ¶ [!-~]+' "$work/joined" && failed=1
  fi
}

for width in 80 60; do
  check_page "$source_dir/doc/typovarn.1" en $width
  check_page "$source_dir/doc/typovarn.zh_CN.1" zh $width
done

[ $failed -eq 0 ] && echo "both manual pages set as their language is set, at 80 and 60 columns"
exit $failed
