#!/bin/sh
# The bytes the terminal receives for steps through a long list: runs the program through
# bench/ptymeter.py at 80 x 25 from a folder holding a glossary of 40, 400 and 4,000 terms,
# opens the glossary and counts what is written for one Down inside the list's window, one
# Down that scrolls the window and one PgDn. Each step is checked to have moved the
# highlight and to have brought its term into view; the run fails when one did not. Compare
# with the cells those steps change (the counters of build/bench/scroll_menu_bench).
#
#   bench/scroll_bytes.sh [path-to-zymaro]
# Needs Debian's python3-pyte (for the meter, run with the system python3).
set -eu

. "$(dirname "$0")/program.sh"
find_program scroll_bytes "${1:-}"
find_meter scroll_bytes
folder=$(mktemp -d)
report=$folder/report
trap 'rm -rf "$folder"' EXIT

# The bytes of the meter's key line N.
bytes_of() { grep '^key ' "$report" | sed -n "$1p" | awk '{ print $3 }'; }

for count in 40 400 4000; do
  awk -v n="$count" 'BEGIN { for (i = 1; i <= n; i++) printf "Term %05d\r\nIts meaning.\r\n~\r\n", i }' \
    >"$folder/ZYMARO.GLS"
  # g opens the glossary; a Down to the second term, nine more to the window's last, one
  # that scrolls and a PgDn: every step moves the highlight in the list's columns.
  if ! (cd "$folder" && /usr/bin/python3 "$meter" --idle 0.5 \
      --keys g,down,down,down,down,down,down,down,down,down,down,down,pgdn --measure 12 \
      --highlight black:37-61 --expect "1:Select a term" --expect "12:Term 00012" \
      --expect "13:Term 00023" -- "$program") >"$report"; then
    echo "scroll_bytes: a step did not do what it does (above); nothing measured" >&2
    exit 1
  fi
  echo "a list of $count items: one Down $(bytes_of 1) bytes, one Down that scrolls" \
    "$(bytes_of 11) bytes, one PgDn $(bytes_of 12) bytes"
done
