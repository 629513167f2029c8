#!/bin/sh
# Key to last byte and bytes per key at five screens: runs the program through
# ../shared/tools/ptymeter.py (a pty at 80 x 25 and a terminal emulator) and prints, per
# screen, the start-up bytes, the median key-to-last-byte time of 18 keys, and the bytes
# sent against a good encoding of the changed cells (ratio at most 1.0 is the aim). With
# dialog or whiptail installed, a menu of theirs is measured in the same run beside it.
#
#   bench/keys_and_bytes.sh [path-to-zymaro]
# Needs Debian's python3-pyte (for the meter, run with the system python3).
set -eu

here=$(cd "$(dirname "$0")" && pwd)
program=$(cd "$(dirname "${1:-build/zymaro}")" && pwd)/$(basename "${1:-build/zymaro}")
meter=${PTYMETER:-$here/../../shared/tools/ptymeter.py}
[ -x "$program" ] || { echo "keys_and_bytes: no program at $program" >&2; exit 1; }
[ -f "$meter" ] || { echo "keys_and_bytes: no meter at $meter (set PTYMETER)" >&2; exit 1; }
cd "$here/../data"  # the bundled data files

# The same key eighteen times, or a pair of keys nine times, joined for --keys.
repeat() {
  keys=$1
  count=$2
  out=
  i=0
  while [ "$i" -lt "$count" ]; do
    out="$out${out:+,}$keys"
    i=$((i + 1))
  done
  printf '%s' "$out"
}

# Runs the meter and summarises the last 18 keys: median time, bytes and ratio per key.
measure() {
  name=$1
  setup=$2
  keys=$3
  shift 3
  report=$(mktemp)
  /usr/bin/python3 "$meter" --idle 0.5 --keys "$setup${setup:+,}$keys" -- "$@" >"$report"
  startup=$(awk '/^startup:/ { print $2 }' "$report")
  grep '^key ' "$report" | tail -n 18 >"$report.keys"
  median=$(awk '{ print $(NF - 4) }' "$report.keys" | sort -n | awk '{ t[NR] = $1 } END { print (t[9] + t[10]) / 2 }')
  awk -v name="$name" -v startup="$startup" -v median="$median" '
    {
      bytes += $3
      for (i = 1; i <= NF; i++) if ($i ~ /^~/) { sub(/^~/, "", $i); ideal += $i }
    }
    END {
      printf "%-12s start-up %6d bytes; key to last byte median %5.2f ms; %5.1f bytes a key, ratio %.2f\n",
             name, startup, median, bytes / NR, ideal ? bytes / ideal : 0
    }' "$report.keys"
  rm -f "$report" "$report.keys"
}

measure "main menu" "" "$(repeat down 18)" "$program"
measure "help menu" "h" "$(repeat down 18)" "$program"
# The text window is worked with the mouse: a click on its scroll bar's down arrow, sent
# in one burst as a terminal reports it.
click=$(printf '\033[<0;77;22M\033[<0;77;22m')
measure "help window" "h,enter" "$(repeat "$click" 18)" "$program"
measure "tag list" "e" "$(repeat down 18)" "$program"
# An amount field: a digit typed and rubbed out again.
measure "input field" "e,space,enter,y,enter" "$(repeat "5,$(printf '\177')" 9)" "$program"

if command -v dialog >/dev/null 2>&1; then
  measure "dialog menu" "" "$(repeat down 18)" dialog --menu "Pick one" 20 50 10 \
    1 one 2 two 3 three 4 four 5 five 6 six 7 seven 8 eight 9 nine 10 ten
fi
if command -v whiptail >/dev/null 2>&1; then
  measure "whiptail" "" "$(repeat down 18)" whiptail --menu "Pick one" 20 50 10 \
    1 one 2 two 3 three 4 four 5 five 6 six 7 seven 8 eight 9 nine 10 ten
fi
