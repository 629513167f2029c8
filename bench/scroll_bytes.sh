#!/bin/sh
# The bytes the terminal receives for steps through a long list: runs the program in tmux
# at 80 x 25 from a folder holding a glossary of 40, 400 and 4,000 terms, opens the
# glossary and counts what is written for one Down inside the list's window, one Down
# that scrolls the window and one PgDn. Compare with the cells those steps change (the
# counters of build/bench/scroll_menu_bench).
#
#   bench/scroll_bytes.sh [path-to-zymaro]
set -eu

. "$(dirname "$0")/session.sh"

# Sends a key and prints the bytes written until the screen settles with the text shown.
bytes_for() {
  before=$(wc -c <"$output")
  tmux -L "$socket" send-keys "$1"
  wait_for "$2"
  sleep 0.5
  echo $(($(wc -c <"$output") - before))
}

for count in 40 400 4000; do
  session_dir=$(mktemp -d)
  awk -v n="$count" 'BEGIN { for (i = 1; i <= n; i++) printf "Term %05d\r\nIts meaning.\r\n~\r\n", i }' \
    >"$session_dir/ZYMARO.GLS"
  start_session "scroll_bytes_$count" "${1:-}"
  output=$(mktemp)
  tmux -L "$socket" pipe-pane -o "cat >> $output"
  wait_for '►   EXIT   ◄'
  tmux -L "$socket" send-keys g
  wait_for 'Select a term'
  sleep 0.5
  down=$(bytes_for Down '│ Term 00002 ')
  for _ in 1 2 3 4 5 6 7 8 9; do tmux -L "$socket" send-keys Down; done
  wait_for '│ Term 00011 '
  sleep 0.5
  scroll=$(bytes_for Down '│ Term 00012 ')
  pgdn=$(bytes_for PgDn '│ Term 00023 ')
  echo "a list of $count items: one Down $down bytes, one Down that scrolls $scroll bytes," \
    "one PgDn $pgdn bytes"
  finish_session
  rm -rf "$session_dir" "$output"
done
