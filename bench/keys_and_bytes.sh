#!/bin/sh
# Key to last byte and bytes per key at five screens: runs the program through
# bench/ptymeter.py (a pty at 80 x 25 and a terminal emulator) and prints, per screen, the
# start-up bytes, the median key-to-last-byte time of 18 keys, and the bytes sent against a
# good encoding of the changed cells (ratio at most 1.0 is the aim). Every key is checked to
# have done what it does (the highlight moved, the text scrolled, the digit shows) before it
# counts; the run fails when one did not. With dialog or whiptail installed, a menu of theirs
# is measured in the same run beside it, counting only the keys that changed their screen.
#
#   bench/keys_and_bytes.sh [path-to-zymaro]
# Needs Debian's python3-pyte (for the meter, run with the system python3).
set -eu

. "$(dirname "$0")/program.sh"
find_program keys_and_bytes "${1:-}"
find_meter keys_and_bytes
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

# Runs the meter and summarises the keys it counted: median time, bytes and ratio per key.
# The setup keys come first; the checks and the command follow the keys.
measure() {
  name=$1
  setup=$2
  keys=$3
  shift 3
  report=$(mktemp)
  if ! /usr/bin/python3 "$meter" --idle 0.5 --keys "$setup${setup:+,}$keys" \
      --measure "$(echo "$keys" | awk -F, '{ print NF }')" "$@" >"$report"; then
    rm -f "$report"
    echo "keys_and_bytes: $name: a key did not do what it does (above); nothing measured" >&2
    exit 1
  fi
  startup=$(awk '/^startup:/ { print $2 }' "$report")
  grep '^key ' "$report" >"$report.keys"
  median=$(awk '{ print $(NF - 4) }' "$report.keys" | sort -n |
    awk '{ t[NR] = $1 } END { print NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2 }')
  awk -v name="$name" -v startup="$startup" -v median="$median" '
    {
      bytes += $3
      for (i = 1; i <= NF; i++) if ($i ~ /^~/) { sub(/^~/, "", $i); ideal += $i }
    }
    END {
      printf "%-12s start-up %6d bytes; key to last byte median %5.2f ms; %5.1f bytes a key, ratio %.2f (%d keys)\n",
             name, startup, median, bytes / NR, ideal ? bytes / ideal : 0, NR
    }' "$report.keys"
  rm -f "$report" "$report.keys"
}

# The main menu's buttons from the first, as the highlight shows them; it starts on EXIT.
buttons="► °EXTRACT ◄|► α- ACIDS ◄|►REFERENCES◄|► GLOSSARY ◄|►   MATH   ◄|►  TABLES  ◄|► UTILITIES◄|►   HELP!  ◄|►   EXIT   ◄"
menu_expects() {
  i=1
  while [ "$i" -le 18 ]; do
    printf '%s\n' "--expect" "$i:$(echo "$buttons" | cut -d'|' -f$(((i - 1) % 9 + 1)))"
    i=$((i + 1))
  done
}

# The checks are split at line ends only: their texts hold blanks.
IFS='
'
# shellcheck disable=SC2046
measure "main menu" "" "$(repeat down 18)" $(menu_expects) -- "$program"
unset IFS
measure "help menu" "h" "$(repeat down 18)" --expect "1:Help with ..." \
  --highlight black:41-58 -- "$program"
# The text window is worked with the mouse: a click on its scroll bar's down arrow, sent
# in one burst as a terminal reports it.
click=$(printf '\033[<0;77;22M\033[<0;77;22m')
measure "help window" "h,enter" "$(repeat "$click" 18)" --expect "2:DEGREES OF EXTRACT" \
  --scroll 22-75 -- "$program"
measure "tag list" "e" "$(repeat down 18)" --expect "1:Choose up to 4 ingredients" \
  --highlight black:33-66 -- "$program"
# An amount field: a digit typed and rubbed out again.
digit_expects() {
  i=6
  while [ "$i" -le 23 ]; do
    printf '%s\n' "--expect" "$i:37.00    5░░░░" "--expect" "$((i + 1)):37.00    ░░░░░"
    i=$((i + 2))
  done
}
IFS='
'
# shellcheck disable=SC2046
measure "input field" "e,space,enter,y,enter" "$(repeat "5,$(printf '\177')" 9)" \
  --expect "4:Enter the amount" $(digit_expects) -- "$program"
unset IFS

if command -v dialog >/dev/null 2>&1; then
  measure "dialog menu" "" "$(repeat down 18)" --skip-unchanged -- dialog --menu "Pick one" \
    20 50 10 1 one 2 two 3 three 4 four 5 five 6 six 7 seven 8 eight 9 nine 10 ten
fi
if command -v whiptail >/dev/null 2>&1; then
  measure "whiptail" "" "$(repeat down 18)" --skip-unchanged -- whiptail --menu "Pick one" \
    20 50 10 1 one 2 two 3 three 4 four 5 five 6 six 7 seven 8 eight 9 nine 10 ten
fi
