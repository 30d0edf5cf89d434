#!/usr/bin/env bash
# A message catalogue against the sources. Usage: check_catalogue.sh complete PO, or
# check_catalogue.sh covers PO POT.
#   complete: msgfmt --statistics counts no untranslated and no fuzzy entry, and the header's
#             PO-Revision-Date is no earlier than its POT-Creation-Date (msgmerge sets the
#             latter; a translation revised after it says so).
#   covers:   every msgid of the template xgettext made from the sources has its translation in PO
#             (exit status 77, skipped, while the template holds no message at all).
set -u
case $1 in
  complete)
    stats=$(msgfmt --check --statistics -o /dev/null "$2" 2>&1) || {
      echo "FAIL: msgfmt --check: $stats" >&2
      exit 1
    }
    echo "$2: $stats"
    if grep -Eq 'untranslated|fuzzy' <<<"$stats"; then
      echo "FAIL: $2 is not completely translated" >&2
      exit 1
    fi
    header_date() { # FIELD: its time in seconds since the epoch, or nothing
      local value
      value=$(msggrep --msgid -e '^$' "$2" 2>/dev/null | sed -n "s/^\"$1: \(.*\)\\\\n\"\$/\1/p")
      [ -n "$value" ] && date -d "$value" +%s 2>/dev/null
    }
    created=$(header_date POT-Creation-Date "$2") revised=$(header_date PO-Revision-Date "$2")
    if [ -z "$created" ] || [ -z "$revised" ]; then
      echo "FAIL: $2's header lacks a readable POT-Creation-Date or PO-Revision-Date" >&2
      exit 1
    fi
    if [ "$revised" -lt "$created" ]; then
      echo "FAIL: $2 was revised ($(date -u -d @"$revised" '+%F %R')) before its template was made ($(date -u -d @"$created" '+%F %R')): set PO-Revision-Date when translating after msgmerge" >&2
      exit 1
    fi
    ;;
  covers)
    if [ "$(grep -c '^msgid ' "$3")" -le 1 ]; then # the header alone
      echo "$3 holds no message yet: nothing goes through gettext"
      exit 77
    fi
    # Messages PO has and the sources no longer use are msgmerge's business, not a fault here.
    out=$(msgcmp "$2" "$3" 2>&1) && exit 0
    grep -v 'warning: this message is not used' <<<"$out" >&2
    echo "FAIL: $2 lacks translations of the messages above, which $3 has from the sources" >&2
    exit 1
    ;;
  *)
    echo "usage: $0 complete PO | covers PO POT" >&2
    exit 2
    ;;
esac
