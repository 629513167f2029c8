#!/bin/sh
# The bytes of three figures, for ZYMARO and beside it dialog, whiptail and mcview (those
# installed), each under TERM=xterm-256color, xterm, screen and linux, through ptymeter.py
# (a pty at 80 x 25 and a terminal emulator):
#   start-up: every byte until the first screen is quiet;
#   scroll: one line of a text scrolled (ZYMARO: a click on the help window's down arrow;
#           the peers: Down in a text box or viewer), the median of 6;
#   menu Down: bytes per Down in a menu, the median of 6 (not for mcview).
# ZYMARO's screen must then equal a full repaint (the meter's --repaint). Its scroll is also
# measured on a terminal that keeps left and right margins and says so, as xterm does (the
# meter's --margins; only for a TERM whose terminfo has them): the text moves beside the
# side menu, which stays.
# mcview waits at start for the terminal to answer a query the meter's emulator leaves
# unanswered: its start-up figure is only what it sent before that wait.
#
#   bench/frame_bytes.sh [path-to-zymaro]
# Needs Debian's python3-pyte (for the meter, run with the system python3).
set -eu

. "$(dirname "$0")/program.sh"
find_program frame_bytes "${1:-}"
find_meter frame_bytes
cd "$here/../data"  # the bundled data files
text=$(mktemp)
report=$(mktemp)
trap 'rm -f "$text" "$report"' EXIT
awk 'BEGIN { for (i = 1; i <= 200; i++) printf "Line %d of a text to scroll, long enough to fill a row of its box.\n", i }' >"$text"

# Prints the start-up bytes and the median bytes of the last 6 keys: TERM SETUP KEY CHECKS
# COMMAND..., CHECKS being the meter's checks of what each key must do (every key must at
# least change the screen); fails when a key did not do it.
measure() {
  term=$1
  setup=$2
  key=$3
  checks=$4
  shift 4
  keys=$(printf "$key,%.0s" 1 2 3 4 5 6)
  # shellcheck disable=SC2086
  if ! /usr/bin/python3 "$meter" --idle 0.3 --keys "$setup${setup:+,}${keys%,}" --measure 6 $checks -- \
      env TERM="$term" "$@" >"$report"; then
    cat "$report" >&2
    echo "frame_bytes: $1 under $term: a key did not do what it does (above); nothing measured" >&2
    exit 1
  fi
  awk '
      /^startup:/ { startup = $2 }
      /^key / { bytes[++n] = $3 }
      END {
        for (i = n - 5; i <= n; i++) last[i - n + 6] = bytes[i]
        for (i = 1; i <= 6; i++) for (j = i + 1; j <= 6; j++) if (last[j] < last[i]) { t = last[i]; last[i] = last[j]; last[j] = t }
        printf "%6d %6d", startup, (last[3] + last[4]) / 2
      }' "$report"
}

click=$(printf '\033[<0;77;22M\033[<0;77;22m')
menu="--menu Pick_one 20 50 10 1 one 2 two 3 three 4 four 5 five 6 six 7 seven 8 eight 9 nine 10 ten"
printf '%-16s %-8s %15s %15s\n' "" "" "start-up scroll" "start-up Down"
for term in xterm-256color xterm screen linux; do
  # The Linux console's Down key is ESC [ B; the others' in keypad mode ESC O B.
  down=down
  [ "$term" = linux ] && down=$(printf '\033[B')
  # Each figure is taken first, so that a measure that fails ends the script.
  scroll=$(measure "$term" "h,enter" "$click" "--scroll 22-75 --repaint" "$program")
  down_bytes=$(measure "$term" "" "$down" "--repaint" "$program")
  printf '%-16s %-8s %s %s\n' "$term" zymaro "$scroll" "$down_bytes"
  if infocmp -1 "$term" 2>/dev/null | grep -q 'smglr='; then
    scroll=$(measure "$term" "h,enter" "$click" "--scroll 22-75 --repaint --margins" "$program")
    printf '%-16s %-8s %s   (a terminal that keeps left and right margins)\n' "" zymaro "$scroll"
  fi
  if command -v dialog >/dev/null 2>&1; then
    scroll=$(measure "$term" "" "$down" "" dialog --textbox "$text" 20 70)
    # shellcheck disable=SC2086
    down_bytes=$(measure "$term" "" "$down" "" dialog $menu)
    printf '%-16s %-8s %s %s\n' "" dialog "$scroll" "$down_bytes"
  fi
  if command -v whiptail >/dev/null 2>&1; then
    scroll=$(measure "$term" "" "$down" "" whiptail --scrolltext --textbox "$text" 20 70)
    # shellcheck disable=SC2086
    down_bytes=$(measure "$term" "" "$down" "" whiptail $menu)
    printf '%-16s %-8s %s %s\n' "" whiptail "$scroll" "$down_bytes"
  fi
  if command -v mcview >/dev/null 2>&1; then
    scroll=$(measure "$term" "" "$down" "" mcview "$text")
    printf '%-16s %-8s %s\n' "" mcview "$scroll"
  fi
done
